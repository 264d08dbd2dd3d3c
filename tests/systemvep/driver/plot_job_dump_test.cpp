// A plot job end to end with a dump option: the host attaches the system
// driver, hands over an option file, draws through the device function
// table and detaches; the dump file that the job leaves in the current
// directory holds every call, and reads back (through the dump reader) as
// the text written out below.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "driver/system_driver.h"
#include "dump/dump_reader.h"
#include "dump/instruction_text.h"
#include "job/plot_context.h"
#include "pen_record.h"
#include "plot_device.h"
#include "support/scoped_current_directory.h"
#include "support/temp_folder.h"
#include "vepdriver.h"

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return bytes;
  uint8_t buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  fclose(file);
  return bytes;
}

// A metafile recorded on the platform: a rectangle and a polyline.
std::vector<uint8_t> RecordedMetafile() {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 10, 10, 60, 40);
  const POINT line[3] = {{0, 0}, {30, 50}, {70, 5}};
  Polyline(dc, line, 3);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(metafile);
  return bytes;
}

class PlotJobDump : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_inFolder.entered()); }

  // Attaches, hands over the option file with `dump`, draws the plot below
  // and detaches. The host's data lives only for each call.
  void Plot(int dump) {
    CSystemVEPDriver driver;
    PlotDevice device{};
    ASSERT_EQ(driver.AttachDevice(&device), 1);
    DeviceFunctionTable* table = device.functions;
    const std::string options =
        m_folder.Write("options.ini", "[Optimize]\r\ndump=" + std::to_string(dump) + "\r\n");
    std::u16string path = Wide(options);
    path.resize(100);  // 200 bytes, zero-terminated
    table->escape(&device, -1, 200, path.data());
    ASSERT_EQ(device.context->dump, dump);

    {
      std::u16string name = u"Plan";
      const DOCINFOW doc = {sizeof(DOCINFOW), name.c_str(), nullptr, nullptr, 0};
      table->startDoc(&device, &doc);
      name = u"XXXX";
    }
    table->startPage(&device);
    {
      PenRecord pen = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(255, 0, 0), 0, 0, {}};
      table->setPen(&device, &pen);
      pen.elpWidth = 99;
      LOGBRUSH brush = {BS_HATCHED, RGB(0, 255, 0), HS_BDIAGONAL};
      table->setBrush(&device, &brush);
      brush.lbColor = 0;
    }
    {
      std::vector<POINT> points = {{1, 2}, {1, 2}, {3, 4}};
      table->polyline(&device, points.data(), static_cast<int>(points.size()));
      points.assign(points.size(), POINT{-7, -7});
    }
    table->setROP2(&device, R2_XORPEN);
    {
      QM_ClipRgn* chain = VEPDriver::QM_CreateRectRgnData(POINT{0, 0}, POINT{50, 40});
      table->setClipRgn(&device, chain);
      VEPDriver::QM_DeleteRgn(chain);
    }
    {
      LOGFONTW font = {};
      font.lfHeight = -12;
      font.lfWeight = 400;
      const std::u16string face = u"Arial";
      std::copy(face.begin(), face.end(), font.lfFaceName);
      const std::u16string text = u"H\u00e9";  // H, e with acute: two bytes in UTF-8
      const double spacing[2] = {5.9, -1.2};
      table->textOutW(&device, &font, 10, 20, text.c_str(), 2, spacing);
    }
    {
      const std::vector<uint8_t> bytes = RecordedMetafile();
      ASSERT_GT(bytes.size(), 128u);
      HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
      ASSERT_NE(metafile, nullptr);
      const double transform[6] = {1, 0, 0, 1, 5, 6};
      const RECT destination = {0, 0, 100, 50};
      table->playEnhMetaFile(&device, metafile, transform, &destination);
      DeleteEnhMetaFile(metafile);
    }
    {
      BITMAPINFO info = {};
      info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      const DWORD pixels[4] = {0, 0xFFFFFF, 0xFFFFFF, 0};
      table->stretchDIBits(&device, 0, 0, 20, 20, 0, 0, 2, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    }
    table->endPage(&device);
    table->endDoc(&device);
    driver.DetachDevice(&device);
    EXPECT_EQ(device.context, nullptr);
  }

  // The files the job left, options file aside.
  std::vector<std::string> Left() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
      if (entry.path().filename() != "options.ini") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The text form of a dump file, through the dump reader.
  std::string Read(const std::string& name, DumpForm* form) {
    const std::vector<uint8_t> bytes = FileBytes(m_folder.File(name));
    DumpBuffer text(nullptr);
    DumpReadFault fault{};
    EXPECT_EQ(ReadDump(bytes.data(), bytes.size(), &text, form, &fault), 1) << fault.what;
    return std::string(reinterpret_cast<const char*>(text.Data()), text.Size());
  }

  TempFolder m_folder;

 private:
  ScopedCurrentDirectory m_inFolder{m_folder.path()};
};

// The text of the plot; `strings` stands for the document's strings and
// the metafile's path, which only a text dump holds.
std::string ExpectedText(const std::string& datatype, const std::string& doc, const std::string& output,
                         const std::string& metafilePath) {
  return "S_StartDoc\r\nfwType = 0\r\nlpszDatatype = " + datatype + "\r\nlpszDocName = " + doc +
         "\r\nlpszOutput = " + output +
         "\r\n\r\n"
         "S_SetPen\r\nelpBrushStyle = 0\r\nelpColor = 255\r\nelpNumEntries = 0\r\nelpPenData = 0\r\n"
         "elpPenStyle = 65536\r\nelpStyleEntry = 0,0,0,0,0,0,0,0,0,0\r\nelpWidth = 3\r\n\r\n"
         "S_SetBrush\r\nlbColor = ff00\r\nlbHatch = 3\r\nlbStyle = 2\r\n\r\n"
         "S_Polyline\r\ncount = 2\r\n1, 2 | 3, 4 | \r\n\r\n"
         "S_SetROP2\r\nType = 7\r\n\r\n"
         "S_SetClipRgn\r\n\r\n"
         "S_TextOutW\r\nbase.x = 10,base.y = 20\r\n"
         "lfHeight = -12,lfWidth = 0,lfEscapement = 0,lfOrientation = 0,lfWeight = 400,lfItalic = 0,"
         "lfUnderline = 0,lfStrikeOut = 0,lfCharSet = 0,lfOutPrecision = 0,lfClipPrecision = 0,lfQuality = 0,"
         "lfPitchAndFamily = 0,lfFaceName = Arial\r\n"
         "strText = H\xc3\xa9\r\ncount = 2\r\n5,-1,\r\n\r\n"
         "S_PlayEnhMetaFile\r\nXFORM = 1.000 0.000 \r\nXFORM = 0.000 1.000 \r\nXFORM = 5.000 6.000 \r\n"
         "RECT = 0 0 100 50 \r\noutput = " +
         metafilePath +
         "\r\n\r\n"
         "S_EndDoc\r\n\r\n";
}

TEST_F(PlotJobDump, TextDumpHoldsEveryCallAndSavesTheMetafileBesideIt) {
  Plot(3);
  const std::vector<std::string> left = Left();
  ASSERT_EQ(left.size(), 2u);
  const std::string& dump = left[0];
  ASSERT_TRUE(std::regex_match(dump, std::regex("[0-9]+_[0-9]+_[0-9]+\\.pv"))) << dump;
  const std::string& emf = left[1];
  ASSERT_TRUE(std::regex_match(emf, std::regex(dump.substr(0, dump.size() - 3) + "_[0-9a-f]+\\.emf"))) << emf;

  DumpForm form = kDumpFormUnknown;
  const std::string text = Read(dump, &form);
  EXPECT_EQ(form, kDumpFormText);
  // The metafile's path is the one saved beside the dump (written with the
  // module's '\' separators).
  const std::size_t at = text.find("output = ");
  ASSERT_NE(at, std::string::npos);
  const std::string path = text.substr(at + 9, text.find("\r\n", at) - at - 9);
  EXPECT_EQ(path.substr(path.find_last_of("\\/") + 1), emf);
  EXPECT_EQ(text, ExpectedText("(null)", "Plan", "", path));

  HENHMETAFILE saved = GetEnhMetaFileW(Wide(m_folder.File(emf)).c_str());
  ASSERT_NE(saved, nullptr);
  std::vector<uint8_t> bytes(GetEnhMetaFileBits(saved, 0, nullptr));
  GetEnhMetaFileBits(saved, static_cast<UINT>(bytes.size()), bytes.data());
  EXPECT_EQ(bytes, RecordedMetafile());
  DeleteEnhMetaFile(saved);
}

TEST_F(PlotJobDump, BinaryAndCompressedDumpsReadBackAsTheSameCalls) {
  const std::string notHeld = kNotInBinaryDump;
  const std::string expected = ExpectedText(notHeld, notHeld, notHeld, notHeld);
  struct Case {
    int dump;
    const char* extension;
    DumpForm form;
    uint8_t formatWord;
  };
  const Case cases[] = {{1, "pv", kDumpFormBinary, 1}, {-1, "pv", kDumpFormBinary, 1}, {2, "pvlz", kDumpFormCompressed, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    Plot(c.dump);
    const std::vector<std::string> left = Left();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(std::regex_match(left[0], std::regex(std::string("[0-9]+_[0-9]+_[0-9]+\\.") + c.extension)))
        << left[0];
    const std::vector<uint8_t> bytes = FileBytes(m_folder.File(left[0]));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 'V');
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], c.formatWord);
    EXPECT_EQ(bytes[3], 0);
    DumpForm form = kDumpFormUnknown;
    EXPECT_EQ(Read(left[0], &form), expected);
    EXPECT_EQ(form, c.form);
    std::filesystem::remove(m_folder.File(left[0]));
  }
}

}  // namespace
