// Escape: the printer device context and the option file; GetDeviceCaps
// before and after the device context is handed over.
#include <gtest/gtest.h>

#include <string>

#include "driver_protocol.h"
#include "job/device_functions.h"
#include "job/job_release.h"
#include "job/plot_context.h"
#include "support/temp_folder.h"

namespace {

class EscapeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(plot::Open(&device), 1); }
  void TearDown() override { ReleasePlotJob(&device); }

  // Hands the option file over as a host does: its path in a buffer of as
  // many characters as the option file's Escape size.
  int GiveOptions(const std::string& path) {
    std::u16string wide = Wide(path);
    std::u16string buffer(kEscapeOptionFile, u'\0');
    buffer.replace(0, wide.size(), wide);
    return plot::Escape(&device, kEscapeCode, kEscapeOptionFile, buffer.data());
  }
  PlotContext& job() { return *device.context; }

  PlotDevice device{};
  TempFolder folder;
};

TEST_F(EscapeTest, OptionFileSetsTheFourOptions) {
  std::string path = folder.Write("options.ini", "[Optimize]\nautodither=5\ngrillwork=0\nbridge=-1\ndump=3\n");
  EXPECT_EQ(GiveOptions(path), 1);
  EXPECT_EQ(job().autodither, 1);
  EXPECT_EQ(job().grillwork, 0);
  EXPECT_EQ(job().bridge, 1);
  EXPECT_EQ(job().dump, 3);

  // A second file without a dump key sets dump back to 0.
  std::string second = folder.Write("second.ini", "[Optimize]\ngrillwork=1\n");
  EXPECT_EQ(GiveOptions(second), 1);
  EXPECT_EQ(job().autodither, 0);
  EXPECT_EQ(job().grillwork, 1);
  EXPECT_EQ(job().bridge, 0);
  EXPECT_EQ(job().dump, 0);
}

TEST_F(EscapeTest, DumpValueIsTakenAsItReads) {
  struct Case {
    const char* value;
    int dump;
  };
  const Case cases[] = {{"1", 1}, {"-1", -1}, {"2", 2}, {"", 0}, {"3rd", 3}, {" 7 ", 7}, {"x3", 0}};
  for (const Case& c : cases) {
    std::string path = folder.Write("options.ini", std::string("[Optimize]\ndump=") + c.value + "\n");
    GiveOptions(path);
    EXPECT_EQ(job().dump, c.dump) << "dump=" << c.value;
  }
}

TEST_F(EscapeTest, MissingOrDamagedOptionFilesTurnEveryOptionOff) {
  std::string on = folder.Write("on.ini", "[Optimize]\nautodither=1\ngrillwork=1\nbridge=1\ndump=1\n");
  const std::string damaged[] = {
      folder.File("missing.ini"),
      folder.Write("empty.ini", ""),
      folder.Write("binary.ini", std::string("\x00[Optimize]\x00\x01\x02", 14)),
      folder.Write("other.ini", "[Other]\nautodither=1\ndump=3\n"),
      folder.Write("long.ini", "[Optimize]\n" + std::string(100000, 'x') + "\n"),
  };
  for (const std::string& path : damaged) {
    GiveOptions(on);
    ASSERT_EQ(job().dump, 1);
    GiveOptions(path);
    EXPECT_EQ(job().autodither + job().grillwork + job().bridge + job().dump, 0) << path;
  }
}

TEST_F(EscapeTest, OtherCodesSizesAndNullDataChangeNothing) {
  std::string path = folder.Write("options.ini", "[Optimize]\ndump=3\n");
  HDC fake = reinterpret_cast<HDC>(0x1234);
  EXPECT_EQ(plot::Escape(&device, kEscapeCode, 8, &fake), 1);
  EXPECT_EQ(plot::Escape(&device, 7, kEscapeDeviceContext, &fake), 1);
  EXPECT_EQ(plot::Escape(&device, kEscapeCode, kEscapeDeviceContext, nullptr), 1);
  EXPECT_EQ(plot::Escape(&device, kEscapeCode, kEscapeOptionFile, nullptr), 1);
  std::u16string wide = Wide(path);
  EXPECT_EQ(plot::Escape(&device, 0, kEscapeOptionFile, wide.data()), 1);
  EXPECT_EQ(plot::Escape(&device, kEscapeCode, kEscapeOptionFile - 1, wide.data()), 1);
  EXPECT_EQ(job().hdc, nullptr);
  EXPECT_EQ(job().dump, 0);

  EXPECT_EQ(plot::Escape(&device, kEscapeCode, kEscapeDeviceContext, &fake), 1);
  EXPECT_EQ(job().hdc, fake);

  PlotDevice idle{};
  EXPECT_EQ(plot::Escape(&idle, kEscapeCode, kEscapeDeviceContext, &fake), 1);
  EXPECT_EQ(plot::Escape(nullptr, kEscapeCode, kEscapeDeviceContext, &fake), 1);
}

// A virtual printer sheet of 10 x 20 inches at 100 dpi: 1000 x 2000 pixels.
HDC MakePrinter() {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmFields = DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY;
  dm.dmPaperWidth = 2540;
  dm.dmPaperLength = 5080;
  dm.dmPrintQuality = 100;
  return CreateDCW(u"WINSPOOL", u"test printer", nullptr, &dm);
}

TEST_F(EscapeTest, DeviceCapsAnswerFromThePrinterOnceItIsHandedOver) {
  EXPECT_EQ(plot::GetDeviceCaps(&device, 178), 1);
  EXPECT_EQ(plot::GetDeviceCaps(&device, 175), 0);
  EXPECT_EQ(plot::GetDeviceCaps(&device, HORZRES), 0);
  EXPECT_EQ(plot::GetDeviceCaps(&device, LOGPIXELSX), 0);

  HDC printer = MakePrinter();
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(plot::Escape(&device, kEscapeCode, kEscapeDeviceContext, &printer), 1);
  EXPECT_EQ(job().hdc, printer);
  EXPECT_EQ(plot::GetDeviceCaps(&device, HORZRES), 1000);
  EXPECT_EQ(plot::GetDeviceCaps(&device, VERTRES), 2000);
  EXPECT_EQ(plot::GetDeviceCaps(&device, LOGPIXELSX), 100);
  EXPECT_EQ(plot::GetDeviceCaps(&device, LOGPIXELSY), 100);
  EXPECT_EQ(plot::GetDeviceCaps(&device, 178), 1);
  EXPECT_EQ(plot::GetDeviceCaps(&device, 175), 0);
  DeleteDC(printer);
}

TEST(DeviceCapsWithoutJob, AnswersWithoutTheDevice) {
  PlotDevice idle{};
  EXPECT_EQ(plot::GetDeviceCaps(&idle, 178), 1);
  EXPECT_EQ(plot::GetDeviceCaps(&idle, HORZRES), 0);
  EXPECT_EQ(plot::GetDeviceCaps(nullptr, HORZRES), 0);
}

}  // namespace
