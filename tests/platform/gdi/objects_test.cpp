// Objects: creation rules, GetObjectW for every kind, SelectObject's
// results, DeleteObject of selected and stock objects, memory DCs and their
// bitmaps.
#include <gtest/gtest.h>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

// Runs the GDI object calls with accepted and refused arguments and checks the handles, sizes and
// pixels that come back. Each test makes its own objects and DCs, so none depends on what another
// left behind. What ties the calls together is selection: a brush or bitmap held by a DC can't be
// deleted, so it has to leave the DC, by selecting another object or by DeleteDC, before
// DeleteObject is expected to succeed.
TEST(Objects, GetObjectDescribesEveryKind) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  LOGPEN lp = {};
  EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), int(sizeof(LOGPEN)));
  EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  // With a null buffer the call only reports the size needed, whatever count is passed.
  EXPECT_EQ(GetObjectW(pen, 0, nullptr), int(sizeof(LOGPEN)));
  EXPECT_EQ(GetObjectW(pen, 4, &lp), 0);  // too small

  LOGBRUSH lb = {BS_SOLID, RGB(9, 8, 7), 0};
  const DWORD style[3] = {6, 2, 1};
  HPEN ext = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_JOIN_MITER, 7, &lb, 3, style);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(GetObjectType(ext), DWORD(OBJ_EXTPEN));
  // EXTLOGPEN ends in an array of variable length, so the result goes into raw bytes, aligned for
  // the DWORD fields read through the cast below.
  alignas(4) BYTE buffer[64] = {};
  int size = GetObjectW(ext, sizeof buffer, buffer);
  // 24 bytes come before the style array, and its three DWORDs take 12 more: 36.
  EXPECT_EQ(size, 24 + 3 * 4);
  const EXTLOGPEN* elp = reinterpret_cast<const EXTLOGPEN*>(buffer);
  EXPECT_EQ(elp->elpPenStyle, DWORD(PS_GEOMETRIC | PS_USERSTYLE | PS_JOIN_MITER));
  EXPECT_EQ(elp->elpWidth, 7u);
  EXPECT_EQ(elp->elpColor, RGB(9, 8, 7));
  EXPECT_EQ(elp->elpNumEntries, 3u);
  EXPECT_EQ(elp->elpStyleEntry[2], 1u);

  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(4, 5, 6));
  LOGBRUSH got = {};
  EXPECT_EQ(GetObjectW(hatch, sizeof got, &got), int(sizeof(LOGBRUSH)));
  EXPECT_EQ(got.lbStyle, UINT(BS_HATCHED));
  EXPECT_EQ(got.lbHatch, ULONG_PTR(HS_BDIAGONAL));

  LOGFONTW lf = {};
  // A negative height asks for the character height and not the cell height, so the sign has to
  // survive the round trip.
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  lf.lfFaceName[0] = u'A';
  HFONT font = CreateFontIndirectW(&lf);
  LOGFONTW back = {};
  EXPECT_EQ(GetObjectW(font, sizeof back, &back), int(sizeof(LOGFONTW)));
  EXPECT_EQ(back.lfHeight, -20);
  EXPECT_EQ(back.lfFaceName[0], u'A');

  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  DIBSECTION ds = {};
  EXPECT_EQ(GetObjectW(dib, sizeof ds, &ds), int(sizeof(DIBSECTION)));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmHeight, 3);
  // 5 pixels of 4 bytes make 20, already a multiple of the 4 bytes DIB rows are padded to.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 20);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 3);
  BITMAP bm = {};
  HBITMAP ddb = CreateBitmap(9, 2, 1, 1, nullptr);
  // The buffer size passed is that of a DIBSECTION, yet only a BITMAP comes back; the returned
  // size is how a caller tells the two kinds apart.
  EXPECT_EQ(GetObjectW(ddb, sizeof(DIBSECTION), &ds), int(sizeof(BITMAP)));  // not a DIB section
  EXPECT_EQ(GetObjectW(ddb, sizeof bm, &bm), int(sizeof(BITMAP)));
  // 9 pixels of one bit need 2 bytes. Rows of a device-dependent bitmap are padded to 2 bytes,
  // where a DIB's would take 4.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(bm.bmBits, nullptr);

  // The handle types differ, so each is cast to HGDIOBJ to give the list a single element type.
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(ext), HGDIOBJ(hatch), HGDIOBJ(font), HGDIOBJ(dib), HGDIOBJ(ddb)})
    EXPECT_TRUE(DeleteObject(o));
  EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), 0);  // stale
}

TEST(Objects, CreationRefusesBadArguments) {
  LOGBRUSH solid = {BS_SOLID, 0, 0};
  LOGBRUSH hatched = {BS_HATCHED, 0, HS_CROSS};
  // All 17 entries are nonzero, so that the count alone is the reason for the refusal below.
  const DWORD entries[17] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(CreatePen(9, 1, 0), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 2, &solid, 0, nullptr), nullptr);    // cosmetic: width 1
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &hatched, 0, nullptr), nullptr);  // cosmetic: solid brush
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_ALTERNATE, 3, &solid, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &solid, 17, entries), nullptr);  // at most 16
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &solid, 0, entries), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &solid, 2, entries), nullptr);  // entries without a user style
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, nullptr, 0, nullptr), nullptr);
  // Hatch styles run from 0 to 5; 6 and -1 are the values just outside that range.
  EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
  EXPECT_EQ(CreateHatchBrush(-1, 0), nullptr);
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
  EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 0, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 33, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
  // One row would take 0x7FFFFFFF * 4 bytes, just under 8 GiB, which already exceeds 32 bits;
  // times the height, the product exceeds a signed 64-bit integer too.
  EXPECT_EQ(CreateBitmap(0x7FFFFFFF, 0x7FFFFFFF, 1, 32, nullptr), nullptr);  // size overflows
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 100000, 100000, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);  // 40 GB
  // The width becomes small again so that the zero height is the only thing left to refuse.
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 0;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST(Objects, DeleteObjectSparesSelectedAndStockObjects) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  // SelectObject returns the object it replaces, here the brush a new DC starts with. It is kept
  // to be put back later.
  HGDIOBJ old = SelectObject(dc, brush);
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(brush));  // still selected
  LOGBRUSH lb;
  EXPECT_EQ(GetObjectW(brush, sizeof lb, &lb), int(sizeof lb));  // still alive
  // Putting the old brush back hands back ours and ends its selection; without this the next
  // DeleteObject would fail as the one above did.
  EXPECT_EQ(SelectObject(dc, old), brush);
  EXPECT_TRUE(DeleteObject(brush));
  // Deleting a stock object reports success but does nothing, so the return value proves little;
  // the next line checks that the handle still names an object.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock: stays
  EXPECT_NE(GetObjectType(GetStockObject(BLACK_PEN)), 0u);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteObject(dc));  // DeleteDC's work
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(MemoryDc, StartsWithAOneByOneMonochromeBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Kept because selecting it again is how the colour bitmap gets out of this DC further down.
  HGDIOBJ first = GetCurrentObject(dc, OBJ_BITMAP);
  BITMAP bm = {};
  ASSERT_EQ(GetObjectW(first, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // Compatible with a DC holding a monochrome bitmap: monochrome.
  HBITMAP mono = CreateCompatibleBitmap(dc, 16, 8);
  GetObjectW(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // A DC that isn't monochrome is needed here: the memory DC could only give one-bit bitmaps while
  // it holds its first one.
  HDC printer = CreateDCW(TEXT("WINSPOOL"), TEXT("p"), nullptr, nullptr);
  HBITMAP colour = CreateCompatibleBitmap(printer, 16, 8);
  GetObjectW(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(SelectObject(printer, colour), nullptr);  // only memory DCs take bitmaps
  EXPECT_EQ(SelectObject(dc, colour), first);
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, colour), nullptr);  // already in a DC
  EXPECT_FALSE(DeleteObject(colour));
  // Frees the colour bitmap from the DC, so the same DeleteObject that just failed now succeeds.
  SelectObject(dc, first);
  EXPECT_TRUE(DeleteObject(colour));
  EXPECT_TRUE(DeleteObject(mono));
  DeleteDC(other);
  DeleteDC(printer);
  DeleteDC(dc);
}

TEST(MemoryDc, MonochromeBitmapsTakeTheNearerOfBlackAndWhite) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, nullptr);  // all 0: black
  SelectObject(dc, mono);
  // 200 is 55 away from 255 and 200 away from 0; the 60 on the next line is 60 away from 0 and 195
  // from 255.
  SetPixel(dc, 1, 0, RGB(200, 200, 200));  // nearer white
  SetPixel(dc, 2, 0, RGB(60, 60, 60));     // nearer black
  {
    ScopedSelection pen(dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    MoveToEx(dc, 4, 0, nullptr);
    // LineTo leaves out its end point: x 4, 5 and 6 turn white and 7 stays black, as checked
    // below.
    LineTo(dc, 7, 0);
  }
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 0));
  for (int x = 4; x < 7; ++x) EXPECT_EQ(GetPixel(dc, x, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 7, 0), RGB(0, 0, 0));
  DeleteDC(dc);  // releases the bitmap
  EXPECT_TRUE(DeleteObject(mono));
}

TEST(MemoryDc, BottomUpDibSectionsStoreTheTopRowLast) {
  BITMAPINFO info = {};
  // A positive height, 3 here, makes the DIB bottom-up; a negative one would put the top row
  // first.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, dib);
  SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
  const BYTE* b = static_cast<const BYTE*>(bits);
  // A row is 2 * 4 = 8 bytes. The top row, y 0, is the third in memory and starts at byte 16; x 1
  // adds 4, giving byte 20 of 24.
  const BYTE* lastRowSecondPixel = b + 2 * 8 + 4;  // B, G, R, 0
  EXPECT_EQ(lastRowSecondPixel[0], 0x33);
  EXPECT_EQ(lastRowSecondPixel[1], 0x22);
  EXPECT_EQ(lastRowSecondPixel[2], 0x11);
  EXPECT_EQ(lastRowSecondPixel[3], 0x00);
  DeleteDC(dc);  // lets go of the bitmap, so that `dib` can delete it
}

}  // namespace
