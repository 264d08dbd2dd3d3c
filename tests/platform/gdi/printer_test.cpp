// The virtual printer: page geometry from the DEVMODEW, GetDeviceCaps, and
// documents whose pages come out as PNG files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/png_reader.h"
#include "support/temp_folder.h"
#include "windows.h"

namespace {

DEVMODEW Mode(DWORD fields) {
  DEVMODEW dm = {};
  dm.dmSize = sizeof(DEVMODEW);
  dm.dmSpecVersion = DM_SPECVERSION;
  dm.dmFields = fields;
  return dm;
}

HDC Printer(const DEVMODEW* dm) { return CreateDCW(TEXT("WINSPOOL"), TEXT("Virtual Plotter"), nullptr, dm); }

struct PageCase {
  const char* name;
  DEVMODEW dm;
  int width, height;      // HORZRES, VERTRES: millimetres / 25.4 * dpi, to the nearest pixel
  int widthMm, heightMm;  // HORZSIZE, VERTSIZE
  int dpiX, dpiY;
};

DEVMODEW Paper(short size, short quality) {
  DEVMODEW dm = Mode(DM_PAPERSIZE | DM_PRINTQUALITY);
  dm.dmPaperSize = size;
  dm.dmPrintQuality = quality;
  return dm;
}

std::vector<PageCase> PageCases() {
  std::vector<PageCase> cases;
  cases.push_back({"A4 300", Paper(DMPAPER_A4, 300), 2480, 3508, 210, 297, 300, 300});
  cases.push_back({"A3 150", Paper(DMPAPER_A3, 150), 1754, 2480, 297, 420, 150, 150});
  cases.push_back({"A5 draft", Paper(DMPAPER_A5, DMRES_DRAFT), 874, 1240, 148, 210, 150, 150});
  cases.push_back({"A0 100", Paper(DMPAPER_A0, 100), 3311, 4681, 841, 1189, 100, 100});
  cases.push_back({"A1 100", Paper(DMPAPER_A1, 100), 2339, 3311, 594, 841, 100, 100});
  cases.push_back({"A2 100", Paper(DMPAPER_A2, 100), 1654, 2339, 420, 594, 100, 100});
  cases.push_back({"Letter 600", Paper(DMPAPER_LETTER, 600), 5100, 6600, 216, 279, 600, 600});
  cases.push_back({"Legal 100", Paper(DMPAPER_LEGAL, 100), 850, 1400, 216, 356, 100, 100});
  cases.push_back({"Tabloid 100", Paper(DMPAPER_TABLOID, 100), 1100, 1700, 279, 432, 100, 100});
  DEVMODEW landscape = Paper(DMPAPER_A4, 300);
  landscape.dmFields |= DM_ORIENTATION;
  landscape.dmOrientation = DMORIENT_LANDSCAPE;
  cases.push_back({"A4 landscape", landscape, 3508, 2480, 297, 210, 300, 300});
  DEVMODEW custom = Mode(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY);
  custom.dmPaperWidth = 1000;  // 100 mm
  custom.dmPaperLength = 500;  // 50 mm
  custom.dmPrintQuality = 254;
  cases.push_back({"custom 100x50 mm", custom, 1000, 500, 100, 50, 254, 254});
  DEVMODEW yres = Paper(DMPAPER_A4, 300);
  yres.dmFields |= DM_YRESOLUTION;
  yres.dmYResolution = 150;
  cases.push_back({"A4 300x150", yres, 2480, 1754, 210, 297, 300, 150});
  DEVMODEW unset = Mode(0);
  unset.dmPaperSize = DMPAPER_A0;  // field bit not set: not read
  cases.push_back({"no fields: A4 300", unset, 2480, 3508, 210, 297, 300, 300});
  return cases;
}

TEST(VirtualPrinter, PageFromDevMode) {
  for (const PageCase& c : PageCases()) {
    SCOPED_TRACE(c.name);
    HDC dc = Printer(&c.dm);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 0);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), c.widthMm);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), c.heightMm);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpiX);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpiY);
    EXPECT_TRUE(DeleteDC(dc));
  }
}

TEST(VirtualPrinter, NullDevModeGivesA4At300Dpi) {
  HDC dc = Printer(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
  int caps = GetDeviceCaps(dc, RASTERCAPS);
  EXPECT_TRUE(caps & RC_BITBLT);
  EXPECT_TRUE(caps & RC_STRETCHDIB);
  EXPECT_TRUE(caps & RC_DI_BITMAP);
  DeleteDC(dc);
}

TEST(VirtualPrinter, RefusesPagesItCannotHoldAndBadValues) {
  DEVMODEW huge = Paper(DMPAPER_A0, 1200);  // 39732 x 56173 pixels: 8.9 GB
  SetLastError(0);
  EXPECT_EQ(Printer(&huge), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));

  DEVMODEW unknownPaper = Paper(77, 300);
  EXPECT_EQ(Printer(&unknownPaper), nullptr);
  DEVMODEW negativeLength = Mode(DM_PAPERLENGTH);
  negativeLength.dmPaperLength = -5;
  EXPECT_EQ(Printer(&negativeLength), nullptr);
  DEVMODEW zeroQuality = Paper(DMPAPER_A4, 0);
  EXPECT_EQ(Printer(&zeroQuality), nullptr);
  DEVMODEW badOrientation = Mode(DM_ORIENTATION);
  badOrientation.dmOrientation = 7;
  EXPECT_EQ(Printer(&badOrientation), nullptr);

  EXPECT_EQ(CreateDCW(TEXT("DISPLAY"), TEXT("x"), nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateDCW(TEXT("WINSPOOL"), nullptr, nullptr, nullptr), nullptr);
  HDC anyCase = CreateDCW(TEXT("winspool"), TEXT("p"), nullptr, nullptr);  // the driver name in any case
  EXPECT_NE(anyCase, nullptr);
  DeleteDC(anyCase);
}

TEST(VirtualPrinter, InvalidDcAnswersZero) {
  EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 0);
  HDC dc = Printer(nullptr);
  DeleteDC(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);  // stale
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(VirtualPrinter, MemoryDcAnswersForItsDevice) {
  HDC display = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(display, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(display, PHYSICALWIDTH), 0);
  DEVMODEW dm = Paper(DMPAPER_A4, 600);
  HDC printer = Printer(&dm);
  HDC memory = CreateCompatibleDC(printer);
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(memory, HORZRES), 4961);
  DeleteDC(memory);
  DeleteDC(printer);
  DeleteDC(display);
}

class PrinterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gdi_printer_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string m_dir;
};

DEVMODEW SmallPage() {  // 40 x 20 pixels
  DEVMODEW dm = Mode(DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY);
  dm.dmPaperWidth = 254;
  dm.dmPaperLength = 127;
  dm.dmPrintQuality = 40;
  return dm;
}

TEST_F(PrinterFiles, EachPageBecomesANumberedPngFile) {
  DEVMODEW dm = SmallPage();
  HDC dc = Printer(&dm);
  ASSERT_EQ(GetDeviceCaps(dc, HORZRES), 40);
  ASSERT_EQ(GetDeviceCaps(dc, VERTRES), 20);
  std::u16string output = Wide(m_dir + "/plan.png");
  DOCINFOW info = {sizeof(DOCINFOW), TEXT("Plan"), output.c_str(), nullptr, 0};
  EXPECT_GT(StartDocW(dc, &info), 0);
  EXPECT_EQ(StartDocW(dc, &info), SP_ERROR);  // one document at a time
  for (int page = 0; page < 3; ++page) {
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    SetPixelV(dc, page, 0, RGB(255, 0, 0));  // marks which page this is
    EXPECT_GT(EndPage(dc), 0);
  }
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  for (int page = 0; page < 3; ++page) {
    PngPixels png;
    std::string path = m_dir + "/plan-" + std::to_string(page + 1) + ".png";
    ASSERT_TRUE(ReadPng(path, png)) << path;
    EXPECT_EQ(png.width, 40);
    EXPECT_EQ(png.height, 20);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(png.At(x, 0), x == page ? 0xFF0000u : 0xFFFFFFu) << path << " x=" << x;
    EXPECT_EQ(png.At(39, 19), 0xFFFFFFu);
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/plan-4.png"));
  DeleteDC(dc);
}

TEST_F(PrinterFiles, WithoutOutputPagesGoToThePrinterFolderByDocumentName) {
  setenv("VEP_PRINTER_OUTPUT", m_dir.c_str(), 1);
  DEVMODEW dm = SmallPage();
  HDC dc = Printer(&dm);
  DOCINFOW info = {sizeof(DOCINFOW), TEXT("Site plan/1"), nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  StartPage(dc);
  EndDoc(dc);  // ends the open page with the document
  unsetenv("VEP_PRINTER_OUTPUT");
  EXPECT_TRUE(std::filesystem::exists(m_dir + "/Site_plan_1-1.png"));
  DeleteDC(dc);
}

TEST_F(PrinterFiles, AbortDocDiscardsTheOpenPage) {
  DEVMODEW dm = SmallPage();
  HDC dc = Printer(&dm);
  std::u16string output = Wide(m_dir + "/a");
  DOCINFOW info = {sizeof(DOCINFOW), nullptr, output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  StartPage(dc);
  EndPage(dc);
  StartPage(dc);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_TRUE(std::filesystem::exists(m_dir + "/a-1.png"));
  EXPECT_FALSE(std::filesystem::exists(m_dir + "/a-2.png"));
  EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document any more
  DeleteDC(dc);
}

TEST(VirtualPrinter, DocumentCallsFailOnOtherDcs) {
  HDC memory = CreateCompatibleDC(nullptr);
  DOCINFOW info = {sizeof(DOCINFOW), TEXT("x"), nullptr, nullptr, 0};
  EXPECT_LE(StartDocW(memory, &info), 0);
  EXPECT_LE(StartPage(memory), 0);
  EXPECT_LE(EndPage(memory), 0);
  EXPECT_LE(EndDoc(memory), 0);
  EXPECT_LE(StartDocW(nullptr, &info), 0);
  HDC printer = Printer(nullptr);
  EXPECT_LE(StartDocW(printer, nullptr), 0);
  EXPECT_LE(StartPage(printer), 0);  // no document
  DOCINFOW drive = {sizeof(DOCINFOW), TEXT("x"), TEXT("C:\\out\\plan.png"), nullptr, 0};
  EXPECT_LE(StartDocW(printer, &drive), 0);  // no drives here
  DeleteDC(printer);
  DeleteDC(memory);
}

}  // namespace
