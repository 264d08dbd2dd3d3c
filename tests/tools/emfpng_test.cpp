// The emfpng program as a user runs it: a metafile recorded here rendered
// at the page size its frame and the resolution give, or the size asked
// for; records the player passes over counted in a warning while the
// picture is still written; and every failure named on standard error
// with its exit status, leaving no file behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/metafile_bytes.h"
#include "support/png_reader.h"
#include "support/temp_folder.h"
#include "windows.h"

namespace {

struct ProgramRun {
  int status;
  std::string out;
  std::string err;
};

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The picture's frame: the whole 96 x 54 pixels of the 1920 x 1080 display
// of 508 x 286 mm that a metafile DC made without a reference DC records
// for, in 0.01 mm (96 * 50800 / 1920 and 54 * 28600 / 1080, both exact).
// 25.4 x 14.3 mm: 1 x 0.563 inches.
constexpr RECT kFrame = {0, 0, 2540, 1430};
constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(30, 60, 200), kWhite = RGB(255, 255, 255);

// The left half red, the lower right quarter blue, the rest not drawn.
std::vector<uint8_t> RecordedPicture() {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
  SelectObject(dc, red);
  Rectangle(dc, 0, 0, 49, 55);  // the fill stops a pixel short of right and bottom without a pen
  SelectObject(dc, blue);
  Rectangle(dc, 48, 27, 97, 55);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  DeleteObject(blue);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::vector<uint8_t> bytes = BitsOf(metafile);
  DeleteEnhMetaFile(metafile);
  return bytes;
}

// `records` put in front of the metafile's EMR_EOF, with the header's byte
// and record counts made to agree.
std::vector<uint8_t> WithRecordsBeforeEof(std::vector<uint8_t> bytes, const MetafileBytes& records, uint32_t count) {
  uint32_t eofSize, nBytes, nRecords;
  memcpy(&eofSize, bytes.data() + bytes.size() - 4, 4);  // an EMR_EOF ends with its own size
  bytes.insert(bytes.end() - eofSize, records.bytes().begin(), records.bytes().end());
  memcpy(&nBytes, bytes.data() + 48, 4);
  memcpy(&nRecords, bytes.data() + 52, 4);
  nBytes += static_cast<uint32_t>(records.size());
  nRecords += count;
  memcpy(bytes.data() + 48, &nBytes, 4);
  memcpy(bytes.data() + 52, &nRecords, 4);
  return bytes;
}

class EmfpngTest : public ::testing::Test {
 protected:
  // `shell`: commands run before the program in the same shell.
  ProgramRun Emfpng(const std::string& arguments, const std::string& shell = "") {
    const std::string out = m_logs.File("out.txt");
    const std::string err = m_logs.File("err.txt");
    const std::string command =
        shell + "'" + VEP_BINARY_DIR + "/bin/emfpng' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return ProgramRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
  }
  std::string WriteInput(const std::string& name, const std::vector<uint8_t>& bytes) {
    return folder.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::set<std::string> FilesInFolder() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  TempFolder folder;

 private:
  TempFolder m_logs;  // the program's output, apart from the folder it writes in
};

// The pixel at a fraction of the page's width and height.
uint32_t PixelAt(const PngPixels& png, double x, double y) {
  return png.At(static_cast<int>(x * png.width), static_cast<int>(y * png.height));
}

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

TEST_F(EmfpngTest, RendersThePictureOnThePageTheFrameOrTheSizeGives) {
  const std::string input = WriteInput("picture.emf", RecordedPicture());
  struct Case {
    const char* options;
    int width, height;
  };
  // 1 x 0.563 inches: 300 x 168.9 pixels at the default 300 dpi.
  const Case cases[] = {{"", 300, 169}, {"--dpi 100", 100, 56}, {"--dpi 600", 600, 338}, {"--size 40x90", 40, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string output = folder.File("picture.png");
    const ProgramRun run = Emfpng(std::string(c.options) + " '" + input + "' '" + output + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    PngPixels png;
    ASSERT_TRUE(ReadPng(output, png));
    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, c.height);
    EXPECT_EQ(PixelAt(png, 0.25, 0.5), Rgb(kRed));
    EXPECT_EQ(PixelAt(png, 0.75, 0.25), Rgb(kWhite));
    EXPECT_EQ(PixelAt(png, 0.75, 0.75), Rgb(kBlue));
    EXPECT_EQ(PixelAt(png, 0.1, 0.1), Rgb(kRed));
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"picture.emf", "picture.png"}));
  }
}

// A metafile without a frame has no size of its own; given one, it renders
// as the white page it draws nothing on.
TEST_F(EmfpngTest, RendersAMetafileWithoutAFrameAtTheSizeGiven) {
  const std::string input = WriteInput("noframe.emf", MinimalMetafile());  // rclFrame (0, 0, -1, -1)
  const std::string output = folder.File("noframe.png");
  const ProgramRun run = Emfpng("--size 8x4 '" + input + "' '" + output + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  PngPixels png;
  ASSERT_TRUE(ReadPng(output, png));
  ASSERT_EQ(png.width, 8);
  ASSERT_EQ(png.height, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(png.At(x, y), Rgb(kWhite)) << x << "," << y;
}

TEST_F(EmfpngTest, CountsTheRecordsPassedOverAndStillWritesThePicture) {
  MetafileBytes extra;
  extra.Dword(102).Dword(12).Dword(0);  // EMR_GLSRECORD: OpenGL data, which the player never plays
  extra.Dword(EMR_SETROP2).Dword(8);    // an EMR_SETROP2 cut short of its mode
  extra.Dword(102).Dword(12).Dword(0);
  const std::vector<uint8_t> bytes = WithRecordsBeforeEof(RecordedPicture(), extra, 3);
  ENHMETAHEADER header;
  memcpy(&header, bytes.data(), sizeof header);
  const std::string input = WriteInput("picture.emf", bytes);
  const std::string output = folder.File("picture.png");

  const ProgramRun run = Emfpng("--dpi 100 '" + input + "' '" + output + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "emfpng: warning: " + input + ": 3 of " + std::to_string(header.nRecords) +
                         " records passed over: 1 of type 20, 2 of type 102\n");
  PngPixels png;
  ASSERT_TRUE(ReadPng(output, png));
  EXPECT_EQ(PixelAt(png, 0.25, 0.5), Rgb(kRed));
  EXPECT_EQ(PixelAt(png, 0.75, 0.75), Rgb(kBlue));
}

TEST_F(EmfpngTest, NamesEachFailureAndLeavesNoFileBehind) {
  const std::string picture = WriteInput("picture.emf", RecordedPicture());
  const std::string noFrame = WriteInput("noframe.emf", MinimalMetafile());  // rclFrame (0, 0, -1, -1)
  const std::string text = folder.Write("notes.emf", "not a metafile at all");
  const std::string empty = folder.Write("empty.emf", "");
  const std::string kept = folder.Write("kept.png", "the picture from before");
  std::filesystem::create_directory(folder.File("folder.png"));
  const std::string output = folder.File("out.png");
  const std::string limit =
      ": a page of 100000 x 56299 pixels is beyond the platform's surface limit of "
      "268435456 pixels (1024 MiB at 32 bits a pixel)\n";
  struct Case {
    std::string arguments;
    std::string err;
  };
  const Case cases[] = {
      {folder.File("absent.emf") + " " + output,
       "emfpng: " + folder.File("absent.emf") + ": No such file or directory\n"},
      {folder.path() + " " + output, "emfpng: " + folder.path() + ": Is a directory\n"},
      {text + " " + output, "emfpng: " + text + ": not an enhanced metafile (its bytes fail the metafile checks)\n"},
      {empty + " " + output, "emfpng: " + empty + ": not an enhanced metafile (its bytes fail the metafile checks)\n"},
      {text + " " + kept, "emfpng: " + text + ": not an enhanced metafile (its bytes fail the metafile checks)\n"},
      {noFrame + " " + output,
       "emfpng: " + noFrame + ": the frame (0, 0, -1, -1) in 0.01 mm is empty: give the page's size with --size WxH\n"},
      {"--dpi 100000 " + picture + " " + output, "emfpng: " + picture + limit},
      // 16385 x 16385 is the smallest square past 2^28 pixels.
      {"--size 16385x16385 " + picture + " " + output,
       "emfpng: " + picture +
           ": a page of 16385 x 16385 pixels is beyond the platform's surface limit of 268435456 pixels (1024 MiB at "
           "32 bits a pixel)\n"},
      {picture + " " + folder.File("no/such/folder.png"),
       "emfpng: " + folder.File("no/such/folder.png") + ": cannot write the picture: No such file or directory\n"},
      {picture + " " + folder.File("folder.png"),
       "emfpng: " + folder.File("folder.png") + ": cannot write the picture: Is a directory\n"},
  };
  const std::set<std::string> before = FilesInFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = Emfpng(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FilesInFolder(), before);
    EXPECT_EQ(ReadText(kept), "the picture from before");
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("folder.png")));
  }
}

// A write that fails part way, as on a full disk: files are limited to 512
// bytes (the signal that would end the program ignored, so that the write
// fails with EFBIG), and the page, a few kilobytes of PNG, cannot be
// written whole.
TEST_F(EmfpngTest, LeavesNoPartPictureWhenAWriteFails) {
  const std::string picture = WriteInput("picture.emf", RecordedPicture());
  const std::string kept = folder.Write("kept.png", "the picture from before");
  const std::set<std::string> before = FilesInFolder();
  const ProgramRun run = Emfpng("--size 2000x2000 '" + picture + "' '" + kept + "'", "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "emfpng: " + kept + ": cannot write the picture: File too large\n");
  EXPECT_EQ(FilesInFolder(), before);
  EXPECT_EQ(ReadText(kept), "the picture from before");
}

TEST_F(EmfpngTest, RefusesAWrongCommandLineWithItsReason) {
  const std::string picture = WriteInput("picture.emf", RecordedPicture());
  const std::string files = " " + picture + " " + folder.File("out.png");
  const std::string usage = "usage: emfpng [--dpi N | --size WxH] INPUT.emf OUTPUT.png\n";
  struct Case {
    std::string arguments;
    std::string reason;
  };
  const Case cases[] = {
      {"", "wants an input metafile and an output PNG file"},
      {picture, "wants an input metafile and an output PNG file"},
      {files + " third.png", "wants an input metafile and an output PNG file"},
      {"--frame" + files, "unknown option --frame"},
      {files + " --dpi", "--dpi needs a value"},
      {"--dpi 0" + files, "--dpi wants a whole number from 1 to 1000000, not '0'"},
      {"--dpi -300" + files, "--dpi wants a whole number from 1 to 1000000, not '-300'"},
      {"--dpi 300dpi" + files, "--dpi wants a whole number from 1 to 1000000, not '300dpi'"},
      {"--dpi 1000001" + files, "--dpi wants a whole number from 1 to 1000000, not '1000001'"},
      {"--size 640" + files, "--size wants WIDTHxHEIGHT in pixels (such as 2480x3508), not '640'"},
      {"--size 0x480" + files, "--size wants WIDTHxHEIGHT in pixels (such as 2480x3508), not '0x480'"},
      {"--size 640x" + files, "--size wants WIDTHxHEIGHT in pixels (such as 2480x3508), not '640x'"},
      {"--size 640x480x2" + files, "--size wants WIDTHxHEIGHT in pixels (such as 2480x3508), not '640x480x2'"},
      {"--size 4294967297x1" + files, "--size wants WIDTHxHEIGHT in pixels (such as 2480x3508), not '4294967297x1'"},
      {"--dpi 100 --size 64x64" + files, "give --dpi or --size, not both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = Emfpng(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "emfpng: " + c.reason + "\n" + usage);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"picture.emf"});
  }
  const ProgramRun help = Emfpng("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind(usage, 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

}  // namespace
