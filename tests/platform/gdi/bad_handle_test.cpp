// Every GDI entry point that takes a handle answers one that names nothing
// it can use the same way: its documented failure value, with
// ERROR_INVALID_HANDLE as the last error. Each handle argument is tried
// null, stale (its object deleted) and naming an object of another kind.
#include <gtest/gtest.h>
#include <stdint.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "gdiplus.h"
#include "support/metafile_bytes.h"
#include "support/scoped_gdi_object.h"
#include "windows.h"

namespace {

// Results of every type as one integer, so a table can hold them.
template <typename T>
int64_t Answer(T value) {
  // The discarded branch is not compiled, which matters because a pointer cannot be static_cast to
  // an integer. Numbers widen by their own signedness: an int of -1 stays -1, while an unsigned
  // 0xFFFFFFFF becomes 4294967295. A failure value in the table therefore needs the signedness of
  // the function's result.
  if constexpr (std::is_pointer_v<T>)
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(value));
  else
    return static_cast<int64_t>(value);
}

// What a handle argument wants: the wrong-kind trial hands over an object
// that is not one.
enum class Wants { DC, MetafileDC, Region, Brush, Bitmap, Metafile, AnyObject };

// One row of the table: a call with a single argument position left open for the bad handle. A
// function that takes several handles gets several rows, so that a failure can be laid to one
// argument.
struct Case {
  // Only a label for failure messages; a word in brackets tells which argument the row tests.
  const char* function;
  // Chooses, through BadHandles::Stale and OtherKind, the handles this row is tried with.
  Wants wants;
  // Compared with the widened result, so it has to be what Answer makes of the documented failure
  // value.
  int64_t failure;
  // Runs after Cases() has returned, so it must not refer to that function's automatic variables.
  // The rows capture the small cast lambdas by value and reach the buffers as statics.
  std::function<int64_t(HANDLE bad)> call;
  // Setting it drops the null trial alone; the stale handle, and one of another kind where there
  // is one, are still tried.
  bool takesNull = false;  // null is a valid argument, not a bad handle
};

// A memory DC with a bitmap, the drawing arguments' buffers and a region:
// everything a call needs besides the handle under test.
struct Live {
  // The body runs once the members below are built, so both handles exist. A new memory DC starts
  // out with a 1 x 1 bitmap; selecting this one gives the calls an 8 x 8 surface.
  Live() { SelectObject(dc, bitmap); }
  // The DC and the metafile are held as plain handles, so they are freed here by hand, each with
  // the delete function for its kind.
  ~Live() {
    DeleteDC(dc);  // before the members go, so that the bitmap is no longer selected
    DeleteEnhMetaFile(metafile);
  }
  // Has to stay the first member: members are initialized in the order they are declared, and the
  // bitmap's initializer uses the DC.
  HDC dc = CreateCompatibleDC(nullptr);
  ScopedGdiObject<HBITMAP> bitmap{CreateCompatibleBitmap(dc, 8, 8)};
  // The test checks at the end that the right edge is still 4, so a change of size here has to be
  // made there too.
  ScopedGdiObject<HRGN> region{CreateRectRgn(0, 0, 4, 4)};
  // Also serves as the object of the wrong kind wherever a DC, region, bitmap or metafile is
  // wanted.
  ScopedGdiObject<HBRUSH> brush{CreateSolidBrush(RGB(1, 2, 3))};
  // An empty metafile kept in memory: a recording DC is opened without a file name and closed at
  // once. Closing uses up the DC and returns the metafile, so no recording DC is left to free.
  HENHMETAFILE metafile = CloseEnhMetaFile(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
};

// Points at the test's local Live. The rows read it when they are called, not when the table is
// built, so it has to be set before the first call and before BadHandles::OtherKind, and stay set
// until the last trial is over.
Live* g_live = nullptr;

// This and the next three accessors return plain handles without passing on ownership, and
// dereference g_live unchecked, so they may be called only while the test has it set.
HDC LiveDC() { return g_live->dc; }
HRGN LiveRegion() { return g_live->region; }
HENHMETAFILE LiveMetafile() { return g_live->metafile; }
HBITMAP LiveBitmap() { return g_live->bitmap; }

// A nonzero return tells the enumeration to go on. EnumEnhMetaFile can then not report FALSE
// because the callback stopped it, which would look like the expected failure.
int CALLBACK EveryRecord(HDC, HANDLETABLE*, const ENHMETARECORD*, int, LPARAM) { return 1; }

// Builds the table without calling GDI. The arguments are static because the lambdas use them
// after this function has returned, and the same buffers are shared by many rows, so no row may
// rely on what an earlier one left in them.
std::vector<Case> Cases() {
  // Arguments that are valid whatever the handle.
  static POINT pts[4] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  // One figure that uses all four of pts. PolyPolygon takes its counts as INT and PolyPolyline as
  // DWORD, hence the second array with the same number.
  static INT counts[1] = {4};
  static DWORD dwordCounts[1] = {4};
  static POINT point;
  static SIZE size;
  // A single slot, matching the count of 1 that the PlayEnhMetaFileRecord row passes.
  static HANDLETABLE handleTable = {{nullptr}};
  // The size of 8 covers just the record type and the size field, 4 bytes each: saving a DC needs
  // no parameters, and the trailing element is there only because the struct declares it.
  static const ENHMETARECORD saveRecord = {EMR_SAVEDC, 8, {0}};
  static RECT rect = {0, 0, 2, 2};
  // The identity transform. The row for GetWorldTransform also uses it as its output buffer.
  static XFORM xform = {1, 0, 0, 1, 0, 0};
  static FLOAT limit;
  // Serves two rows: GdiComment reads 4 bytes of it as its data, and GetPath has room for one
  // point type in it.
  static BYTE types[16];
  // Matches pts entry by entry: move to the first point, draw three lines, and close the figure
  // with the flag on the last one.
  static const BYTE polyDrawTypes[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
  // StartDocW expects the struct's own size in the first field. The null fields ask for no output
  // file and no particular data type.
  static DOCINFOW doc = {sizeof(DOCINFOW), TEXT("bad handle"), nullptr, nullptr, 0};
  static LOGBRUSH log;
  static RGNDATA data;
  static TEXTMETRICW metrics;
  // GetCharWidth32W counts both ends of its range, so 'A' to 'D' fills four entries.
  static INT widths[4];
  static WCHAR face[LF_FACESIZE];
  // HANDLE is an untyped pointer, so these casts let an object of any kind through to a typed
  // parameter. The trials with a handle of another kind depend on that.
  auto dc = [](HANDLE h) { return static_cast<HDC>(h); };
  auto rgn = [](HANDLE h) { return static_cast<HRGN>(h); };
  auto emf = [](HANDLE h) { return static_cast<HENHMETAFILE>(h); };
  static ENHMETAHEADER header;
  // Pixels for the DIB rows and the destination for GetEnhMetaFileBits. The DIB below needs 2 rows
  // of 2 pixels at 4 bytes, 16 bytes in all, well within the 256.
  static BYTE bits[256];
  // 2 x 2 pixels, one plane, 32 bits each and uncompressed. The positive height means that the
  // bottom row comes first.
  static BITMAPINFO dib = {{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {{0, 0, 0, 0}}};
  // The two error constants go through Answer so that they widen as the results do: CLR_INVALID
  // becomes 4294967295 and not -1. A null handle or object comes out as 0, which is what none
  // stands for.
  const int64_t clr = Answer(CLR_INVALID), gdiError = Answer(GDI_ERROR), none = 0;
  // The rows run from top to bottom against the same live objects. Apart from the handle under
  // test, a call should be one that could succeed; otherwise its failure would say nothing about
  // the handle. A new row also needs the failure value of its own function, as these range over 0,
  // -1, CLR_INVALID, GDI_ERROR and others.
  return {
      // Device contexts.
      {"CreateCompatibleDC", Wants::DC, none, [=](HANDLE h) { return Answer(CreateCompatibleDC(dc(h))); },
       /*takesNull=*/true},
      {"DeleteDC", Wants::DC, FALSE, [=](HANDLE h) { return Answer(DeleteDC(dc(h))); }},
      {"GetDeviceCaps", Wants::DC, 0, [=](HANDLE h) { return Answer(GetDeviceCaps(dc(h), HORZRES)); }},
      {"SaveDC", Wants::DC, 0, [=](HANDLE h) { return Answer(SaveDC(dc(h))); }},
      {"RestoreDC", Wants::DC, FALSE, [=](HANDLE h) { return Answer(RestoreDC(dc(h), -1)); }},
      {"CreateCompatibleBitmap", Wants::DC, none,
       [=](HANDLE h) { return Answer(CreateCompatibleBitmap(dc(h), 4, 4)); }},
      // Objects.
      {"SelectObject(dc)", Wants::DC, none,
       [=](HANDLE h) { return Answer(SelectObject(dc(h), GetStockObject(BLACK_PEN))); }},
      {"SelectObject(object)", Wants::AnyObject, none, [=](HANDLE h) { return Answer(SelectObject(LiveDC(), h)); }},
      {"GetCurrentObject", Wants::DC, none, [=](HANDLE h) { return Answer(GetCurrentObject(dc(h), OBJ_PEN)); }},
      {"GetObjectW", Wants::AnyObject, 0, [=](HANDLE h) { return Answer(GetObjectW(h, sizeof log, &log)); }},
      {"GetObjectType", Wants::AnyObject, 0, [=](HANDLE h) { return Answer(GetObjectType(h)); }},
      {"DeleteObject", Wants::AnyObject, FALSE, [=](HANDLE h) { return Answer(DeleteObject(h)); }},
      {"CreatePatternBrush", Wants::Bitmap, none,
       [=](HANDLE h) { return Answer(CreatePatternBrush(static_cast<HBITMAP>(h))); }},
      // Attributes.
      {"SetROP2", Wants::DC, 0, [=](HANDLE h) { return Answer(SetROP2(dc(h), R2_COPYPEN)); }},
      {"GetROP2", Wants::DC, 0, [=](HANDLE h) { return Answer(GetROP2(dc(h))); }},
      {"SetPolyFillMode", Wants::DC, 0, [=](HANDLE h) { return Answer(SetPolyFillMode(dc(h), WINDING)); }},
      {"GetPolyFillMode", Wants::DC, 0, [=](HANDLE h) { return Answer(GetPolyFillMode(dc(h))); }},
      {"SetBkMode", Wants::DC, 0, [=](HANDLE h) { return Answer(SetBkMode(dc(h), TRANSPARENT)); }},
      {"GetBkMode", Wants::DC, 0, [=](HANDLE h) { return Answer(GetBkMode(dc(h))); }},
      {"SetBkColor", Wants::DC, clr, [=](HANDLE h) { return Answer(SetBkColor(dc(h), 0)); }},
      {"GetBkColor", Wants::DC, clr, [=](HANDLE h) { return Answer(GetBkColor(dc(h))); }},
      {"SetTextColor", Wants::DC, clr, [=](HANDLE h) { return Answer(SetTextColor(dc(h), 0)); }},
      {"GetTextColor", Wants::DC, clr, [=](HANDLE h) { return Answer(GetTextColor(dc(h))); }},
      {"SetTextAlign", Wants::DC, gdiError, [=](HANDLE h) { return Answer(SetTextAlign(dc(h), TA_BASELINE)); }},
      {"GetTextAlign", Wants::DC, gdiError, [=](HANDLE h) { return Answer(GetTextAlign(dc(h))); }},
      {"SetStretchBltMode", Wants::DC, 0, [=](HANDLE h) { return Answer(SetStretchBltMode(dc(h), HALFTONE)); }},
      {"GetStretchBltMode", Wants::DC, 0, [=](HANDLE h) { return Answer(GetStretchBltMode(dc(h))); }},
      {"SetGraphicsMode", Wants::DC, 0, [=](HANDLE h) { return Answer(SetGraphicsMode(dc(h), GM_ADVANCED)); }},
      {"GetGraphicsMode", Wants::DC, 0, [=](HANDLE h) { return Answer(GetGraphicsMode(dc(h))); }},
      {"SetMiterLimit", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetMiterLimit(dc(h), 4, &limit)); }},
      {"GetMiterLimit", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetMiterLimit(dc(h), &limit)); }},
      {"SetArcDirection", Wants::DC, 0, [=](HANDLE h) { return Answer(SetArcDirection(dc(h), AD_CLOCKWISE)); }},
      {"GetArcDirection", Wants::DC, 0, [=](HANDLE h) { return Answer(GetArcDirection(dc(h))); }},
      {"SetBrushOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetBrushOrgEx(dc(h), 1, 1, &point)); }},
      {"GetBrushOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetBrushOrgEx(dc(h), &point)); }},
      {"SetDCBrushColor", Wants::DC, clr, [=](HANDLE h) { return Answer(SetDCBrushColor(dc(h), 0)); }},
      {"GetDCBrushColor", Wants::DC, clr, [=](HANDLE h) { return Answer(GetDCBrushColor(dc(h))); }},
      {"SetDCPenColor", Wants::DC, clr, [=](HANDLE h) { return Answer(SetDCPenColor(dc(h), 0)); }},
      {"GetDCPenColor", Wants::DC, clr, [=](HANDLE h) { return Answer(GetDCPenColor(dc(h))); }},
      {"GetCurrentPositionEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetCurrentPositionEx(dc(h), &point)); }},
      {"SetTextCharacterExtra", Wants::DC, int(0x80000000),
       [=](HANDLE h) { return Answer(SetTextCharacterExtra(dc(h), 1)); }},
      {"GetTextCharacterExtra", Wants::DC, int(0x80000000),
       [=](HANDLE h) { return Answer(GetTextCharacterExtra(dc(h))); }},
      // Text.
      {"TextOutW", Wants::DC, FALSE, [=](HANDLE h) { return Answer(TextOutW(dc(h), 0, 0, TEXT("A"), 1)); }},
      {"ExtTextOutW", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(ExtTextOutW(dc(h), 0, 0, ETO_OPAQUE, &rect, TEXT("A"), 1, nullptr)); }},
      {"GetTextExtentPoint32W", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(GetTextExtentPoint32W(dc(h), TEXT("A"), 1, &size)); }},
      {"GetTextMetricsW", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetTextMetricsW(dc(h), &metrics)); }},
      {"GetCharWidth32W", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetCharWidth32W(dc(h), 'A', 'D', widths)); }},
      {"GetTextFaceW", Wants::DC, 0, [=](HANDLE h) { return Answer(GetTextFaceW(dc(h), LF_FACESIZE, face)); }},
      // Coordinates.
      {"SetMapMode", Wants::DC, 0, [=](HANDLE h) { return Answer(SetMapMode(dc(h), MM_LOMETRIC)); }},
      {"GetMapMode", Wants::DC, 0, [=](HANDLE h) { return Answer(GetMapMode(dc(h))); }},
      {"SetWindowOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetWindowOrgEx(dc(h), 1, 1, &point)); }},
      {"SetViewportOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetViewportOrgEx(dc(h), 1, 1, &point)); }},
      {"OffsetWindowOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(OffsetWindowOrgEx(dc(h), 1, 1, &point)); }},
      {"OffsetViewportOrgEx", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(OffsetViewportOrgEx(dc(h), 1, 1, &point)); }},
      {"SetWindowExtEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetWindowExtEx(dc(h), 2, 2, &size)); }},
      {"SetViewportExtEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetViewportExtEx(dc(h), 2, 2, &size)); }},
      {"ScaleWindowExtEx", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(ScaleWindowExtEx(dc(h), 2, 1, 2, 1, &size)); }},
      {"ScaleViewportExtEx", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(ScaleViewportExtEx(dc(h), 2, 1, 2, 1, &size)); }},
      {"GetWindowOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetWindowOrgEx(dc(h), &point)); }},
      {"GetViewportOrgEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetViewportOrgEx(dc(h), &point)); }},
      {"GetWindowExtEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetWindowExtEx(dc(h), &size)); }},
      {"GetViewportExtEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetViewportExtEx(dc(h), &size)); }},
      {"LPtoDP", Wants::DC, FALSE, [=](HANDLE h) { return Answer(LPtoDP(dc(h), &point, 1)); }},
      {"DPtoLP", Wants::DC, FALSE, [=](HANDLE h) { return Answer(DPtoLP(dc(h), &point, 1)); }},
      {"SetWorldTransform", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetWorldTransform(dc(h), &xform)); }},
      {"GetWorldTransform", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GetWorldTransform(dc(h), &xform)); }},
      {"ModifyWorldTransform", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(ModifyWorldTransform(dc(h), &xform, MWT_LEFTMULTIPLY)); }},
      // Drawing.
      {"MoveToEx", Wants::DC, FALSE, [=](HANDLE h) { return Answer(MoveToEx(dc(h), 1, 1, &point)); }},
      {"LineTo", Wants::DC, FALSE, [=](HANDLE h) { return Answer(LineTo(dc(h), 3, 3)); }},
      {"Polyline", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Polyline(dc(h), pts, 4)); }},
      {"PolylineTo", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PolylineTo(dc(h), pts, 4)); }},
      {"PolyPolyline", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PolyPolyline(dc(h), pts, dwordCounts, 1)); }},
      {"Polygon", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Polygon(dc(h), pts, 4)); }},
      {"PolyPolygon", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PolyPolygon(dc(h), pts, counts, 1)); }},
      {"PolyBezier", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PolyBezier(dc(h), pts, 4)); }},
      {"PolyBezierTo", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PolyBezierTo(dc(h), pts + 1, 3)); }},
      {"Rectangle", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Rectangle(dc(h), 0, 0, 4, 4)); }},
      {"Ellipse", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Ellipse(dc(h), 0, 0, 4, 4)); }},
      {"RoundRect", Wants::DC, FALSE, [=](HANDLE h) { return Answer(RoundRect(dc(h), 0, 0, 6, 6, 2, 2)); }},
      {"Arc", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Arc(dc(h), 0, 0, 6, 6, 6, 3, 0, 3)); }},
      {"ArcTo", Wants::DC, FALSE, [=](HANDLE h) { return Answer(ArcTo(dc(h), 0, 0, 6, 6, 6, 3, 0, 3)); }},
      {"Pie", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Pie(dc(h), 0, 0, 6, 6, 6, 3, 0, 3)); }},
      {"Chord", Wants::DC, FALSE, [=](HANDLE h) { return Answer(Chord(dc(h), 0, 0, 6, 6, 6, 3, 0, 3)); }},
      {"SetPixel", Wants::DC, clr, [=](HANDLE h) { return Answer(SetPixel(dc(h), 1, 1, 0)); }},
      {"SetPixelV", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SetPixelV(dc(h), 1, 1, 0)); }},
      {"GetPixel", Wants::DC, clr, [=](HANDLE h) { return Answer(GetPixel(dc(h), 1, 1)); }},
      {"FillRect(dc)", Wants::DC, 0, [=](HANDLE h) { return Answer(FillRect(dc(h), &rect, g_live->brush)); }},
      {"FillRect(brush)", Wants::Brush, 0,
       [=](HANDLE h) { return Answer(FillRect(LiveDC(), &rect, static_cast<HBRUSH>(h))); }},
      {"GdiComment", Wants::DC, FALSE, [=](HANDLE h) { return Answer(GdiComment(dc(h), 4, types)); }},
      {"ExtFloodFill", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(ExtFloodFill(dc(h), 1, 1, RGB(0, 0, 0), FLOODFILLBORDER)); }},
      {"AngleArc", Wants::DC, FALSE, [=](HANDLE h) { return Answer(AngleArc(dc(h), 2, 2, 2, 0, 90)); }},
      {"PolyDraw", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PolyDraw(dc(h), pts, polyDrawTypes, 4)); }},
      {"FillRgn(dc)", Wants::DC, FALSE, [=](HANDLE h) { return Answer(FillRgn(dc(h), LiveRegion(), g_live->brush)); }},
      {"FillRgn(region)", Wants::Region, FALSE,
       [=](HANDLE h) { return Answer(FillRgn(LiveDC(), rgn(h), g_live->brush)); }},
      {"FillRgn(brush)", Wants::Brush, FALSE,
       [=](HANDLE h) { return Answer(FillRgn(LiveDC(), LiveRegion(), static_cast<HBRUSH>(h))); }},
      {"FrameRgn(dc)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(FrameRgn(dc(h), LiveRegion(), g_live->brush, 1, 1)); }},
      {"FrameRgn(region)", Wants::Region, FALSE,
       [=](HANDLE h) { return Answer(FrameRgn(LiveDC(), rgn(h), g_live->brush, 1, 1)); }},
      {"FrameRgn(brush)", Wants::Brush, FALSE,
       [=](HANDLE h) { return Answer(FrameRgn(LiveDC(), LiveRegion(), static_cast<HBRUSH>(h), 1, 1)); }},
      {"PaintRgn(dc)", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PaintRgn(dc(h), LiveRegion())); }},
      {"PaintRgn(region)", Wants::Region, FALSE, [=](HANDLE h) { return Answer(PaintRgn(LiveDC(), rgn(h))); }},
      {"InvertRgn(dc)", Wants::DC, FALSE, [=](HANDLE h) { return Answer(InvertRgn(dc(h), LiveRegion())); }},
      {"InvertRgn(region)", Wants::Region, FALSE, [=](HANDLE h) { return Answer(InvertRgn(LiveDC(), rgn(h))); }},
      {"PatBlt", Wants::DC, FALSE, [=](HANDLE h) { return Answer(PatBlt(dc(h), 0, 0, 2, 2, PATCOPY)); }},
      {"BitBlt(dc)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(BitBlt(dc(h), 0, 0, 2, 2, LiveDC(), 0, 0, SRCCOPY)); }},
      {"BitBlt(source)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(BitBlt(LiveDC(), 0, 0, 2, 2, dc(h), 0, 0, SRCCOPY)); }},
      {"StretchBlt(dc)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(StretchBlt(dc(h), 0, 0, 2, 2, LiveDC(), 0, 0, 4, 4, SRCCOPY)); }},
      {"StretchBlt(source)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(StretchBlt(LiveDC(), 0, 0, 2, 2, dc(h), 0, 0, 4, 4, SRCCOPY)); }},
      {"AlphaBlend(dc)", Wants::DC, FALSE,
       [=](HANDLE h) {
         // The blend uses a constant alpha of 128 out of 255, about half, and no per-pixel alpha,
         // so the source needs no alpha channel. The 4 x 4 source area fits in the 8 x 8 bitmap.
         return Answer(AlphaBlend(dc(h), 0, 0, 2, 2, LiveDC(), 0, 0, 4, 4, {AC_SRC_OVER, 0, 128, 0}));
       }},
      {"AlphaBlend(source)", Wants::DC, FALSE,
       [=](HANDLE h) {
         // The live DC is now the destination, which leaves the source as the one argument that
         // can be refused.
         return Answer(AlphaBlend(LiveDC(), 0, 0, 2, 2, dc(h), 0, 0, 4, 4, {AC_SRC_OVER, 0, 128, 0}));
       }},
      {"MaskBlt(dc)", Wants::DC, FALSE,
       [=](HANDLE h) {
         // A null mask is valid and makes the call act as a BitBlt with the foreground operation,
         // here SRCCOPY. It therefore adds no second reason to fail.
         return Answer(MaskBlt(dc(h), 0, 0, 2, 2, LiveDC(), 0, 0, nullptr, 0, 0, MAKEROP4(SRCCOPY, DSTINVERT)));
       }},
      {"MaskBlt(source)", Wants::DC, FALSE,
       [=](HANDLE h) {
         return Answer(MaskBlt(LiveDC(), 0, 0, 2, 2, dc(h), 0, 0, nullptr, 0, 0, MAKEROP4(SRCCOPY, DSTINVERT)));
       }},
      {"MaskBlt(mask)", Wants::Bitmap, FALSE,
       [=](HANDLE h) {
         // Both DCs are the live one, so only the mask is in question. Where a mask is used, its 1
         // bits select SRCCOPY and its 0 bits DSTINVERT.
         return Answer(MaskBlt(LiveDC(), 0, 0, 2, 2, LiveDC(), 0, 0, static_cast<HBITMAP>(h), 0, 0,
                               MAKEROP4(SRCCOPY, DSTINVERT)));
       },
       /*takesNull=*/true},
      {"StretchDIBits", Wants::DC, 0,
       [=](HANDLE h) {
         // Source and destination are both 2 x 2, so nothing is scaled. Success is reported as a
         // count of scan lines, which keeps it apart from the 0 expected here.
         return Answer(StretchDIBits(dc(h), 0, 0, 2, 2, 0, 0, 2, 2, bits, &dib, DIB_RGB_COLORS, SRCCOPY));
       }},
      {"SetDIBitsToDevice", Wants::DC, 0,
       [=](HANDLE h) { return Answer(SetDIBitsToDevice(dc(h), 0, 0, 2, 2, 0, 0, 0, 2, bits, &dib, DIB_RGB_COLORS)); }},
      // Scan lines of bitmaps.
      {"GetDIBits(dc)", Wants::DC, 0,
       [=](HANDLE h) { return Answer(GetDIBits(dc(h), LiveBitmap(), 0, 2, bits, &dib, DIB_RGB_COLORS)); }},
      {"GetDIBits(bitmap)", Wants::Bitmap, 0,
       [=](HANDLE h) {
         return Answer(GetDIBits(LiveDC(), static_cast<HBITMAP>(h), 0, 2, bits, &dib, DIB_RGB_COLORS));
       }},
      {"SetDIBits(dc)", Wants::DC, 0,
       [=](HANDLE h) { return Answer(SetDIBits(dc(h), LiveBitmap(), 0, 2, bits, &dib, DIB_RGB_COLORS)); }},
      {"SetDIBits(bitmap)", Wants::Bitmap, 0,
       [=](HANDLE h) {
         return Answer(SetDIBits(LiveDC(), static_cast<HBITMAP>(h), 0, 2, bits, &dib, DIB_RGB_COLORS));
       }},
      // Colour tables of DIB sections.
      {"GetDIBColorTable", Wants::DC, 0,
       [=](HANDLE h) {
         // Output only, so it is left without initial values; two entries match the count passed
         // in the call.
         RGBQUAD table[2];
         return Answer(GetDIBColorTable(dc(h), 0, 2, table));
       }},
      {"SetDIBColorTable", Wants::DC, 0,
       [=](HANDLE h) {
         // Zeroed, unlike the table in the row above, because this call reads its entries.
         const RGBQUAD table[2] = {};
         return Answer(SetDIBColorTable(dc(h), 0, 2, table));
       }},
      // Paths.
      {"BeginPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(BeginPath(dc(h))); }},
      {"EndPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(EndPath(dc(h))); }},
      {"AbortPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(AbortPath(dc(h))); }},
      {"CloseFigure", Wants::DC, FALSE, [=](HANDLE h) { return Answer(CloseFigure(dc(h))); }},
      {"FlattenPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(FlattenPath(dc(h))); }},
      {"FillPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(FillPath(dc(h))); }},
      {"StrokePath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(StrokePath(dc(h))); }},
      {"StrokeAndFillPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(StrokeAndFillPath(dc(h))); }},
      {"SelectClipPath", Wants::DC, FALSE, [=](HANDLE h) { return Answer(SelectClipPath(dc(h), RGN_COPY)); }},
      {"PathToRegion", Wants::DC, none, [=](HANDLE h) { return Answer(PathToRegion(dc(h))); }},
      {"GetPath", Wants::DC, -1, [=](HANDLE h) { return Answer(GetPath(dc(h), &point, types, 1)); }},
      // Clipping.
      {"SelectClipRgn(dc)", Wants::DC, ERROR, [=](HANDLE h) { return Answer(SelectClipRgn(dc(h), LiveRegion())); }},
      {"ExtSelectClipRgn(dc)", Wants::DC, ERROR,
       [=](HANDLE h) { return Answer(ExtSelectClipRgn(dc(h), LiveRegion(), RGN_AND)); }},
      {"IntersectClipRect", Wants::DC, ERROR, [=](HANDLE h) { return Answer(IntersectClipRect(dc(h), 0, 0, 4, 4)); }},
      {"ExcludeClipRect", Wants::DC, ERROR, [=](HANDLE h) { return Answer(ExcludeClipRect(dc(h), 0, 0, 1, 1)); }},
      {"OffsetClipRgn", Wants::DC, ERROR, [=](HANDLE h) { return Answer(OffsetClipRgn(dc(h), 1, 1)); }},
      {"GetClipBox", Wants::DC, ERROR, [=](HANDLE h) { return Answer(GetClipBox(dc(h), &rect)); }},
      {"GetClipRgn(dc)", Wants::DC, -1, [=](HANDLE h) { return Answer(GetClipRgn(dc(h), LiveRegion())); }},
      {"GetClipRgn(region)", Wants::Region, -1, [=](HANDLE h) { return Answer(GetClipRgn(LiveDC(), rgn(h))); }},
      {"PtVisible", Wants::DC, -1, [=](HANDLE h) { return Answer(PtVisible(dc(h), 1, 1)); }},
      // Printing.
      {"StartDocW", Wants::DC, SP_ERROR, [=](HANDLE h) { return Answer(StartDocW(dc(h), &doc)); }},
      {"StartPage", Wants::DC, SP_ERROR, [=](HANDLE h) { return Answer(StartPage(dc(h))); }},
      {"EndPage", Wants::DC, SP_ERROR, [=](HANDLE h) { return Answer(EndPage(dc(h))); }},
      {"EndDoc", Wants::DC, SP_ERROR, [=](HANDLE h) { return Answer(EndDoc(dc(h))); }},
      {"AbortDoc", Wants::DC, SP_ERROR, [=](HANDLE h) { return Answer(AbortDoc(dc(h))); }},
      // Regions.
      {"CombineRgn(destination)", Wants::Region, ERROR,
       [=](HANDLE h) { return Answer(CombineRgn(rgn(h), LiveRegion(), LiveRegion(), RGN_OR)); }},
      {"CombineRgn(source1)", Wants::Region, ERROR,
       [=](HANDLE h) { return Answer(CombineRgn(LiveRegion(), rgn(h), LiveRegion(), RGN_OR)); }},
      {"CombineRgn(source2)", Wants::Region, ERROR,
       [=](HANDLE h) { return Answer(CombineRgn(LiveRegion(), LiveRegion(), rgn(h), RGN_OR)); }},
      {"GetRgnBox", Wants::Region, ERROR, [=](HANDLE h) { return Answer(GetRgnBox(rgn(h), &rect)); }},
      {"OffsetRgn", Wants::Region, ERROR, [=](HANDLE h) { return Answer(OffsetRgn(rgn(h), 1, 1)); }},
      {"PtInRegion", Wants::Region, FALSE, [=](HANDLE h) { return Answer(PtInRegion(rgn(h), 1, 1)); }},
      {"RectInRegion", Wants::Region, FALSE, [=](HANDLE h) { return Answer(RectInRegion(rgn(h), &rect)); }},
      {"EqualRgn(region1)", Wants::Region, ERROR, [=](HANDLE h) { return Answer(EqualRgn(rgn(h), LiveRegion())); }},
      {"EqualRgn(region2)", Wants::Region, ERROR, [=](HANDLE h) { return Answer(EqualRgn(LiveRegion(), rgn(h))); }},
      {"SetRectRgn", Wants::Region, FALSE, [=](HANDLE h) { return Answer(SetRectRgn(rgn(h), 0, 0, 1, 1)); }},
      {"GetRegionData", Wants::Region, 0, [=](HANDLE h) { return Answer(GetRegionData(rgn(h), sizeof data, &data)); }},
      // Metafiles.
      {"GetEnhMetaFileBits", Wants::Metafile, 0,
       [=](HANDLE h) { return Answer(GetEnhMetaFileBits(emf(h), sizeof bits, bits)); }},
      {"GetEnhMetaFileHeader", Wants::Metafile, 0,
       [=](HANDLE h) { return Answer(GetEnhMetaFileHeader(emf(h), sizeof header, &header)); }},
      {"CopyEnhMetaFileW", Wants::Metafile, none, [=](HANDLE h) { return Answer(CopyEnhMetaFileW(emf(h), nullptr)); }},
      {"DeleteEnhMetaFile", Wants::Metafile, FALSE, [=](HANDLE h) { return Answer(DeleteEnhMetaFile(emf(h))); }},
      {"PlayEnhMetaFile(dc)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(PlayEnhMetaFile(dc(h), LiveMetafile(), &rect)); }},
      {"PlayEnhMetaFile(metafile)", Wants::Metafile, FALSE,
       [=](HANDLE h) { return Answer(PlayEnhMetaFile(LiveDC(), emf(h), &rect)); }},
      {"EnumEnhMetaFile(dc)", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(EnumEnhMetaFile(dc(h), LiveMetafile(), EveryRecord, nullptr, &rect)); },
       /*takesNull=*/true},
      {"EnumEnhMetaFile(metafile)", Wants::Metafile, FALSE,
       [=](HANDLE h) { return Answer(EnumEnhMetaFile(LiveDC(), emf(h), EveryRecord, nullptr, &rect)); }},
      {"PlayEnhMetaFileRecord", Wants::DC, FALSE,
       [=](HANDLE h) { return Answer(PlayEnhMetaFileRecord(dc(h), &handleTable, &saveRecord, 1)); }},
      {"CreateEnhMetaFileW", Wants::DC, none,
       [=](HANDLE h) { return Answer(CreateEnhMetaFileW(dc(h), nullptr, nullptr, nullptr)); }, /*takesNull=*/true},
      {"CloseEnhMetaFile", Wants::MetafileDC, none, [=](HANDLE h) { return Answer(CloseEnhMetaFile(dc(h))); }},
      // GDI+: a Graphics is made on an HDC, inside a session of its own.
      {"GdipCreateFromHDC", Wants::DC, Gdiplus::InvalidParameter,
       [=](HANDLE h) {
         // Startup fills the token in and shutdown needs it back. Each trial opens and closes its
         // own session, so no GDI+ state passes from one trial to the next.
         ULONG_PTR token = 0;
         Gdiplus::GdiplusStartupInput input;
         Gdiplus::GdiplusStartup(&token, &input, nullptr);
         // Expected to stay null, since the call should fail; that is why no Graphics is deleted
         // before the shutdown.
         Gdiplus::GpGraphics* graphics = nullptr;
         // The answer is a GDI+ status and not a BOOL or a handle, so the row expects
         // InvalidParameter where others have 0. The status is kept in a local until the session
         // has been closed.
         Gdiplus::Status status = Gdiplus::DllExports::GdipCreateFromHDC(dc(h), &graphics);
         // The test reads the last error only after this lambda has returned, so the code set by
         // GdipCreateFromHDC has to survive the shutdown for the row to pass.
         Gdiplus::GdiplusShutdown(token);
         return Answer(status);
       }},
  };
}

// The stale and wrong-kind handles each trial hands over, by what is wanted.
struct BadHandles {
  // Makes one object of each kind, deletes it and keeps the bare value. The stale trials presume
  // that such a value is not given out again to an object made later, either here or by a call in
  // the table.
  BadHandles() {
    HDC deletedDC = CreateCompatibleDC(nullptr);
    // A DC from CreateCompatibleDC is freed with DeleteDC, whereas the region, brush and bitmap
    // below go through DeleteObject.
    DeleteDC(deletedDC);
    staleDC = deletedDC;
    HRGN deletedRegion = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(deletedRegion);
    staleRegion = deletedRegion;
    HBRUSH deletedBrush = CreateSolidBrush(0);
    DeleteObject(deletedBrush);
    staleBrush = deletedBrush;
    // A 2 x 2 monochrome bitmap, one plane of one bit per pixel, with no initial pixels given. Its
    // contents do not matter, as it is deleted at once.
    HBITMAP deletedBitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    DeleteObject(deletedBitmap);
    staleBitmap = deletedBitmap;
    HDC closedMetafileDC = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    // Closing ends the recording DC and returns a metafile, which is deleted in the same step so
    // that it does not leak. What is kept below is the value of the DC, not that of the metafile.
    DeleteEnhMetaFile(CloseEnhMetaFile(closedMetafileDC));
    staleMetafileDC = closedMetafileDC;
    const std::vector<uint8_t> bytes = MinimalMetafile();
    // Makes a metafile straight from bytes in memory. If the bytes were refused, the result would
    // be null and the stale trial would merely repeat the null one, so they have to form a valid
    // metafile.
    HENHMETAFILE deletedMetafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    DeleteEnhMetaFile(deletedMetafile);
    staleMetafile = deletedMetafile;
  }
  // The deleted object is of the kind the argument wants, so the call has to notice that it is
  // gone and cannot refuse it for its type alone.
  HANDLE Stale(Wants wants) const {
    // There is no default label, so a compiler can warn when Wants gains an enumerator that is not
    // handled here.
    switch (wants) {
      case Wants::DC:
        return staleDC;
      case Wants::MetafileDC:
        return staleMetafileDC;
      case Wants::Region:
        return staleRegion;
      case Wants::Brush:
        return staleBrush;
      case Wants::Metafile:
        return staleMetafile;
      case Wants::Bitmap:
      // Shares the bitmap's value: where an object of any kind will do, being deleted is what
      // makes the handle bad.
      case Wants::AnyObject:
        return staleBitmap;
    }
    // Reached only by a value that is not one of the enumerators; it gives the function a result
    // on that path too.
    return nullptr;
  }
  // A live object that is not what the argument wants; none for an argument
  // that takes any object.
  HANDLE OtherKind(Wants wants) const {
    // Hands out the live objects themselves, not copies. A call that wrongly accepted one could
    // change or delete it, which is what the checks at the end of the test look for.
    switch (wants) {
      case Wants::DC:
        return g_live->brush;
      case Wants::MetafileDC:
        return g_live->dc;  // a DC, but no metafile DC
      case Wants::Region:
        return g_live->brush;
      case Wants::Brush:
        // The brush that stands in for the other kinds would be valid here, so the region takes
        // its place.
        return g_live->region;
      case Wants::Bitmap:
      case Wants::Metafile:
        return g_live->brush;
      case Wants::AnyObject:
        // Null is a signal to the test to leave this trial out; it is not itself passed to a call.
        return nullptr;
    }
    return nullptr;
  }
  // Plain values that own nothing: the objects are gone by the end of the constructor, which sets
  // all six, so no destructor is needed.
  HANDLE staleDC, staleMetafileDC, staleRegion, staleBrush, staleBitmap, staleMetafile;
};

// Runs up to three trials for each row. BeginPath gets all three; CreateCompatibleDC skips null,
// which it accepts; GetObjectType skips the other kind, as it takes any object.
TEST(BadHandles, EveryEntryPointAnswersWithItsFailureValueAndInvalidHandle) {
  Live live;
  // Set before the loop, because both OtherKind and the calls in the table go through this
  // pointer.
  g_live = &live;
  BadHandles bad;
  for (const Case& c : Cases()) {
    // The text goes only into the failure message, to tell which of a row's trials went wrong.
    struct Trial {
      const char* what;
      HANDLE handle;
    };
    // The one trial that every row gets; the other two depend on the row.
    std::vector<Trial> trials = {{"stale", bad.Stale(c.wants)}};
    if (!c.takesNull) trials.push_back({"null", nullptr});
    // A null from OtherKind means that no object is of the wrong kind, so nothing is added.
    // Without the test, such a row would try null a second time under the wrong label.
    if (HANDLE other = bad.OtherKind(c.wants)) trials.push_back({"another kind", other});
    for (const Trial& t : trials) {
      // Clears the code left by the trial before, which is normally the very one expected here.
      // Without this, a function that failed without setting an error would still pass.
      SetLastError(0);
      int64_t result = c.call(t.handle);
      // EXPECT and not ASSERT, so that one wrong answer does not stop the loop and a single run
      // reports on the whole table.
      EXPECT_EQ(result, c.failure) << c.function << " with a " << t.what << " handle";
      EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE)) << c.function << " with a " << t.what << " handle";
    }
  }
  // The live objects came through every trial untouched.
  EXPECT_EQ(GetObjectType(live.dc), DWORD(OBJ_MEMDC));
  // This brush was handed to DeleteDC and DeleteEnhMetaFile as an object of the wrong kind, so its
  // type shows that neither of them deleted it.
  EXPECT_EQ(GetObjectType(live.brush), DWORD(OBJ_BRUSH));
  RECT box;
  // Some rows pass this region where a call writes its result, such as the destination of
  // CombineRgn and of GetClipRgn. It should still be a single rectangle.
  EXPECT_EQ(GetRgnBox(live.region, &box), SIMPLEREGION);
  // The rectangle began as 0, 0, 4, 4. The right edge would give away a call that had replaced it
  // with one of another width.
  EXPECT_EQ(box.right, 4);
  // Cleared before live is destroyed at the end of the test, so that the global never points at a
  // dead object.
  g_live = nullptr;
}

}  // namespace
