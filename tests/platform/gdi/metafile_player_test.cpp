// Playing enhanced metafiles: drawings recorded on a metafile DC play back
// to the pixels the same calls draw directly; the frame is mapped onto the
// destination rectangle; the DC is left as it was found; and hand-made
// bad records are passed over while the rest of the metafile plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gdi_trace.h"
#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// The picture's frame: 96 x 54 pixels of the 1920 x 1080 display of
// 508 x 286 mm a metafile DC made without a reference DC records for, in
// 0.01 mm (96 * 50800 / 1920 and 54 * 28600 / 1080, both exact).
constexpr RECT kFrame = {0, 0, 2540, 1430};
constexpr int kWidth = 96, kHeight = 54;

using Drawing = std::function<void(HDC)>;

HENHMETAFILE Record(const Drawing& draw) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  draw(dc);
  return CloseEnhMetaFile(dc);
}

struct Scene {
  const char* name;
  Drawing draw;
};

void WithPen(HDC dc, HPEN pen, const Drawing& draw) {
  HGDIOBJ old = SelectObject(dc, pen);
  draw(dc);
  SelectObject(dc, old);
  DeleteObject(pen);
}

std::vector<Scene> Scenes() {
  return {
      {"lines and polylines, 16- and 32-bit points",
       [](HDC dc) {
         MoveToEx(dc, 3, 4, nullptr);
         LineTo(dc, 40, 20);
         const POINT line[] = {{5, 50}, {20, 30}, {35, 48}, {50, 31}};
         Polyline(dc, line, 4);
         const POINT far[] = {{60, 5}, {90, 10}, {70000, 12}};  // beyond 16 bits: the 32-bit form
         Polyline(dc, far, 3);
         const POINT to[] = {{80, 40}, {60, 50}};
         PolylineTo(dc, to, 2);
         const POINT groups[] = {{2, 2}, {12, 2}, {12, 12}, {50, 2}, {60, 10}};
         const DWORD counts[] = {3, 2};
         PolyPolyline(dc, groups, counts, 2);
       }},
      {"Béziers",
       [](HDC dc) {
         const POINT curve[] = {{4, 50}, {20, 0}, {40, 60}, {60, 10}};
         PolyBezier(dc, curve, 4);
         MoveToEx(dc, 60, 10, nullptr);
         const POINT more[] = {{70, 50}, {80, 0}, {92, 40}};
         PolyBezierTo(dc, more, 3);
       }},
      {"pens, brushes, stock objects and deletion",
       [](HDC dc) {
         WithPen(dc, CreatePen(PS_DASH, 1, RGB(200, 0, 0)), [](HDC d) {
           MoveToEx(d, 2, 3, nullptr);
           LineTo(d, 90, 3);
         });
         LOGBRUSH solid = {BS_SOLID, RGB(0, 0, 200), 0};
         WithPen(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &solid, 0, nullptr),
                 [](HDC d) {
                   const POINT v[] = {{10, 40}, {30, 12}, {50, 40}};
                   Polyline(d, v, 3);
                 });
         HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0));
         HGDIOBJ old = SelectObject(dc, hatch);
         Rectangle(dc, 55, 10, 90, 45);
         SelectObject(dc, GetStockObject(GRAY_BRUSH));
         SelectObject(dc, GetStockObject(NULL_PEN));
         Ellipse(dc, 60, 30, 80, 52);
         SelectObject(dc, old);
         SelectObject(dc, GetStockObject(BLACK_PEN));
         DeleteObject(hatch);
         HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
         old = SelectObject(dc, red);
         Rectangle(dc, 2, 44, 20, 52);
         SelectObject(dc, old);
         DeleteObject(red);
         LOGFONTW face = {};
         face.lfHeight = -12;
         HFONT font = CreateFontIndirectW(&face);
         old = SelectObject(dc, font);
         Rectangle(dc, 24, 44, 40, 52);
         SelectObject(dc, old);
         DeleteObject(font);
       }},
      {"shapes and pixels",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
         Rectangle(dc, 2, 2, 20, 16);
         RoundRect(dc, 24, 2, 46, 18, 8, 6);
         Ellipse(dc, 50, 2, 70, 20);
         Arc(dc, 72, 2, 94, 24, 94, 12, 72, 12);
         Chord(dc, 2, 24, 24, 46, 24, 30, 2, 30);
         Pie(dc, 28, 24, 50, 46, 50, 35, 39, 24);
         MoveToEx(dc, 52, 50, nullptr);
         ArcTo(dc, 54, 26, 76, 48, 76, 37, 54, 37);
         LineTo(dc, 90, 50);
         const POINT star[] = {{80, 28}, {92, 52}, {70, 36}, {92, 36}, {70, 52}};
         SetPolyFillMode(dc, WINDING);
         Polygon(dc, star, 5);
         const POINT two[] = {{2, 48}, {10, 48}, {6, 53}, {12, 48}, {20, 48}, {16, 53}};
         const INT counts[] = {3, 3};
         PolyPolygon(dc, two, counts, 2);
         SetPixelV(dc, 1, 1, RGB(0, 0, 255));
         SetPixelV(dc, 94, 52, RGB(255, 0, 255));
         PatBlt(dc, 40, 48, 8, 4, DSTINVERT);
       }},
      {"modes and colours",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         Rectangle(dc, 0, 0, 48, 54);
         SetROP2(dc, R2_XORPEN);
         WithPen(dc, CreatePen(PS_SOLID, 3, RGB(255, 255, 0)), [](HDC d) {
           MoveToEx(d, 2, 27, nullptr);
           LineTo(d, 94, 27);
         });
         SetROP2(dc, R2_COPYPEN);
         SetBkColor(dc, RGB(0, 200, 200));
         SetBkMode(dc, OPAQUE);
         WithPen(dc, CreatePen(PS_DOT, 1, RGB(200, 0, 0)), [](HDC d) {
           MoveToEx(d, 50, 10, nullptr);
           LineTo(d, 94, 10);
         });
         SetBkMode(dc, TRANSPARENT);
         WithPen(dc, CreatePen(PS_DOT, 1, RGB(200, 0, 0)), [](HDC d) {
           MoveToEx(d, 50, 14, nullptr);
           LineTo(d, 94, 14);
         });
         SetArcDirection(dc, AD_CLOCKWISE);
         Arc(dc, 52, 20, 92, 52, 92, 36, 52, 36);
         SetTextColor(dc, RGB(1, 2, 3));
         SetTextAlign(dc, TA_BASELINE);
         SetStretchBltMode(dc, COLORONCOLOR);
         SetMiterLimit(dc, 3.0f, nullptr);
       }},
      {"mapping modes, origins, extents and SaveDC",
       [](HDC dc) {
         SaveDC(dc);
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 100, 100, nullptr);
         SetViewportExtEx(dc, 48, -27, nullptr);
         SetWindowOrgEx(dc, -10, -5, nullptr);
         SetViewportOrgEx(dc, 0, 50, nullptr);
         Rectangle(dc, 0, 0, 60, 40);
         OffsetViewportOrgEx(dc, 40, 0, nullptr);
         Ellipse(dc, 0, 0, 60, 40);
         RestoreDC(dc, -1);
         SaveDC(dc);
         SetMapMode(dc, MM_LOMETRIC);
         SetViewportOrgEx(dc, 0, 54, nullptr);
         Rectangle(dc, 10, 10, 80, 60);
         RestoreDC(dc, -1);
         SetMapMode(dc, MM_ISOTROPIC);
         SetWindowExtEx(dc, 20, 20, nullptr);
         SetViewportExtEx(dc, 30, 20, nullptr);
         Rectangle(dc, 40, 0, 60, 4);
       }},
      {"world transforms",
       [](HDC dc) {
         SaveDC(dc);
         SetGraphicsMode(dc, GM_ADVANCED);
         const XFORM rotate = {0.8f, 0.6f, -0.6f, 0.8f, 40, 4};
         SetWorldTransform(dc, &rotate);
         Rectangle(dc, 0, 0, 30, 20);
         const XFORM shift = {1, 0, 0, 1, 5, 10};
         ModifyWorldTransform(dc, &shift, MWT_LEFTMULTIPLY);
         Ellipse(dc, 0, 0, 20, 12);
         ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
         Rectangle(dc, 70, 30, 90, 50);
         RestoreDC(dc, -1);
         Rectangle(dc, 2, 40, 20, 52);
       }},
      {"paths",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(GRAY_BRUSH));
         BeginPath(dc);
         MoveToEx(dc, 4, 4, nullptr);
         LineTo(dc, 40, 8);
         LineTo(dc, 20, 30);
         CloseFigure(dc);
         EndPath(dc);
         StrokeAndFillPath(dc);
         BeginPath(dc);
         Ellipse(dc, 44, 2, 70, 28);
         EndPath(dc);
         FillPath(dc);
         BeginPath(dc);
         const POINT curve[] = {{72, 4}, {90, 4}, {72, 28}, {92, 28}};
         PolyBezier(dc, curve, 4);
         EndPath(dc);
         FlattenPath(dc);
         StrokePath(dc);
         BeginPath(dc);
         Rectangle(dc, 0, 0, 96, 54);
         AbortPath(dc);
         BeginPath(dc);
         Ellipse(dc, 10, 30, 50, 54);
         EndPath(dc);
         SelectClipPath(dc, RGN_COPY);
         SelectObject(dc, GetStockObject(BLACK_BRUSH));
         Rectangle(dc, 0, 40, 96, 54);
       }},
      {"clip rectangles, offsets and regions",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
         SaveDC(dc);
         IntersectClipRect(dc, 4, 4, 40, 30);
         ExcludeClipRect(dc, 10, 10, 20, 20);
         OffsetClipRgn(dc, 3, 2);
         Rectangle(dc, 0, 0, 96, 54);
         RestoreDC(dc, -1);
         const POINT corners[] = {{50, 4}, {90, 10}, {80, 40}, {56, 34}};
         HRGN a = CreatePolygonRgn(corners, 4, ALTERNATE);
         HRGN b = CreateRectRgn(44, 30, 70, 52);
         SelectClipRgn(dc, a);
         ExtSelectClipRgn(dc, b, RGN_XOR);
         Rectangle(dc, 40, 0, 96, 54);
         SelectClipRgn(dc, nullptr);
         Rectangle(dc, 2, 40, 12, 50);
         DeleteObject(a);
         DeleteObject(b);
       }},
  };
}

TEST(MetafilePlaying, RecordedDrawingsPlayBackToTheSamePixels) {
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(scene.name);
    TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
    scene.draw(direct.dc());
    HENHMETAFILE metafile = Record(scene.draw);
    ASSERT_NE(metafile, nullptr);
    const RECT rect = {0, 0, kWidth, kHeight};
    EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &rect));
    EXPECT_EQ(Differences(direct, played), "");
    EXPECT_GT(InkedPixels(played), 0);
    DeleteEnhMetaFile(metafile);
  }
}

// A filled polygon with no pen paints the pixels whose centres lie inside
// it: [2, 12) x [2, 8) here, 10 x 6 pixels.
void FilledBlock(HDC dc) {
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const POINT box[] = {{2, 2}, {12, 2}, {12, 8}, {2, 8}};
  Polygon(dc, box, 4);
}

// The pixels of [left, right) x [top, bottom) as rows.
std::vector<std::string> Block(int width, int height, int left, int top, int right, int bottom) {
  std::vector<std::string> rows(height, std::string(width, '.'));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) rows[y][x] = '#';
  return rows;
}

// A shape's record holds its box right and bottom included, in whole
// logical units. Where a logical unit is more than a device pixel, the
// right and bottom edges a GM_COMPATIBLE call leaves out cannot be stored:
// the box keeps the nearest whole unit, and the played shape takes in one
// device pixel more than the call drew.
TEST(MetafilePlaying, ABoxScaledUpPlaysToItsNearestWholeUnit) {
  auto draw = [](HDC dc) {
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, 30, 20, nullptr);  // 2 pixels a unit on both axes
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, 5, 4, 15, 10);  // device 10..30 x 8..20; drawn without the pen it fills 10..28 x 8..18
  };
  TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
  draw(direct.dc());
  EXPECT_EQ(Picture(direct.Rows()), Picture(Block(kWidth, kHeight, 10, 8, 29, 19)));
  HENHMETAFILE metafile = Record(draw);
  ASSERT_NE(metafile, nullptr);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &rect));
  // The last pixel drawn, 29 and 19, is 14.5 and 9.5 units: kept as 15 and
  // 10, whose pixels 30 and 20 the played box takes in (without a pen a
  // GM_ADVANCED box fills its right and bottom edges short by one: 10..29 x
  // 8..19).
  EXPECT_EQ(Picture(played.Rows()), Picture(Block(kWidth, kHeight, 10, 8, 30, 20)));
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, TheFrameIsMappedOntoTheRectangle) {
  HENHMETAFILE metafile = Record(FilledBlock);
  struct Case {
    const char* what;
    RECT rect;
    RECT expected;  // the pixels painted, right and bottom left out
  } cases[] = {
      {"as recorded", {0, 0, 96, 54}, {2, 2, 12, 8}},   {"twice as large", {0, 0, 192, 108}, {4, 4, 24, 16}},
      {"moved", {10, 20, 106, 74}, {12, 22, 22, 28}},   {"mirrored left to right", {96, 0, 0, 54}, {84, 2, 94, 8}},
      {"upside down", {0, 54, 96, 0}, {2, 46, 12, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSurface s(200, 110);
    EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &c.rect));
    EXPECT_EQ(Picture(s.Rows()),
              Picture(Block(200, 110, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom)));
  }
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, TheRectangleIsInTheDcsLogicalUnits) {
  HENHMETAFILE metafile = Record(FilledBlock);
  TestSurface s(200, 110);
  SetMapMode(s.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(s.dc(), 1, 1, nullptr);
  SetViewportExtEx(s.dc(), 2, 2, nullptr);
  SetViewportOrgEx(s.dc(), 6, 4, nullptr);
  const RECT rect = {0, 0, 96, 54};  // 192 x 108 pixels from (6, 4)
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  EXPECT_EQ(Picture(s.Rows()), Picture(Block(200, 110, 10, 8, 30, 20)));
  DeleteEnhMetaFile(metafile);
}

// A metafile that changes everything it can and leaves its own saves,
// path and objects behind.
void Unruly(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 3, 5, nullptr);
  SetViewportExtEx(dc, 7, 9, nullptr);
  SetWindowOrgEx(dc, 11, 13, nullptr);
  SaveDC(dc);
  SetGraphicsMode(dc, GM_ADVANCED);
  const XFORM skew = {1, 0.5f, 0, 1, 3, 4};
  SetWorldTransform(dc, &skew);
  SaveDC(dc);
  SelectObject(dc, CreatePen(PS_SOLID, 2, RGB(9, 9, 9)));
  SelectObject(dc, CreateSolidBrush(RGB(8, 8, 8)));
  SetROP2(dc, R2_NOT);
  SetBkColor(dc, RGB(1, 1, 1));
  SetBkMode(dc, TRANSPARENT);
  SetPolyFillMode(dc, WINDING);
  SetArcDirection(dc, AD_CLOCKWISE);
  SetTextColor(dc, RGB(2, 2, 2));
  MoveToEx(dc, 30, 30, nullptr);
  SelectClipRgn(dc, nullptr);
  IntersectClipRect(dc, 0, 0, 5, 5);
  BeginPath(dc);
  LineTo(dc, 40, 40);
}

TEST(MetafilePlaying, TheDcIsLeftAsItWasFound) {
  HENHMETAFILE metafile = Record(Unruly);
  ASSERT_NE(metafile, nullptr);
  TestSurface s(64, 64);
  HDC dc = s.dc();
  SetGraphicsMode(dc, GM_ADVANCED);
  const XFORM world = {2, 0, 0, 1, 5, 0};
  SetWorldTransform(dc, &world);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 2, 2, nullptr);
  SetViewportExtEx(dc, 3, 3, nullptr);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(10, 20, 30));
  HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SetROP2(dc, R2_MASKPEN);
  SetBkColor(dc, RGB(70, 80, 90));
  MoveToEx(dc, 7, 8, nullptr);
  IntersectClipRect(dc, 1, 2, 20, 30);
  const int level = SaveDC(dc);
  RestoreDC(dc, -1);

  const RECT rect = {0, 0, 40, 30};
  PlayEnhMetaFile(dc, metafile, &rect);

  XFORM after;
  ASSERT_TRUE(GetWorldTransform(dc, &after));
  EXPECT_EQ(after.eM11, 2);
  EXPECT_EQ(after.eDx, 5);
  EXPECT_EQ(GetGraphicsMode(dc), GM_ADVANCED);
  EXPECT_EQ(GetMapMode(dc), MM_ANISOTROPIC);
  SIZE window, viewport;
  POINT origin, position;
  GetWindowExtEx(dc, &window);
  GetViewportExtEx(dc, &viewport);
  GetWindowOrgEx(dc, &origin);
  GetCurrentPositionEx(dc, &position);
  EXPECT_EQ(window.cx, 2);
  EXPECT_EQ(viewport.cx, 3);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(position.x, 7);
  EXPECT_EQ(position.y, 8);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetROP2(dc), R2_MASKPEN);
  EXPECT_EQ(GetBkColor(dc), RGB(70, 80, 90));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
  RECT clip;
  EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
  EXPECT_EQ(clip.left, 1);
  EXPECT_EQ(clip.bottom, 30);
  EXPECT_EQ(SaveDC(dc), level);  // the metafile's own saves are gone
  RestoreDC(dc, -1);
  EXPECT_FALSE(EndPath(dc));  // no path is open
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  DeleteEnhMetaFile(metafile);
}

// The object table at the last record, and how many records the callback
// could not play.
struct Enumeration {
  std::vector<HGDIOBJ> tableAtEnd;
  int passedOver = 0;
  int records = 0;
};

int CALLBACK PlayAndWatch(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM data) {
  Enumeration& e = *reinterpret_cast<Enumeration*>(data);
  ++e.records;
  if (!PlayEnhMetaFileRecord(dc, table, record, objects)) ++e.passedOver;
  if (record->iType == EMR_EOF) e.tableAtEnd.assign(table->objectHandle, table->objectHandle + objects);
  return 1;
}

TEST(MetafilePlaying, ObjectsTheRecordsLeaveAreDeletedAtTheEnd) {
  HENHMETAFILE metafile = Record(Unruly);
  TestSurface s(64, 64);
  Enumeration e;
  const RECT rect = {0, 0, 40, 30};
  EXPECT_TRUE(EnumEnhMetaFile(s.dc(), metafile, PlayAndWatch, &e, &rect));
  ASSERT_EQ(e.tableAtEnd.size(), 3u);  // the metafile, the pen, the brush
  EXPECT_EQ(e.tableAtEnd[0], metafile);
  EXPECT_EQ(GetObjectType(e.tableAtEnd[1]), 0u);  // deleted: no type
  EXPECT_EQ(GetObjectType(e.tableAtEnd[2]), 0u);
  EXPECT_EQ(e.passedOver, 0);
  EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, AClipRecordNeverWidensTheDcsClip) {
  HENHMETAFILE metafile = Record([](HDC dc) {
    SelectClipRgn(dc, nullptr);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 96, 54, PATCOPY);
  });
  TestSurface s(20, 12);
  IntersectClipRect(s.dc(), 2, 3, 8, 6);
  const RECT rect = {0, 0, 96, 54};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  EXPECT_EQ(Picture(s.Rows()), Picture(Block(20, 12, 2, 3, 8, 6)));
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, ThePlayingIsTracedAsOneCall) {
  HENHMETAFILE metafile = Record(FilledBlock);
  TestSurface s(kWidth, kHeight);
  gditrace::Enable(s.dc(), true);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  const std::vector<std::string> lines = gditrace::Calls(s.dc());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("PlayEnhMetaFile(", 0), 0u) << lines[0];
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, AMetafileDcRefusesAPlaying) {
  HENHMETAFILE metafile = Record(FilledBlock);
  HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const RECT rect = {0, 0, kWidth, kHeight};
  SetLastError(0);
  EXPECT_FALSE(PlayEnhMetaFile(recording, metafile, &rect));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  DeleteEnhMetaFile(CloseEnhMetaFile(recording));
  DeleteEnhMetaFile(metafile);
}

// ---- Hand-made records ------------------------------------------------------

MetafileBytes Rec(uint32_t type, uint32_t size) { return std::move(MetafileBytes().Dword(type).Dword(size)); }

// A metafile of `records` between its header (frame kFrame, nHandles
// `handles`) and EMR_EOF.
std::vector<uint8_t> Metafile(const std::vector<MetafileBytes>& records, uint16_t handles) {
  MetafileBytes body;
  for (const MetafileBytes& r : records) body.Append(r.bytes());
  MetafileBytes b;
  b.Dword(EMR_HEADER).Dword(108).Rect(0, 0, kWidth - 1, kHeight - 1).Rect(0, 0, 2540, 1430);
  b.Dword(ENHMETA_SIGNATURE).Dword(0x00010000);
  HeaderTail(b, static_cast<uint32_t>(108 + body.size() + 20), static_cast<uint32_t>(records.size() + 2));
  std::vector<uint8_t> bytes = b.bytes();
  bytes[56] = static_cast<uint8_t>(handles);  // nHandles
  bytes[57] = static_cast<uint8_t>(handles >> 8);
  bytes.insert(bytes.end(), body.bytes().begin(), body.bytes().end());
  MetafileBytes eof;
  EofRecord(eof);
  bytes.insert(bytes.end(), eof.bytes().begin(), eof.bytes().end());
  return bytes;
}

MetafileBytes RedPixel() { return std::move(Rec(EMR_SETPIXELV, 20).Pair(5, 6).Dword(RGB(255, 0, 0))); }

TEST(MetafilePlaying, BadRecordsArePassedOverAndTheRestPlays) {
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
  };
  std::vector<Case> cases;
  cases.push_back({"a line with no point", {Rec(EMR_LINETO, 8)}});
  cases.push_back({"a polyline too short for its fixed part", {Rec(EMR_POLYLINE, 24).Rect(0, 0, 9, 9)}});
  cases.push_back(
      {"a polyline count that wraps 32 bits", {Rec(EMR_POLYLINE, 36).Rect(0, 0, 9, 9).Dword(0x20000000).Pair(1, 1)}});
  cases.push_back({"a 16-bit polygon count past the record",
                   {Rec(EMR_POLYGON16, 36).Rect(0, 0, 9, 9).Dword(3).Short(1).Short(1).Short(4).Short(4)}});
  cases.push_back(
      {"poly-polygon groups that wrap",
       {Rec(EMR_POLYPOLYGON, 56).Rect(0, 0, 9, 9).Dword(0x40000001).Dword(2).Dword(1).Dword(1).Pair(0, 0).Pair(3, 3)}});
  cases.push_back({"poly-polyline counts that do not add up",
                   {Rec(EMR_POLYPOLYLINE, 64)
                        .Rect(0, 0, 9, 9)
                        .Dword(2)
                        .Dword(3)
                        .Dword(0xFFFFFFFF)
                        .Dword(4)
                        .Pair(0, 0)
                        .Pair(3, 3)
                        .Pair(6, 6)}});
  cases.push_back({"a rectangle without its bottom", {Rec(EMR_RECTANGLE, 20).Pair(1, 1).Long(9)}});
  cases.push_back({"an arc cut short", {Rec(EMR_ARC, 32).Rect(0, 0, 9, 9).Pair(0, 0)}});
  cases.push_back(
      {"a pen at an index outside the table", {Rec(EMR_CREATEPEN, 28).Dword(5).Dword(0).Pair(1, 0).Dword(0)}});
  cases.push_back({"a pen at the reserved index 0", {Rec(EMR_CREATEPEN, 28).Dword(0).Dword(0).Pair(1, 0).Dword(0)}});
  cases.push_back({"a brush naming a pattern by a handle",
                   {Rec(EMR_CREATEBRUSHINDIRECT, 24).Dword(1).Dword(BS_PATTERN).Dword(0).Dword(0xDEADBEEF),
                    Rec(EMR_SELECTOBJECT, 12).Dword(1)}});
  cases.push_back({"an extended pen whose style entries overflow",
                   {Rec(EMR_EXTCREATEPEN, 56)
                        .Dword(1)
                        .Dword(0)
                        .Dword(0)
                        .Dword(0)
                        .Dword(0)
                        .Dword(PS_USERSTYLE | PS_GEOMETRIC)
                        .Dword(1)
                        .Dword(BS_SOLID)
                        .Dword(0)
                        .Dword(0)
                        .Dword(0x40000001)
                        .Dword(1)}});
  cases.push_back(
      {"a font record without its whole LOGFONTW", {Rec(EMR_EXTCREATEFONTINDIRECTW, 100).Dword(1).Zeros(88)}});
  cases.push_back({"selecting an index outside the table", {Rec(EMR_SELECTOBJECT, 12).Dword(7)}});
  cases.push_back({"selecting a free index", {Rec(EMR_SELECTOBJECT, 12).Dword(1)}});
  cases.push_back({"selecting a stock object that is none", {Rec(EMR_SELECTOBJECT, 12).Dword(0x80000000u | 999)}});
  cases.push_back({"deleting index 0", {Rec(EMR_DELETEOBJECT, 12).Dword(0)}});
  cases.push_back({"deleting outside the table", {Rec(EMR_DELETEOBJECT, 12).Dword(0xFFFFFFFF)}});
  cases.push_back({"restoring a save the metafile never made", {Rec(EMR_RESTOREDC, 12).Long(-1)}});
  cases.push_back({"restoring more saves than it made", {Rec(EMR_SAVEDC, 8), Rec(EMR_RESTOREDC, 12).Long(-2)}});
  cases.push_back({"restoring to an absolute level", {Rec(EMR_SAVEDC, 8), Rec(EMR_RESTOREDC, 12).Long(1)}});
  cases.push_back({"restoring INT_MIN levels", {Rec(EMR_RESTOREDC, 12).Long(INT32_MIN)}});
  cases.push_back({"region data longer than the record", {Rec(EMR_EXTSELECTCLIPRGN, 16).Dword(64).Dword(RGN_COPY)}});
  cases.push_back({"a region header claiming more rectangles than it holds",
                   {Rec(EMR_EXTSELECTCLIPRGN, 64)
                        .Dword(48)
                        .Dword(RGN_COPY)
                        .Dword(32)
                        .Dword(RDH_RECTANGLES)
                        .Dword(0x10000001)
                        .Dword(16)
                        .Rect(0, 0, 4, 4)
                        .Rect(0, 0, 4, 4)}});
  cases.push_back({"a region header larger than the region data",
                   {Rec(EMR_EXTSELECTCLIPRGN, 48)
                        .Dword(32)
                        .Dword(RGN_COPY)
                        .Dword(0xFFFFFFF0)
                        .Dword(RDH_RECTANGLES)
                        .Dword(0)
                        .Dword(0)
                        .Rect(0, 0, 4, 4)}});
  cases.push_back(
      {"no region with a mode other than RGN_COPY", {Rec(EMR_EXTSELECTCLIPRGN, 16).Dword(0).Dword(RGN_AND)}});
  cases.push_back({"a world transform cut short", {Rec(EMR_MODIFYWORLDTRANSFORM, 32).Float(1).Zeros(20)}});
  cases.push_back({"a map mode that is none", {Rec(EMR_SETMAPMODE, 12).Dword(99)}});
  cases.push_back({"a pattern blit needing a source",
                   {Rec(EMR_BITBLT, 100).Rect(0, 0, 9, 9).Rect(0, 0, 9, 9).Dword(SRCCOPY).Zeros(100 - 44)}});
  cases.push_back({"a layout our DCs do not draw in (LAYOUT_RTL)", {Rec(EMR_SETLAYOUT, 12).Dword(1)}});
  cases.push_back({"a geometric pen of a negative width",
                   {Rec(EMR_CREATEPEN, 28).Dword(1).Dword(PS_GEOMETRIC | PS_ENDCAP_FLAT).Pair(-5, 0).Dword(0)}});

  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<MetafileBytes> records = std::move(c.records);
    records.push_back(RedPixel());
    const std::vector<uint8_t> bytes = Metafile(records, 2);
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    const RECT rect = {0, 0, kWidth, kHeight};
    SetLastError(0);
    EXPECT_FALSE(PlayEnhMetaFile(s.dc(), metafile, &rect));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(s.At(5, 6), RGB(255, 0, 0));  // the record after the bad one played
    EXPECT_EQ(InkedPixels(s), 1);
    DeleteEnhMetaFile(metafile);
  }
}

// Records play in GM_ADVANCED from the first, where a rectangle takes in
// its box's right and bottom edges; the DC keeps its own mode.
TEST(MetafilePlaying, RecordsPlayInTheAdvancedModeAndTheDcKeepsItsOwn) {
  const std::vector<uint8_t> bytes = Metafile(
      {Rec(EMR_SELECTOBJECT, 12).Dword(0x80000000u | NULL_BRUSH), Rec(EMR_RECTANGLE, 24).Rect(2, 2, 12, 8)}, 1);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(16, 12);
  ASSERT_EQ(GetGraphicsMode(s.dc()), GM_COMPATIBLE);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  std::vector<std::string> outline = Block(16, 12, 2, 2, 13, 9);
  for (int y = 3; y < 8; ++y)
    for (int x = 3; x < 12; ++x) outline[y][x] = '.';
  EXPECT_EQ(Picture(s.Rows()), Picture(outline));
  EXPECT_EQ(GetGraphicsMode(s.dc()), GM_COMPATIBLE);
  DeleteEnhMetaFile(metafile);
}

// An EMR_CREATEPEN whose style holds a pen type, an end cap or a user style
// makes the pen ExtCreatePen makes of it, with a solid brush of its colour:
// a geometric flat-capped pen 5 wide ends where its line does; a cosmetic
// user style, whose dashes the record does not hold, draws solid.
TEST(MetafilePlaying, CreatePenRecordsWithExtendedStylesMakeExtendedPens) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  const std::vector<uint8_t> bytes = Metafile(
      {Rec(EMR_CREATEPEN, 28).Dword(1).Dword(PS_GEOMETRIC | PS_ENDCAP_FLAT).Pair(5, 0).Dword(red),
       Rec(EMR_SELECTOBJECT, 12).Dword(1), Rec(EMR_MOVETOEX, 16).Pair(10, 10), Rec(EMR_LINETO, 16).Pair(30, 10),
       Rec(EMR_CREATEPEN, 28).Dword(2).Dword(PS_USERSTYLE).Pair(1, 0).Dword(blue), Rec(EMR_SELECTOBJECT, 12).Dword(2),
       Rec(EMR_MOVETOEX, 16).Pair(10, 20), Rec(EMR_LINETO, 16).Pair(30, 20)},
      3);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(kWidth, kHeight);
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  for (int y = 9; y <= 11; ++y) {
    EXPECT_EQ(s.At(10, y), red) << y;
    EXPECT_EQ(s.At(29, y), red) << y;
    EXPECT_EQ(s.At(8, y), RGB(255, 255, 255)) << y;  // a round or square cap would reach past the ends
    EXPECT_EQ(s.At(31, y), RGB(255, 255, 255)) << y;
  }
  for (int x = 10; x < 30; ++x) EXPECT_EQ(s.At(x, 20), blue) << x;
  EXPECT_EQ(s.At(30, 20), RGB(255, 255, 255));
  DeleteEnhMetaFile(metafile);
}

// The fixed mapping modes measure the metafile's reference device, not the
// DC it plays on: here 1000 pixels over 100 mm, so that MM_LOMETRIC's
// 0.1 mm is one pixel of the picture (the display the surface stands for
// has 3.78 pixels to the millimetre).
TEST(MetafilePlaying, FixedMappingModesMeasureTheReferenceDevice) {
  std::vector<uint8_t> bytes =
      Metafile({Rec(EMR_SETMAPMODE, 12).Dword(MM_LOMETRIC), Rec(EMR_SELECTOBJECT, 12).Dword(0x80000000u | NULL_PEN),
                Rec(EMR_SELECTOBJECT, 12).Dword(0x80000000u | BLACK_BRUSH),
                Rec(EMR_POLYGON16, 44)
                    .Rect(10, -20, 30, -10)
                    .Dword(4)
                    .Short(10)
                    .Short(-10)
                    .Short(30)
                    .Short(-10)
                    .Short(30)
                    .Short(-20)
                    .Short(10)
                    .Short(-20)},
               1);
  const int32_t device[] = {1000, 1000, 100, 100};  // szlDevice, szlMillimeters
  memcpy(&bytes[72], device, sizeof device);
  const int32_t frame[] = {0, 0, 1000, 1000};  // 10 mm: 100 pixels of the picture
  memcpy(&bytes[24], frame, sizeof frame);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  ASSERT_NE(metafile, nullptr);
  TestSurface s(40, 30);
  const RECT rect = {0, 0, 100, 100};
  EXPECT_TRUE(PlayEnhMetaFile(s.dc(), metafile, &rect));
  EXPECT_EQ(Picture(s.Rows()), Picture(Block(40, 30, 10, 10, 30, 20)));
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, EnumerationTellsWhichRecordsWereNotPlayed) {
  const std::vector<uint8_t> bytes = Metafile({Rec(EMR_SETLAYOUT, 12).Dword(1), RedPixel(), Rec(EMR_LINETO, 8)}, 1);
  HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  TestSurface s(kWidth, kHeight);
  Enumeration e;
  const RECT rect = {0, 0, kWidth, kHeight};
  EXPECT_TRUE(EnumEnhMetaFile(s.dc(), metafile, PlayAndWatch, &e, &rect));
  EXPECT_EQ(e.records, 5);
  EXPECT_EQ(e.passedOver, 2);
  EXPECT_EQ(s.At(5, 6), RGB(255, 0, 0));
  DeleteEnhMetaFile(metafile);
}

TEST(MetafilePlaying, ARecordPlayedOnItsOwnIsReadOnlyWithinItsSize) {
  TestSurface s(8, 8);
  HANDLETABLE table = {{nullptr}};
  // Sizes that no record may have: 0, below the EMR, not a multiple of 4;
  // and sizes below what the record's type needs. The words after the
  // size are there to be ignored.
  struct Case {
    const char* what;
    uint32_t words[6];
  } cases[] = {
      {"size 0", {EMR_SETPIXELV, 0, 1, 1, 0xFF, 0}},
      {"size 4", {EMR_SETPIXELV, 4, 1, 1, 0xFF, 0}},
      {"an odd size", {EMR_SETPIXELV, 19, 1, 1, 0xFF, 0}},
      {"a size below the type's fields", {EMR_SETPIXELV, 16, 1, 1, 0xFF, 0}},
      {"a polyline of more points than its size", {EMR_POLYLINE16, 24, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ENHMETARECORD record;
    static_assert(sizeof record == 12);
    uint32_t buffer[6];
    memcpy(buffer, c.words, sizeof buffer);
    SetLastError(0);
    EXPECT_FALSE(PlayEnhMetaFileRecord(s.dc(), &table, reinterpret_cast<const ENHMETARECORD*>(buffer), 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    EXPECT_EQ(InkedPixels(s), 0);
  }
  const uint32_t pixel[] = {EMR_SETPIXELV, 20, 1, 1, 0xFF};
  EXPECT_TRUE(PlayEnhMetaFileRecord(s.dc(), &table, reinterpret_cast<const ENHMETARECORD*>(pixel), 1));
  EXPECT_EQ(s.At(1, 1), RGB(255, 0, 0));
}

}  // namespace
