// Metafiles of each family recorded on the platform's metafile DC,
// converted into device function calls of the system driver and printed
// through a plot job, against the same metafile played by the platform's
// own PlayEnhMetaFile onto the same page. Where the driver draws by the
// same rules the pages agree pixel for pixel; where the figure reaches the
// driver in another form (an ellipse as a Bézier chain) the bound and its
// reason are stated with the test.
//
// This program is built into a folder of its own: its plot jobs write
// Printer.ini beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/metafile_input/metafile_converter.h"
#include "recorded_metafile.h"
#include "support/plot_job_fixture.h"
#include "support/temp_folder.h"

namespace {

// The whole frame, (0, 0)-(2000, 1500) in 0.01 mm, on the whole page of
// the reference paper: one reference pixel a page pixel.
constexpr RECT kPage = {0, 0, 200, 150};

class PrintedMetafileInput : public ::testing::Test {
 public:
  // The metafile converted and printed through the system driver.
  PngPixels Converted(const std::vector<uint8_t>& bytes, const std::string& stem,
                      metafile_input::ConversionReport* report = nullptr) {
    PlotJob job(m_folder, ReferencePaper(), {}, stem);
    EXPECT_TRUE(job.attached());
    metafile_input::ConversionOptions options;
    options.destination = kPage;
    const metafile_input::ConversionReport r = metafile_input::PlotMetafileDocument(
        bytes.data(), bytes.size(), job.table, job.device(), job.DocInfo(), options);
    if (report) *report = r;
    job.Detach();
    PngPixels page;
    EXPECT_TRUE(job.ReadPage(1, &page)) << stem;
    return page;
  }
  // The same bytes played by the platform onto a printer page.
  PngPixels Played(const std::vector<uint8_t>& bytes, const std::string& stem) {
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    EXPECT_NE(metafile, nullptr);
    HDC dc = VirtualPrinter(ReferencePaper());
    const std::u16string output = Wide(m_folder.File(stem + ".png"));
    const DOCINFOW doc = {sizeof(DOCINFOW), u"played", output.c_str(), nullptr, 0};
    StartDocW(dc, &doc);
    StartPage(dc);
    PlayEnhMetaFile(dc, metafile, &kPage);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    DeleteEnhMetaFile(metafile);
    PngPixels page;
    EXPECT_TRUE(ReadPng(m_folder.File(stem + "-1.png"), page)) << stem;
    return page;
  }

  TempFolder m_folder;
};

// Selects a new pen and brush, draws, and puts the old ones back and
// deletes the new ones, as a program does.
void WithPenAndBrush(HDC dc, HPEN pen, HBRUSH brush, const std::function<void()>& draw) {
  HGDIOBJ keptPen = SelectObject(dc, pen);
  HGDIOBJ keptBrush = SelectObject(dc, brush);
  draw();
  SelectObject(dc, keptPen);
  SelectObject(dc, keptBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

struct Family {
  const char* name;
  void (*draw)(HDC dc);
};

// Families drawn by the same rules through the driver as by the platform.
const Family kSameRules[] = {
    {"polylines, runs of LineTo and polygons",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(200, 0, 0)), CreateSolidBrush(RGB(0, 0, 180)), [&] {
         const POINT zigzag[] = {{5, 5}, {60, 40}, {20, 70}, {90, 10}};
         Polyline(dc, zigzag, 4);
         MoveToEx(dc, 10, 100, nullptr);
         LineTo(dc, 60, 90);
         LineTo(dc, 80, 140);
         const POINT star[] = {{120, 10}, {150, 90}, {100, 40}, {170, 40}, {110, 90}};
         Polygon(dc, star, 5);
         SetPolyFillMode(dc, WINDING);
         const POINT star2[] = {{140, 60}, {170, 140}, {120, 90}, {190, 90}, {130, 140}};
         Polygon(dc, star2, 5);
       });
     }},
    {"rectangles, a hatched brush, the null pen and the null brush",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 1, RGB(0, 120, 0)), CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0)), [&] {
         Rectangle(dc, 10, 10, 90, 60);
         SelectObject(dc, GetStockObject(NULL_PEN));
         Rectangle(dc, 100, 10, 150, 70);
         SelectObject(dc, GetStockObject(BLACK_PEN));
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         Rectangle(dc, 30, 80, 180, 140);
       });
     }},
    {"poly-polygons with a hole, and poly-polylines",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), CreateSolidBrush(RGB(240, 160, 0)), [&] {
         const POINT rings[] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}, {40, 40}, {80, 40}, {80, 80}, {40, 80}};
         const INT counts[] = {4, 4};
         PolyPolygon(dc, rings, counts, 2);
         const POINT lines[] = {{130, 10}, {190, 60}, {130, 80}, {190, 140}, {150, 140}};
         const DWORD lineCounts[] = {2, 3};
         PolyPolyline(dc, lines, lineCounts, 2);
       });
     }},
    {"Béziers, PolyBezier and PolyBezierTo",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(120, 0, 120)), CreateSolidBrush(RGB(0, 0, 0)), [&] {
         const POINT curve[] = {{10, 140}, {40, 0}, {100, 0}, {130, 140}, {150, 60}, {170, 60}, {190, 140}};
         PolyBezier(dc, curve, 7);
         MoveToEx(dc, 10, 20, nullptr);
         const POINT more[] = {{60, 120}, {120, 120}, {180, 20}};
         PolyBezierTo(dc, more, 3);
       });
     }},
    {"paths filled, stroked, and both",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), CreateSolidBrush(RGB(0, 150, 150)), [&] {
         BeginPath(dc);
         MoveToEx(dc, 10, 10, nullptr);
         LineTo(dc, 90, 20);
         LineTo(dc, 50, 70);
         CloseFigure(dc);
         EndPath(dc);
         FillPath(dc);
         BeginPath(dc);
         MoveToEx(dc, 110, 10, nullptr);
         LineTo(dc, 190, 30);
         LineTo(dc, 140, 70);
         CloseFigure(dc);
         EndPath(dc);
         StrokePath(dc);
         BeginPath(dc);
         const POINT box[] = {{20, 90}, {180, 90}, {180, 140}, {20, 140}};
         Polygon(dc, box, 4);
         EndPath(dc);
         StrokeAndFillPath(dc);
       });
     }},
    {"clip rectangles, excluded rectangles and SaveDC levels",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 200)), CreateSolidBrush(RGB(200, 0, 0)), [&] {
         SaveDC(dc);
         IntersectClipRect(dc, 20, 20, 120, 100);
         ExcludeClipRect(dc, 50, 40, 70, 60);
         Rectangle(dc, 0, 0, 200, 150);
         RestoreDC(dc, -1);
         SaveDC(dc);
         IntersectClipRect(dc, 0, 0, 50, 50);
         IntersectClipRect(dc, 100, 100, 150, 150);  // nothing left to draw in
         Rectangle(dc, 0, 0, 200, 150);
         RestoreDC(dc, -1);
         const POINT line[] = {{0, 145}, {199, 105}};
         Polyline(dc, line, 2);
       });
     }},
    {"mix modes",
     [](HDC dc) {
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(255, 255, 0)), CreateSolidBrush(RGB(0, 200, 0)), [&] {
         Rectangle(dc, 10, 10, 120, 120);
         SetROP2(dc, R2_XORPEN);
         const POINT line[] = {{0, 60}, {199, 60}, {60, 0}, {60, 149}};
         Polyline(dc, line, 4);
         SetROP2(dc, R2_NOT);
         Rectangle(dc, 80, 80, 190, 140);
       });
     }},
    {"a quarter turn and a shrink of the world",
     [](HDC dc) {
       SetGraphicsMode(dc, GM_ADVANCED);
       const XFORM turn = {0, 1, -1, 0, 190, 10};
       SetWorldTransform(dc, &turn);
       WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), CreateSolidBrush(RGB(90, 90, 200)), [&] {
         const POINT shape[] = {{0, 0}, {120, 0}, {120, 60}, {60, 100}, {0, 60}};
         Polygon(dc, shape, 5);
         const XFORM half = {0.5f, 0, 0, 0.5f, 0, 0};
         ModifyWorldTransform(dc, &half, MWT_LEFTMULTIPLY);
         const POINT line[] = {{0, 300}, {280, 300}};
         Polyline(dc, line, 2);
       });
     }},
};

// Each family's metafile, converted and printed through the driver, prints
// the page the platform's own playing prints, pixel for pixel; each page is
// kept under the stem and the family's place in the table.
void ExpectEachPrintsWhatThePlatformPlays(PrintedMetafileInput& job, std::span<const Family> families,
                                          const std::string& stem) {
  int n = 0;
  for (const Family& family : families) {
    SCOPED_TRACE(family.name);
    const std::vector<uint8_t> bytes = RecordMetafile(family.draw);
    ASSERT_FALSE(bytes.empty());
    const std::string name = stem + std::to_string(n++);
    metafile_input::ConversionReport report;
    const PngPixels converted = job.Converted(bytes, name + "-converted", &report);
    const PngPixels played = job.Played(bytes, name + "-played");
    EXPECT_TRUE(report.Clean());
    EXPECT_TRUE(report.unconverted.empty());
    EXPECT_GT(played.width * played.height - PixelsOf(played, 0xFFFFFF), 0) << "the platform printed nothing";
    EXPECT_EQ(DifferingPixels(converted, played), 0) << PageRows(converted) << "\n" << PageRows(played);
  }
}

TEST_F(PrintedMetafileInput, FamiliesDrawnByTheSameRulesPrintWhatThePlatformPlays) {
  ExpectEachPrintsWhatThePlatformPlays(*this, kSameRules, "family");
}

// A 4 x 2 DIB of 24 bits, bottom-up, each pixel its own colour.
void DrawDib(HDC dc) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const uint8_t bits[] = {0,   0,   255, 0,   255, 0,   255, 0,   0,   0,   0,   0,  //
                          255, 255, 0,   255, 0,   255, 0,   255, 255, 128, 128, 128};
  StretchDIBits(dc, 20, 30, 80, 40, 0, 0, 4, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  StretchDIBits(dc, 120, 20, 40, 100, 1, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
}

// Text in a face of the platform's, at the default top alignment and at the
// baseline, with the advances the metafile DC records.
void DrawText(HDC dc) {
  LOGFONTW lf = {};
  lf.lfHeight = -24;
  std::memcpy(lf.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ kept = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 160));
  TextOutW(dc, 10, 10, u"Plot", 4);
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  TextOutW(dc, 10, 100, u"Wall", 4);
  SelectObject(dc, kept);
  DeleteObject(font);
}

// Families that the driver receives as they are drawn by the platform:
// bitmaps placed by StretchDIBits and text written by TextOutW.
const Family kRasterAndText[] = {
    {"device-independent bitmaps", DrawDib},
    {"text", DrawText},
};

TEST_F(PrintedMetafileInput, BitmapsAndTextPrintWhatThePlatformPlays) {
  ExpectEachPrintsWhatThePlatformPlays(*this, kRasterAndText, "raster");
}

// Ellipses reach the driver as chains of four Béziers, which the driver
// flattens, where the platform rasterizes the ellipse itself: the two
// outlines may part by a pixel or so, the cubic matching the quarter
// ellipse to within 0.03 % of its radius. So the pages must agree
// everywhere farther than 2 pixels from the ellipses' outlines, and
// agree on most pixels near them.
TEST_F(PrintedMetafileInput, EllipsesPrintWithinTwoPixelsOfTheirOutlines) {
  struct Oval {
    double left, top, right, bottom;  // as recorded: right and bottom included
  };
  const Oval ovals[] = {{10, 10, 89, 69}, {100, 20, 189, 139}, {20, 80, 69, 139}};
  const std::vector<uint8_t> bytes = RecordMetafile([](HDC dc) {
    WithPenAndBrush(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), CreateSolidBrush(RGB(0, 160, 0)), [&] {
      Ellipse(dc, 10, 10, 90, 70);
      Ellipse(dc, 100, 20, 190, 140);
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Ellipse(dc, 20, 80, 70, 140);
    });
  });
  ASSERT_FALSE(bytes.empty());
  metafile_input::ConversionReport report;
  const PngPixels converted = Converted(bytes, "ovals-converted", &report);
  const PngPixels played = Played(bytes, "ovals-played");
  EXPECT_TRUE(report.Clean());
  ASSERT_EQ(converted.width, played.width);
  ASSERT_EQ(converted.height, played.height);
  int far = 0, near = 0, outline = 0;
  for (int y = 0; y < played.height; ++y)
    for (int x = 0; x < played.width; ++x) {
      bool nearOutline = false;
      for (const Oval& o : ovals) {
        const double cx = (o.left + o.right) / 2, cy = (o.top + o.bottom) / 2;
        const double rx = (o.right - o.left) / 2, ry = (o.bottom - o.top) / 2;
        const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
        nearOutline |= std::fabs(d - 1) * std::min(rx, ry) <= 2;
      }
      const bool differs = converted.At(x, y) != played.At(x, y);
      outline += nearOutline;
      if (differs) (nearOutline ? near : far) += 1;
    }
  EXPECT_EQ(far, 0);
  EXPECT_LT(near, outline / 4) << PageRows(converted) << "\n" << PageRows(played);
}

}  // namespace
