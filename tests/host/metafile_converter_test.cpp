// The converter's calls on a device function table that writes down what
// it is given: the metafile's mapping and world transform reach the
// device as page pixels at the page's resolution, the object table and
// SaveDC levels give the pens the device receives, and damaged metafiles
// are reported by record type and offset with what came before still
// converted.
#include "host/metafile_input/metafile_converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device_function_table.h"
#include "pen_record.h"
#include "plot_device.h"
#include "recorded_metafile.h"

namespace {

using metafile_input::ConversionOptions;
using metafile_input::ConversionReport;
using metafile_input::ConvertMetafile;

// One device function call: its slot's name and its points or value.
struct Call {
  Call(std::string n = "", std::vector<POINT> p = {}, PenRecord r = {}, int v = 0)
      : name(std::move(n)), points(std::move(p)), pen(r), value(v) {}
  std::string name;
  std::vector<POINT> points;
  PenRecord pen;
  int value;
};

std::vector<Call>* g_calls = nullptr;

int Points(const char* name, const POINT* points, int count) {
  g_calls->push_back({name, std::vector<POINT>(points, points + count)});
  return 1;
}

DeviceFunctionTable TracingTable() {
  DeviceFunctionTable table = {};
  table.polyline = [](PlotDevice*, const POINT* p, int n) { return Points("Polyline", p, n); };
  table.polygon = [](PlotDevice*, const POINT* p, int n) { return Points("Polygon", p, n); };
  table.polyBezier = [](PlotDevice*, const POINT* p, int n) { return Points("PolyBezier", p, n); };
  table.beginPath = [](PlotDevice*) { return g_calls->push_back({"BeginPath"}), 1; };
  table.endPath = [](PlotDevice*) { return g_calls->push_back({"EndPath"}), 1; };
  table.fillPath = [](PlotDevice*) { return g_calls->push_back({"FillPath"}), 1; };
  table.setPen = [](PlotDevice*, const PenRecord* pen) {
    g_calls->push_back({"SetPen", {}, *pen});
    return 1;
  };
  table.setBrush = [](PlotDevice*, const LOGBRUSH* brush) {
    g_calls->push_back({"SetBrush", {}, {}, static_cast<int>(brush->lbColor)});
    return 1;
  };
  table.textOutW = [](PlotDevice*, const LOGFONTW* font, int x, int y, const WCHAR*, int count, const double*) {
    g_calls->push_back({"TextOutW", {{x, y}}, {}, font->lfHeight});
    (void)count;
    return 1;
  };
  return table;
}

class MetafileConversion : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &m_calls; }
  void TearDown() override { g_calls = nullptr; }

  ConversionReport Convert(const std::vector<uint8_t>& bytes, int dpi) {
    ConversionOptions options;
    options.dpi = dpi;
    return ConvertMetafile(bytes.data(), bytes.size(), &m_table, &m_device, options);
  }
  std::vector<Call> Named(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& c : m_calls)
      if (c.name == name) found.push_back(c);
    return found;
  }

  std::vector<Call> m_calls;
  DeviceFunctionTable m_table = TracingTable();
  PlotDevice m_device = {};
};

void ExpectPoints(const std::vector<POINT>& got, const std::vector<POINT>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << "point " << i;
    EXPECT_EQ(got[i].y, want[i].y) << "point " << i;
  }
}

// ---- Mapping ----------------------------------------------------------------

// MM_LOMETRIC: a unit is 0.1 mm and y grows upwards. On a page of 508 dpi
// (0.05 mm a pixel) a unit is two pixels: (100, -50) is (200, 100).
TEST_F(MetafileConversion, LowMetricUnitsBecomeTwoPixelsAt508Dpi) {
  const auto bytes = RecordMetafile([](HDC dc) {
    SetMapMode(dc, MM_LOMETRIC);
    const POINT line[] = {{0, 0}, {100, -50}, {300, -200}};
    Polyline(dc, line, 3);
  });
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(Convert(bytes, 508).Clean());
  const auto lines = Named("Polyline");
  ASSERT_EQ(lines.size(), 1u);
  ExpectPoints(lines[0].points, {{0, 0}, {200, 100}, {600, 400}});
}

// A world transform turning a quarter (x' = 100 - y, y' = x): (10, 20)
// lands on (80, 10) reference pixels, (160, 20) at 508 dpi; the window
// origin moved by (5, 0) first shifts x' by... nothing: the world comes
// before the page, so the origin moves the turned picture by -5 in x.
TEST_F(MetafileConversion, WorldRotationAndWindowOriginApplyInGdiOrder) {
  const auto bytes = RecordMetafile([](HDC dc) {
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM turn = {0, 1, -1, 0, 100, 0};
    SetWorldTransform(dc, &turn);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 30, 20);
    SetWindowOrgEx(dc, 5, 0, nullptr);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 10, 40);
  });
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(Convert(bytes, 508).Clean());
  const auto lines = Named("Polyline");
  ASSERT_EQ(lines.size(), 2u);
  ExpectPoints(lines[0].points, {{160, 20}, {160, 60}});
  ExpectPoints(lines[1].points, {{150, 20}, {110, 20}});
}

// MM_ANISOTROPIC with a window of 1000 x 1000 units on a viewport of
// 100 x -50 pixels: (500, 500) is (50, -25) from the viewport origin.
TEST_F(MetafileConversion, AnisotropicExtentsScaleEachAxis) {
  const auto bytes = RecordMetafile([](HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 100, -50, nullptr);
    SetViewportOrgEx(dc, 20, 100, nullptr);
    const POINT line[] = {{0, 0}, {500, 500}};
    Polyline(dc, line, 2);
  });
  ASSERT_FALSE(bytes.empty());
  Convert(bytes, 254);
  const auto lines = Named("Polyline");
  ASSERT_EQ(lines.size(), 1u);
  ExpectPoints(lines[0].points, {{20, 100}, {70, 75}});
}

// A pen 3 units wide in MM_LOMETRIC at 508 dpi is 6 pixels wide and
// geometric; a cosmetic pen stays one pixel; RestoreDC brings the wide pen
// back, and the device is handed a pen only when it changes.
TEST_F(MetafileConversion, PenWidthsFollowTheMappingAndRestoreDc) {
  const auto bytes = RecordMetafile([](HDC dc) {
    SetMapMode(dc, MM_LOMETRIC);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    HGDIOBJ kept = SelectObject(dc, wide);
    const POINT line[] = {{0, 0}, {100, -100}};
    Polyline(dc, line, 2);
    SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Polyline(dc, line, 2);
    RestoreDC(dc, -1);
    Polyline(dc, line, 2);
    Polyline(dc, line, 2);
    SelectObject(dc, kept);
    DeleteObject(wide);
  });
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(Convert(bytes, 508).Clean());
  const auto pens = Named("SetPen");
  ASSERT_EQ(pens.size(), 3u);
  EXPECT_EQ(pens[0].pen.elpWidth, 6u);
  EXPECT_EQ(pens[0].pen.elpPenStyle & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
  EXPECT_EQ(pens[0].pen.elpColor, RGB(200, 0, 0));
  EXPECT_EQ(pens[1].pen.elpWidth, 1u);
  EXPECT_EQ(pens[1].pen.elpColor, 0u);
  EXPECT_EQ(pens[2].pen.elpWidth, 6u);
  EXPECT_EQ(Named("Polyline").size(), 4u);
}

// An ellipse is a closed chain of four Béziers from its rightmost point:
// filled as a device path, then outlined. The box (10, 20)-(51, 41) is
// recorded without its right and bottom edges, x 10..50 and y 20..40.
TEST_F(MetafileConversion, EllipseBecomesAFilledAndOutlinedBezierChain) {
  const auto bytes = RecordMetafile([](HDC dc) { Ellipse(dc, 10, 20, 51, 41); });
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(Convert(bytes, 254).Clean());
  std::vector<std::string> order;
  for (const Call& c : m_calls)
    if (c.name != "SetPen" && c.name != "SetBrush") order.push_back(c.name);
  EXPECT_EQ(order, (std::vector<std::string>{"BeginPath", "PolyBezier", "EndPath", "FillPath", "PolyBezier"}));
  const auto curves = Named("PolyBezier");
  ASSERT_EQ(curves.size(), 2u);
  ASSERT_EQ(curves[0].points.size(), 13u);
  const std::vector<POINT> ends = {curves[0].points[0], curves[0].points[3], curves[0].points[6], curves[0].points[9]};
  ExpectPoints(ends, {{50, 30}, {30, 40}, {10, 30}, {30, 20}});
}

// Text in MM_LOMETRIC at 508 dpi: a font 40 units high is 80 pixels, and
// the reference point (100, -100) is (200, 200), moved down to the
// baseline for the default top alignment.
TEST_F(MetafileConversion, TextFontAndPositionFollowTheMapping) {
  const auto bytes = RecordMetafile([](HDC dc) {
    SetMapMode(dc, MM_LOMETRIC);
    LOGFONTW lf = {};
    lf.lfHeight = -40;
    std::memcpy(lf.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ kept = SelectObject(dc, font);
    SetTextAlign(dc, TA_BASELINE);
    TextOutW(dc, 100, -100, u"Ab", 2);
    SelectObject(dc, kept);
    DeleteObject(font);
  });
  ASSERT_FALSE(bytes.empty());
  Convert(bytes, 508);
  const auto texts = Named("TextOutW");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].value, -80);
  ExpectPoints(texts[0].points, {{200, 200}});
}

// ---- Damaged input ------------------------------------------------------------

// A picture of three polylines (records 1, 2 and 3 after the header).
std::vector<uint8_t> ThreeLines() {
  return RecordMetafile([](HDC dc) {
    for (int i = 0; i < 3; ++i) {
      const POINT line[] = {{0, 10 * i}, {50, 10 * i}};
      Polyline(dc, line, 2);
    }
  });
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, &bytes[at], 4);
  return v;
}
void SetWord(std::vector<uint8_t>& bytes, size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }

struct DamageCase {
  const char* name;
  // Damages the bytes; returns the offset of the damaged record.
  uint32_t (*damage)(std::vector<uint8_t>& bytes, const std::vector<RecordPlace>& places);
  size_t linesBefore;  // polylines converted before the damage
  size_t linesAfter;   // polylines converted in all
};

const DamageCase kDamageCases[] = {
    {"truncated inside the second line",
     [](std::vector<uint8_t>& b, const std::vector<RecordPlace>& p) {
       b.resize(p[2].offset + 12);
       return p[2].offset;
     },
     1, 1},
    {"size of the second line beyond the end",
     [](std::vector<uint8_t>& b, const std::vector<RecordPlace>& p) {
       SetWord(b, p[2].offset + 4, 0x7FFFFFF0);
       return p[2].offset;
     },
     1, 1},
    {"size of the second line not a multiple of 4",
     [](std::vector<uint8_t>& b, const std::vector<RecordPlace>& p) {
       SetWord(b, p[2].offset + 4, Word(b, p[2].offset + 4) + 2);
       return p[2].offset;
     },
     1, 1},
    {"point count of the second line beyond its record",
     [](std::vector<uint8_t>& b, const std::vector<RecordPlace>& p) {
       SetWord(b, p[2].offset + 24, 0x40000000);
       return p[2].offset;
     },
     1, 2},
};

TEST_F(MetafileConversion, DamagedRecordsAreNamedByTypeAndOffset) {
  const std::vector<uint8_t> clean = ThreeLines();
  ASSERT_FALSE(clean.empty());
  const auto places = RecordPlaces(clean);
  ASSERT_GE(places.size(), 5u);
  const uint32_t line = places[2].type;  // the 32-bit or 16-bit form, as the recording DC chose
  ASSERT_TRUE(line == EMR_POLYLINE || line == EMR_POLYLINE16);
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    m_calls.clear();
    std::vector<uint8_t> bytes = clean;
    const uint32_t offset = c.damage(bytes, places);
    const ConversionReport report = Convert(bytes, 254);
    EXPECT_FALSE(report.Clean());
    bool named = false;
    for (const auto& d : report.damaged) named |= d.offset == offset && d.type == line;
    EXPECT_TRUE(named);
    EXPECT_EQ(Named("Polyline").size(), c.linesAfter);
    ASSERT_GE(Named("Polyline").size(), c.linesBefore);
    ExpectPoints(Named("Polyline")[0].points, {{0, 0}, {50, 0}});
  }
}

TEST_F(MetafileConversion, NoMetafileAtAllIsReportedAndNothingDrawn) {
  std::vector<uint8_t> bytes = ThreeLines();
  ASSERT_FALSE(bytes.empty());
  std::vector<uint8_t> signature = bytes;
  SetWord(signature, 40, 0x12345678);
  std::vector<uint8_t> header = bytes;
  SetWord(header, 4, 0xFFFFFFF0);
  std::vector<uint8_t> tiny(bytes.begin(), bytes.begin() + 40);
  for (const std::vector<uint8_t>* b : {&signature, &header, &tiny}) {
    m_calls.clear();
    const ConversionReport report = Convert(*b, 254);
    ASSERT_EQ(report.damaged.size(), 1u);
    EXPECT_EQ(report.damaged[0].offset, 0u);
    EXPECT_TRUE(m_calls.empty());
  }
}

// A header claiming a reference device of 2^31 - 1 millimetres: the fixed
// mapping modes' extents stay in range and the line is still converted.
TEST_F(MetafileConversion, AnAbsurdReferenceDeviceStillConverts) {
  std::vector<uint8_t> bytes = RecordMetafile([](HDC dc) {
    SetMapMode(dc, MM_HIMETRIC);
    const POINT line[] = {{0, 0}, {1000, -1000}};
    Polyline(dc, line, 2);
  });
  ASSERT_FALSE(bytes.empty());
  SetWord(bytes, 80, 0x7FFFFFFF);  // szlMillimeters
  SetWord(bytes, 84, 0x7FFFFFFF);
  EXPECT_TRUE(Convert(bytes, 254).Clean());
  EXPECT_EQ(Named("Polyline").size(), 1u);
}

TEST_F(MetafileConversion, UnconvertedRecordsAreCountedByType) {
  const auto bytes = RecordMetafile([](HDC dc) {
    SetPixelV(dc, 1, 1, RGB(1, 2, 3));
    SetPixelV(dc, 2, 1, RGB(1, 2, 3));
    const POINT line[] = {{0, 0}, {5, 5}};
    Polyline(dc, line, 2);
  });
  ASSERT_FALSE(bytes.empty());
  const ConversionReport report = Convert(bytes, 254);
  EXPECT_TRUE(report.Clean());
  ASSERT_EQ(report.unconverted.count(EMR_SETPIXELV), 1u);
  EXPECT_EQ(report.unconverted.at(EMR_SETPIXELV), 2);
  EXPECT_EQ(report.Warnings(), std::vector<std::string>{"2 records of type 15 not converted"});
}

}  // namespace
