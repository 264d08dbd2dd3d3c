// Printer.ini: the two settings and the port-name rule.
#include "job/printer_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace {

struct Settings {
  int useInsideClip;
  int monoTransparency;
};

Settings Read(const std::string& iniPath, const char16_t* port) {
  PlotContext context{};
  context.useInsideClip = 9;
  context.monoTransparency = 9;
  std::u16string path = Wide(iniPath);
  ReadPrinterSettings(&context, path.c_str(), port);
  return {context.useInsideClip, context.monoTransparency};
}

std::string Ini(const std::string& insideClip, const std::string& mono) {
  std::string text;
  if (!insideClip.empty()) text += "[CLIPMODE]\r\nUSEINSIDECLIP=" + insideClip.substr(1) + "\r\n";
  if (!mono.empty()) text += "[RASTERMODE]\r\nUseMonoTransparency=" + mono.substr(1) + "\r\n";
  return text;
}

TEST(PrinterSettings, MissingFileGivesDefaultsAndThePortRuleStillApplies) {
  TempFolder folder;
  std::string missing = folder.File("Printer.ini");
  struct Case {
    const char16_t* port;
    int mono;
  };
  const Case cases[] = {
      {nullptr, 0},       {u"LPT1:", 0},       {u"RorevPort:", 2}, {u"rorevport:", 2},
      {u"RORevPORT:", 2}, {u"RorevPort:x", 0}, {u"RorevPort", 0},  {u"", 0},
  };
  for (const Case& c : cases) {
    Settings s = Read(missing, c.port);
    EXPECT_EQ(s.useInsideClip, 0);
    EXPECT_EQ(s.monoTransparency, c.mono) << std::string(c.port ? "port" : "null port");
  }
}

TEST(PrinterSettings, InsideClipIsOnOnlyForAValueReadingAsOne) {
  TempFolder folder;
  struct Case {
    const char* value;  // "=" + the text after the equals sign
    int expected;
  };
  const Case cases[] = {
      {"=1", 1},  {"=2", 0}, {"=", 0},   {"=1a", 1}, {"=  1  ", 1}, {"=+1", 1},
      {"=01", 1}, {"=0", 0}, {"=-1", 0}, {"=a1", 0}, {"=11", 0},    {"=\"1\"", 1},
  };
  for (const Case& c : cases) {
    std::string path = folder.Write("Printer.ini", Ini(c.value, ""));
    EXPECT_EQ(Read(path, u"LPT1:").useInsideClip, c.expected) << "USEINSIDECLIP" << c.value;
  }
}

TEST(PrinterSettings, MonoTransparencyValueAndThePort) {
  TempFolder folder;
  struct Case {
    const char* value;
    const char16_t* port;
    int expected;
  };
  const Case cases[] = {
      {"=2", u"LPT1:", 2}, {"=2", u"RorevPort:", 2}, {"=3", u"RorevPort:", 2},
      {"=3", u"LPT1:", 3}, {"=", u"LPT1:", 0},       {"=", u"RorevPort:", 2},
      {"=1", nullptr, 1},  {"=-4", u"LPT1:", -4},    {"=7x", u"LPT1:", 7},
  };
  for (const Case& c : cases) {
    std::string path = folder.Write("Printer.ini", Ini("", c.value));
    EXPECT_EQ(Read(path, c.port).monoTransparency, c.expected) << "UseMonoTransparency" << c.value;
  }
}

TEST(PrinterSettings, KeysCountOnlyInTheirOwnSectionWhateverTheCase) {
  TempFolder folder;
  std::string path = folder.Write("Printer.ini", "[RASTERMODE]\nUSEINSIDECLIP=1\n[CLIPMODE]\nUseMonoTransparency=2\n");
  Settings s = Read(path, u"LPT1:");
  EXPECT_EQ(s.useInsideClip, 0);
  EXPECT_EQ(s.monoTransparency, 0);

  path = folder.Write("Printer.ini", "[rasterMode]\nusemonotransparency=5\n[clipmode]\nusEinsideclip=1");
  s = Read(path, u"LPT1:");
  EXPECT_EQ(s.useInsideClip, 1);
  EXPECT_EQ(s.monoTransparency, 5);
}

TEST(PrinterSettings, DamagedFilesGiveDefaultsOrTheCutValue) {
  TempFolder folder;
  std::string binary("\x00\x01\xff\xfe[CLIPMODE\x00]\x00USEINSIDECLIP=1", 30);
  std::string longLine = "[CLIPMODE]\n" + std::string(100000, 'k') + "=1\nUSEINSIDECLIP=1";  // no final line end
  std::string longValue = "[RASTERMODE]\nUseMonoTransparency=3" + std::string(5000, '9') + "\n";
  std::string cutDigits = "[CLIPMODE]\nUSEINSIDECLIP=1" + std::string(400, 'x') + "\n";

  EXPECT_EQ(Read(folder.Write("Printer.ini", ""), u"LPT1:").useInsideClip, 0);
  Settings s = Read(folder.Write("Printer.ini", binary), u"LPT1:");
  EXPECT_EQ(s.monoTransparency, 0);
  EXPECT_EQ(Read(folder.Write("Printer.ini", longLine), u"LPT1:").useInsideClip, 1);
  EXPECT_EQ(Read(folder.Write("Printer.ini", cutDigits), u"LPT1:").useInsideClip, 1);
  // The value is cut to the 259 characters of the buffer, all digits: the
  // integer reading saturates instead of wrapping.
  EXPECT_EQ(Read(folder.Write("Printer.ini", longValue), u"LPT1:").monoTransparency, 2147483647);
}

TEST(PrinterSettings, PathIsTheHostFolderAndTheFileName) {
  CString folder = WrenGetAppFullPath();
  EXPECT_EQ(PrinterSettingsPath().str(), folder.str() + u"\\Printer.ini");
}

}  // namespace
