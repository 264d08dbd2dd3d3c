// Metafile DCs: the records the calls made on them become, byte for byte as
// the record layouts give them; the header's bounds, frame, device sizes
// and counts; files written by CreateEnhMetaFileW; and metafiles recorded
// from any calls passing SetEnhMetaFileBits' checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gdi_trace.h"
#include "support/metafile_bytes.h"
#include "support/scoped_gdi_object.h"
#include "support/temp_folder.h"
#include "windows.h"

namespace {

using ::testing::ElementsAre;

// The metafile a DC recorded, its handle given back.
std::vector<uint8_t> Close(HDC dc) {
  // Closing ends the recording and uses up the DC, so callers of this helper have no DeleteDC to
  // make. The bytes are copied out while the metafile handle still exists, and the handle is
  // deleted afterwards.
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  EXPECT_NE(metafile, nullptr);
  std::vector<uint8_t> bytes = BitsOf(metafile);
  DeleteEnhMetaFile(metafile);
  return bytes;
}

// The records between the header and EMR_EOF.
std::vector<uint8_t> RecordsOf(const std::vector<uint8_t>& metafile) {
  // 128 bytes is a header of 108 without a description plus the 20 of EMR_EOF. Something shorter
  // has no room for both, and it gives an empty list instead of iterators that cross.
  if (metafile.size() < 128) return {};
  uint32_t headerSize;
  // The second dword of the header is its own size, and that takes in the description. With the
  // 13-unit description used in the counting test it is 136, so the records start there and not at
  // 108.
  memcpy(&headerSize, &metafile[4], 4);
  return std::vector<uint8_t>(metafile.begin() + headerSize, metafile.end() - 20);
}

// Copies the bytes into a struct instead of casting the pointer, so alignment does not matter. A
// metafile shorter than the struct leaves the header zeroed, and the field checks then work on
// zeros and not on memory past the end.
ENHMETAHEADER HeaderOf(const std::vector<uint8_t>& metafile) {
  ENHMETAHEADER header = {};
  if (metafile.size() >= sizeof header) memcpy(&header, metafile.data(), sizeof header);
  return header;
}

// Records written out by their documented layouts.
MetafileBytes Rec(uint32_t type, uint32_t size) { return std::move(MetafileBytes().Dword(type).Dword(size)); }

// Strings the records together without checking them. Each record's size was handed to Rec by the
// test, so a wrong size shows up as a byte difference from the recording and not here.
std::vector<uint8_t> Join(std::initializer_list<MetafileBytes> records) {
  MetafileBytes all;
  for (const MetafileBytes& r : records) all.Append(r.bytes());
  return all.bytes();
}

// Twelve bytes: type, size and the index in the metafile's object table. The chained calls hand
// back a reference to the temporary, and std::move lets the result be moved out of it instead of
// copied.
MetafileBytes Select(uint32_t index) { return std::move(Rec(EMR_SELECTOBJECT, 12).Dword(index)); }
MetafileBytes Delete(uint32_t index) { return std::move(Rec(EMR_DELETEOBJECT, 12).Dword(index)); }
// The top bit marks a stock object, which needs no creation record and takes no table index.
// BLACK_PEN, which is 7, becomes 0x80000007.
MetafileBytes Stock(uint32_t index) { return Select(0x80000000u | index); }

// A BITMAPINFOHEADER of a bottom-up BI_RGB DIB.
MetafileBytes& DibHeader(MetafileBytes& b, int32_t width, int32_t height, uint16_t bits, uint32_t imageBytes) {
  // Appends the 40 bytes to the record in b and returns that same record, so a caller can go on
  // with the colour table and pixels. The positive height is what makes the rows run from the
  // bottom up. imageBytes has to match the padded rows the caller then writes.
  return b.Dword(40)
      .Long(width)
      .Long(height)
      .Word(1)
      .Word(bits)
      .Dword(0)
      .Dword(imageBytes)
      .Long(0)
      .Long(0)
      .Dword(0)
      .Dword(0);
}

// One row of a table: the calls to make on a fresh metafile DC and the exact bytes they must
// leave. The name is printed when the bytes differ, since the cases of a table share one test.
struct RecordCase {
  const char* name;
  std::function<void(HDC)> calls;
  std::vector<uint8_t> expected;  // the records between header and EMR_EOF
};

// Calls that change the DC without drawing. The expected lists also show by omission which calls
// leave no record, such as SetGraphicsMode and calls that are refused.
std::vector<RecordCase> StateCases() {
  std::vector<RecordCase> cases;
  cases.push_back({"SaveDC and RestoreDC, levels counted back from the newest",
                   [](HDC dc) {
                     SaveDC(dc);
                     SaveDC(dc);
                     SaveDC(dc);
                     // Three saves make levels 1, 2 and 3. Going back to level 2 drops levels 3
                     // and 2, which counted from the newest is -2, and that is what the record
                     // holds. Level 1 remains for the next call, recorded as -1.
                     RestoreDC(dc, 2);
                     RestoreDC(dc, -1);
                   },
                   Join({Rec(EMR_SAVEDC, 8), Rec(EMR_SAVEDC, 8), Rec(EMR_SAVEDC, 8),
                         std::move(Rec(EMR_RESTOREDC, 12).Long(-2)), std::move(Rec(EMR_RESTOREDC, 12).Long(-1))})});
  cases.push_back(
      {"mapping mode, window and viewport",
       [](HDC dc) {
         // The mapping mode comes first because window and viewport extents take effect in the
         // isotropic and anisotropic modes; the fixed modes ignore them.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExtEx(dc, 1000, 2000, nullptr);
         SetViewportExtEx(dc, 100, -200, nullptr);
         SetWindowOrgEx(dc, 10, 20, nullptr);
         SetViewportOrgEx(dc, -5, 7, nullptr);
         // An offset has no record of its own here. (10, 20) moved by (5, -5) is written as a
         // window origin of (15, 15), and the viewport's (-5, 7) moved by (1, 1) as (-4, 8).
         OffsetWindowOrgEx(dc, 5, -5, nullptr);  // the origin it sets
         OffsetViewportOrgEx(dc, 1, 1, nullptr);
       },
       Join({std::move(Rec(EMR_SETMAPMODE, 12).Dword(MM_ANISOTROPIC)),
             std::move(Rec(EMR_SETWINDOWEXTEX, 16).Pair(1000, 2000)),
             std::move(Rec(EMR_SETVIEWPORTEXTEX, 16).Pair(100, -200)),
             std::move(Rec(EMR_SETWINDOWORGEX, 16).Pair(10, 20)), std::move(Rec(EMR_SETVIEWPORTORGEX, 16).Pair(-5, 7)),
             std::move(Rec(EMR_SETWINDOWORGEX, 16).Pair(15, 15)),
             std::move(Rec(EMR_SETVIEWPORTORGEX, 16).Pair(-4, 8))})});
  cases.push_back(
      {"modes, colours, alignment, miter limit, brush origin, current position",
       [](HDC dc) {
         SetBkMode(dc, TRANSPARENT);
         // A COLORREF keeps red in its lowest byte, so RGB(1, 2, 3) is expected as 0x00030201 and
         // the pure red of the next call as 0x000000FF.
         SetBkColor(dc, RGB(1, 2, 3));
         SetTextColor(dc, RGB(255, 0, 0));
         SetROP2(dc, R2_XORPEN);
         SetPolyFillMode(dc, WINDING);
         SetStretchBltMode(dc, HALFTONE);
         // TA_BASELINE is 24 and TA_CENTER is 6, which gives the 30 expected in the record.
         SetTextAlign(dc, TA_BASELINE | TA_CENTER);
         SetArcDirection(dc, AD_CLOCKWISE);
         SetMiterLimit(dc, 4.5f, nullptr);
         SetBrushOrgEx(dc, 3, 4, nullptr);
         MoveToEx(dc, 7, -8, nullptr);
       },
       Join({std::move(Rec(EMR_SETBKMODE, 12).Dword(1)), std::move(Rec(EMR_SETBKCOLOR, 12).Dword(0x00030201)),
             std::move(Rec(EMR_SETTEXTCOLOR, 12).Dword(0x000000FF)), std::move(Rec(EMR_SETROP2, 12).Dword(7)),
             std::move(Rec(EMR_SETPOLYFILLMODE, 12).Dword(2)), std::move(Rec(EMR_SETSTRETCHBLTMODE, 12).Dword(4)),
             std::move(Rec(EMR_SETTEXTALIGN, 12).Dword(30)), std::move(Rec(EMR_SETARCDIRECTION, 12).Dword(2)),
             std::move(Rec(EMR_SETMITERLIMIT, 12).Float(4.5f)), std::move(Rec(EMR_SETBRUSHORGEX, 16).Pair(3, 4)),
             std::move(Rec(EMR_MOVETOEX, 16).Pair(7, -8))})});
  cases.push_back(
      {"world transforms (the graphics mode has no record)",
       [](HDC dc) {
         // World transforms are refused in GM_COMPATIBLE, so the mode has to be switched first.
         // The expected list starts directly with the transform, which is how the missing record
         // for the mode is checked.
         SetGraphicsMode(dc, GM_ADVANCED);
         XFORM x = {2, 0.5f, -0.5f, 1, 10, -20};
         SetWorldTransform(dc, &x);
         ModifyWorldTransform(dc, &x, MWT_RIGHTMULTIPLY);
         // No matrix is passed, yet the record has a fixed place for one. It is expected to hold
         // the identity, 1 0 0 1 0 0, followed by the mode.
         ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
       },
       Join({std::move(Rec(EMR_SETWORLDTRANSFORM, 32).Float(2).Float(0.5f).Float(-0.5f).Float(1).Float(10).Float(-20)),
             std::move(Rec(EMR_MODIFYWORLDTRANSFORM, 36)
                           .Float(2)
                           .Float(0.5f)
                           .Float(-0.5f)
                           .Float(1)
                           .Float(10)
                           .Float(-20)
                           .Dword(MWT_RIGHTMULTIPLY)),
             std::move(Rec(EMR_MODIFYWORLDTRANSFORM, 36)
                           .Float(1)
                           .Float(0)
                           .Float(0)
                           .Float(1)
                           .Float(0)
                           .Float(0)
                           .Dword(MWT_IDENTITY))})});
  // Each call here breaks a rule of its function, and the expected list is empty. A record written
  // before the arguments were checked would show up as extra bytes.
  cases.push_back({"calls that fail record nothing",
                   [](HDC dc) {
                     const POINT one[1] = {{1, 1}};
                     const POINT three[3] = {{0, 0}, {1, 1}, {2, 2}};
                     // A polyline needs at least two points. A Bezier needs a start and three
                     // points for each curve, so the three points of the next call are one short.
                     Polyline(dc, one, 1);
                     PolyBezier(dc, three, 3);
                     Polyline(dc, nullptr, 4);
                     SetBkMode(dc, 99);
                     // Nothing has been saved on this fresh DC, so there is no level to go back
                     // to.
                     RestoreDC(dc, -1);
                     XFORM x = {1, 0, 0, 1, 5, 5};
                     SetWorldTransform(dc, &x);  // GM_COMPATIBLE
                     // No path was begun, so there is none to end, and the fill that follows finds
                     // no finished path either.
                     EndPath(dc);
                     FillPath(dc);
                     // The brush is deleted before it was ever selected, so it has no table entry
                     // and its deletion writes nothing. The dead handle is then tried both as an
                     // object to select and as a clip region.
                     HBRUSH stale = CreateSolidBrush(0);
                     DeleteObject(stale);
                     SelectObject(dc, stale);
                     SelectClipRgn(dc, reinterpret_cast<HRGN>(stale));
                   },
                   {}});
  return cases;
}

// Covers the object table: an object gets an index and a creation record when it is first
// selected, later selections refer to that index, and deleting it writes a deletion record and
// frees the index. Each case puts a stock object back before deleting, because an object still
// selected is not deleted.
std::vector<RecordCase> ObjectCases() {
  std::vector<RecordCase> cases;
  cases.push_back({"a pen: created on its first selection, deleted when deleted",
                   [](HDC dc) {
                     HPEN pen = CreatePen(PS_DASH, 3, RGB(255, 0, 0));
                     // The first selection writes two records, the creation and the selection. The
                     // second writes a selection alone, because the pen already has index 1.
                     SelectObject(dc, pen);
                     SelectObject(dc, pen);
                     SelectObject(dc, GetStockObject(BLACK_PEN));
                     DeleteObject(pen);
                   },
                   Join({std::move(Rec(EMR_CREATEPEN, 28).Dword(1).Dword(PS_DASH).Pair(3, 0).Dword(0x000000FF)),
                         Select(1), Select(1), Stock(BLACK_PEN), Delete(1)})});
  cases.push_back(
      {"an extended pen with a user style",
       [](HDC dc) {
         LOGBRUSH lb = {BS_SOLID, RGB(0, 0, 255), 0};
         // A dash of 4 and a gap of 2. They sit at the end of the record as a count and two
         // dwords, so the size is 8 + 11 * 4 + 2 * 4 = 60 bytes.
         const DWORD style[2] = {4, 2};
         HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5, &lb, 2, style);
         SelectObject(dc, pen);
         SelectObject(dc, GetStockObject(BLACK_PEN));
         DeleteObject(pen);
       },
       Join({std::move(Rec(EMR_EXTCREATEPEN, 60)
                           .Dword(1)  // ihPen
                           .Dword(0)  // offBmi, cbBmi, offBits, cbBits: no DIB
                           .Dword(0)
                           .Dword(0)
                           .Dword(0)
                           .Dword(0x00012207)  // PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT | PS_USERSTYLE
                           .Dword(5)
                           .Dword(BS_SOLID)
                           .Dword(0x00FF0000)
                           .Dword(0)  // hatch
                           .Dword(2)
                           .Dword(4)
                           .Dword(2)),
             Select(1), Stock(BLACK_PEN), Delete(1)})});
  {
    // The fixed part takes 8 + 11 * 4 = 52 bytes, so the DIB header starts at 52. Its 40 bytes put
    // the pixels at 92, and one 32-bit pixel ends the record at 96.
    MetafileBytes patterned = Rec(EMR_EXTCREATEPEN, 96);
    patterned.Dword(1).Dword(52).Dword(40).Dword(92).Dword(4);  // ihPen, the DIB after the pen
    // The pen was made with BS_PATTERN and a bitmap handle, which would mean nothing to a reader
    // of the metafile. The record is therefore of the DIB style, with the colour use in the colour
    // field, a hatch of 0 and no style entries.
    patterned.Dword(PS_GEOMETRIC).Dword(4).Dword(BS_DIBPATTERNPT).Dword(DIB_RGB_COLORS).Dword(0).Dword(0);
    DibHeader(patterned, 1, 1, 32, 4).Dword(0x00ABCDEF);
    cases.push_back({"a pen of a pattern, which the record carries as a DIB",
                     [](HDC dc) {
                       const uint32_t pixel = 0x00ABCDEF;
                       HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, &pixel);
                       // The brush holds the bitmap's handle. The bitmap has to live until the pen
                       // is first selected, as that is when its pixels go into the record; a pen
                       // whose bitmap is gone by then is refused.
                       LOGBRUSH lb = {BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
                       HPEN pen = ExtCreatePen(PS_GEOMETRIC, 4, &lb, 0, nullptr);
                       SelectObject(dc, pen);
                       SelectObject(dc, GetStockObject(BLACK_PEN));
                       DeleteObject(pen);
                       DeleteObject(bitmap);
                     },
                     Join({patterned, Select(1), Stock(BLACK_PEN), Delete(1)})});
  }
  cases.push_back(
      {"solid, hatched and stock brushes",
       [](HDC dc) {
         HBRUSH solid = CreateSolidBrush(RGB(0, 0, 255));
         HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 255, 0));
         // Both brushes are alive at the same time, so the second gets index 2 even though the
         // first is no longer selected once the second is. An index is freed by deletion and not
         // by deselection.
         SelectObject(dc, solid);
         SelectObject(dc, hatch);
         // NULL_BRUSH and DC_BRUSH are stock objects, so each is recorded as a selection with the
         // top bit set and takes no index.
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         SelectObject(dc, GetStockObject(DC_BRUSH));
         DeleteObject(solid);
         DeleteObject(hatch);
       },
       Join({std::move(Rec(EMR_CREATEBRUSHINDIRECT, 24).Dword(1).Dword(BS_SOLID).Dword(0x00FF0000).Dword(0)), Select(1),
             std::move(Rec(EMR_CREATEBRUSHINDIRECT, 24).Dword(2).Dword(BS_HATCHED).Dword(0x0000FF00).Dword(HS_CROSS)),
             Select(2), Stock(NULL_BRUSH), Stock(DC_BRUSH), Delete(1), Delete(2)})});
  {
    // The size adds up as 8 for type and size, 4 for the index, 92 for the LOGFONTW, 256 for the
    // three names and 8 for the empty design vector: 368 bytes.
    MetafileBytes font = Rec(EMR_EXTCREATEFONTINDIRECTW, 368);
    font.Dword(1)  // ihFonts
        .Long(-12)
        .Long(0)
        .Long(0)
        .Long(0)
        .Long(FW_NORMAL)  // height, width, escapement, orientation, weight
        .Byte(1)
        .Byte(0)
        .Byte(0)
        .Byte(DEFAULT_CHARSET)  // italic, underline, strike-out, charset
        .Byte(0)
        .Byte(0)
        .Byte(0)
        .Byte(0)  // precisions, quality, pitch and family
        .Text(u"Arial", 5)
        .Zeros(27 * 2)                    // the rest of the 32-unit face name
        .Zeros(64 * 2 + 32 * 2 + 32 * 2)  // full name, style, script
        .Dword(0x08007664)                // the design vector's signature
        .Dword(0);                        // no axes
    cases.push_back({"a font",
                     [](HDC dc) {
                       // Fields left at zero here appear as zeros in the record. The full name,
                       // style and script have no place in a LOGFONTW and are expected as zeros
                       // too.
                       LOGFONTW lf = {};
                       lf.lfHeight = -12;
                       lf.lfWeight = FW_NORMAL;
                       lf.lfItalic = 1;
                       lf.lfCharSet = DEFAULT_CHARSET;
                       // Six units, so the terminator is copied with the five letters.
                       memcpy(lf.lfFaceName, u"Arial", 6 * sizeof(char16_t));
                       HFONT f = CreateFontIndirectW(&lf);
                       SelectObject(dc, f);
                       SelectObject(dc, GetStockObject(SYSTEM_FONT));
                       DeleteObject(f);
                     },
                     Join({font, Select(1), Stock(SYSTEM_FONT), Delete(1)})});
  }
  // A solid pen one unit wide. The cases below give each pen its own colour, so that a creation
  // record shows which pen it belongs to even where an index is used twice.
  auto pen = [](uint32_t index, COLORREF c) {
    return std::move(Rec(EMR_CREATEPEN, 28).Dword(index).Dword(PS_SOLID).Pair(1, 0).Dword(c));
  };
  {
    // The first and third pens share index 1 and differ in colour. The second stays at 2
    // throughout, so the third can only have taken the index the first gave up.
    MetafileBytes a = pen(1, 1), b = pen(2, 2), c = pen(1, 3);
    cases.push_back({"a deleted object's index goes to the next new one",
                     [](HDC dc) {
                       HPEN first = CreatePen(PS_SOLID, 1, 1), second = CreatePen(PS_SOLID, 1, 2);
                       HPEN third = CreatePen(PS_SOLID, 1, 3);
                       SelectObject(dc, first);
                       SelectObject(dc, second);
                       SelectObject(dc, GetStockObject(BLACK_PEN));
                       // The order matters: the first pen is deleted before the third is selected,
                       // so index 1 is free by then. With the deletion after that selection the
                       // third pen would have to take an index of its own.
                       DeleteObject(first);
                       SelectObject(dc, third);
                       SelectObject(dc, GetStockObject(BLACK_PEN));
                       DeleteObject(second);
                       DeleteObject(third);
                     },
                     Join({a, Select(1), b, Select(2), Stock(BLACK_PEN), Delete(1), c, Select(1), Stock(BLACK_PEN),
                           Delete(2), Delete(1)})});
  }
  {
    // A 2 x 2 monochrome pattern, pixels (0, 0) and (1, 1) set; DIB rows
    // bottom-up, each padded to 4 bytes.
    MetafileBytes mono = Rec(EMR_CREATEMONOBRUSH, 88);
    // Index, colour use, then offset and size of the DIB header and of the pixels. The 40-byte
    // header and two palette entries make 48 bytes from offset 32, so the pixels start at 80, and
    // two rows of 4 bytes end the record at 88.
    mono.Dword(1).Dword(DIB_RGB_COLORS).Dword(32).Dword(48).Dword(80).Dword(8);
    // Black and white form the palette, then come the rows. The bottom row is first: 0x40 sets its
    // second pixel, (1, 1), and 0x80 in the row above sets (0, 0).
    DibHeader(mono, 2, 2, 1, 8).Dword(0x00000000).Dword(0x00FFFFFF).Dword(0x40).Dword(0x80);
    // A 1 x 2 colour pattern, 0x112233 above 0x445566.
    MetafileBytes colour = Rec(EMR_CREATEDIBPATTERNBRUSHPT, 80);
    // A 32-bit DIB has no palette, so its header takes 40 bytes and the pixels start at 72. Two
    // pixels of 4 bytes end the record at 80.
    colour.Dword(2).Dword(DIB_RGB_COLORS).Dword(32).Dword(40).Dword(72).Dword(8);
    DibHeader(colour, 1, 2, 32, 8).Dword(0x00445566).Dword(0x00112233);
    cases.push_back({"pattern brushes carry their pattern",
                     [](HDC dc) {
                       // CreateBitmap takes its rows from the top down and padded to 2 bytes,
                       // while the DIB in the record runs from the bottom up and pads to 4. The
                       // recorder has to turn the rows over and widen them.
                       const uint8_t monoBits[4] = {0x80, 0, 0x40, 0};  // rows padded to 2 bytes
                       const uint32_t colourBits[2] = {0x00112233, 0x00445566};
                       HBITMAP monoBitmap = CreateBitmap(2, 2, 1, 1, monoBits);
                       HBITMAP colourBitmap = CreateBitmap(1, 2, 1, 32, colourBits);
                       HBRUSH first = CreatePatternBrush(monoBitmap), second = CreatePatternBrush(colourBitmap);
                       SelectObject(dc, first);
                       SelectObject(dc, second);
                       SelectObject(dc, GetStockObject(WHITE_BRUSH));
                       // The bitmaps are deleted along with the brushes, yet two deletions are
                       // expected and not four: a bitmap was not selected into the DC and so has
                       // no entry in its table.
                       for (HGDIOBJ o : {HGDIOBJ(first), HGDIOBJ(second), HGDIOBJ(monoBitmap), HGDIOBJ(colourBitmap)})
                         DeleteObject(o);
                     },
                     Join({mono, Select(1), colour, Select(2), Stock(WHITE_BRUSH), Delete(1), Delete(2)})});
  }
  return cases;
}

// Drawing, path, clipping and blt calls. Many of these records carry a bounding box ahead of their
// data, so the cases check how that box is worked out as well as the arguments.
std::vector<RecordCase> DrawingCases() {
  std::vector<RecordCase> cases;
  cases.push_back(
      {"lines and polylines, 16-bit while every point fits",
       [](HDC dc) {
         LineTo(dc, 10, 20);
         // The box spans the smallest and largest coordinates, both included: x from -3 to 10 and
         // y from 0 to 7. The size is 8 + 16 + 4 + 3 * 4 = 40 bytes.
         const POINT small[3] = {{0, 0}, {10, 5}, {-3, 7}};
         Polyline(dc, small, 3);
         // 40000 is above 32767, so the whole record changes to its 32-bit form. Both points then
         // take 8 bytes, including the one that would have fitted.
         const POINT large[2] = {{0, 0}, {40000, -5}};
         Polyline(dc, large, 2);
         // The two ends of the signed 16-bit range still fit. The next polygon starts one below
         // the lower end, at -32769, and so must be written in 32 bits.
         const POINT edges[3] = {{-32768, 0}, {32767, 1}, {0, 2}};
         Polygon(dc, edges, 3);
         const POINT past[3] = {{-32769, 0}, {0, 1}, {0, 2}};
         Polygon(dc, past, 3);
         // Sets the start of the line that follows. The recorded points start at x = 5, but the
         // box is expected to start at x = 1, which comes from this position.
         MoveToEx(dc, 1, 1, nullptr);
         const POINT to[2] = {{5, 6}, {7, -2}};
         PolylineTo(dc, to, 2);  // the bounds take in the current position
       },
       Join({std::move(Rec(EMR_LINETO, 16).Pair(10, 20)),
             std::move(Rec(EMR_POLYLINE16, 40)
                           .Rect(-3, 0, 10, 7)
                           .Dword(3)
                           .Short(0)
                           .Short(0)
                           .Short(10)
                           .Short(5)
                           .Short(-3)
                           .Short(7)),
             std::move(Rec(EMR_POLYLINE, 44).Rect(0, -5, 40000, 0).Dword(2).Pair(0, 0).Pair(40000, -5)),
             std::move(Rec(EMR_POLYGON16, 40)
                           .Rect(-32768, 0, 32767, 2)
                           .Dword(3)
                           .Short(-32768)
                           .Short(0)
                           .Short(32767)
                           .Short(1)
                           .Short(0)
                           .Short(2)),
             std::move(Rec(EMR_POLYGON, 52).Rect(-32769, 0, 0, 2).Dword(3).Pair(-32769, 0).Pair(0, 1).Pair(0, 2)),
             std::move(Rec(EMR_MOVETOEX, 16).Pair(1, 1)),
             std::move(Rec(EMR_POLYLINETO16, 36).Rect(1, -2, 7, 6).Dword(2).Short(5).Short(6).Short(7).Short(-2))})});
  cases.push_back({"groups of polylines and polygons",
                   [](HDC dc) {
                     // The same five points are cut as 2 + 3 for the lines and as 3 + 2 for the
                     // polygons. The boxes and points of the two records agree, and the type and
                     // the counts tell them apart.
                     const POINT pts[5] = {{0, 0}, {4, 0}, {0, 1}, {5, 5}, {9, 1}};
                     const DWORD lineCounts[2] = {2, 3};
                     const INT polygonCounts[2] = {3, 2};
                     PolyPolyline(dc, pts, lineCounts, 2);
                     PolyPolygon(dc, pts, polygonCounts, 2);
                     // One coordinate of 70000 in the first group moves the points of both groups
                     // to the 32-bit form.
                     const POINT far[4] = {{0, 0}, {70000, 0}, {0, 1}, {1, 1}};
                     const DWORD farCounts[2] = {2, 2};
                     PolyPolyline(dc, far, farCounts, 2);
                   },
                   Join({std::move(Rec(EMR_POLYPOLYLINE16, 60)
                                       .Rect(0, 0, 9, 5)
                                       .Dword(2)
                                       .Dword(5)
                                       .Dword(2)
                                       .Dword(3)
                                       .Short(0)
                                       .Short(0)
                                       .Short(4)
                                       .Short(0)
                                       .Short(0)
                                       .Short(1)
                                       .Short(5)
                                       .Short(5)
                                       .Short(9)
                                       .Short(1)),
                         std::move(Rec(EMR_POLYPOLYGON16, 60)
                                       .Rect(0, 0, 9, 5)
                                       .Dword(2)
                                       .Dword(5)
                                       .Dword(3)
                                       .Dword(2)
                                       .Short(0)
                                       .Short(0)
                                       .Short(4)
                                       .Short(0)
                                       .Short(0)
                                       .Short(1)
                                       .Short(5)
                                       .Short(5)
                                       .Short(9)
                                       .Short(1)),
                         std::move(Rec(EMR_POLYPOLYLINE, 72)
                                       .Rect(0, 0, 70000, 1)
                                       .Dword(2)
                                       .Dword(4)
                                       .Dword(2)
                                       .Dword(2)
                                       .Pair(0, 0)
                                       .Pair(70000, 0)
                                       .Pair(0, 1)
                                       .Pair(1, 1))})});
  cases.push_back({"Bezier curves",
                   [](HDC dc) {
                     const POINT curve[4] = {{0, 0}, {10, 20}, {20, -20}, {30, 0}};
                     // The box is that of the control points and not of the curve. It reaches y =
                     // 20 and y = -20, though the curve itself stays within about 6 of the axis.
                     PolyBezier(dc, curve, 4);
                     MoveToEx(dc, -1, 2, nullptr);
                     // The start of a PolyBezierTo is the current position, so three points make
                     // one curve. The position (-1, 2) is not among the recorded points, but it
                     // moves the left of the box from 10 to -1.
                     PolyBezierTo(dc, curve + 1, 3);
                   },
                   Join({std::move(Rec(EMR_POLYBEZIER16, 44)
                                       .Rect(0, -20, 30, 20)
                                       .Dword(4)
                                       .Short(0)
                                       .Short(0)
                                       .Short(10)
                                       .Short(20)
                                       .Short(20)
                                       .Short(-20)
                                       .Short(30)
                                       .Short(0)),
                         std::move(Rec(EMR_MOVETOEX, 16).Pair(-1, 2)),
                         std::move(Rec(EMR_POLYBEZIERTO16, 40)
                                       .Rect(-1, -20, 30, 20)
                                       .Dword(3)
                                       .Short(10)
                                       .Short(20)
                                       .Short(20)
                                       .Short(-20)
                                       .Short(30)
                                       .Short(0))})});
  // In GM_COMPATIBLE a shape leaves out its box's right and bottom edges;
  // the record holds the box right and bottom included (ordered first),
  // as the shape is drawn. In GM_ADVANCED the box as given.
  cases.push_back(
      {"shapes and pixels, their boxes right and bottom included",
       [](HDC dc) {
         // The box 1, 2, 30, 40 loses one unit at the right and bottom and is recorded as 1, 2,
         // 29, 39.
         Rectangle(dc, 1, 2, 30, 40);
         Ellipse(dc, -5, -6, 7, 8);
         RoundRect(dc, 0, 0, 20, 10, 4, 6);
         // Just the box is reduced. The two points that give the arc's ends are recorded as
         // passed, and so is the corner size of the rounded rectangle before it.
         Arc(dc, 0, 0, 10, 10, 10, 5, 0, 5);
         ArcTo(dc, 0, 0, 10, 10, 10, 5, 0, 5);
         Pie(dc, 0, 0, 10, 10, 10, 5, 0, 5);
         Chord(dc, 0, 0, 10, 10, 10, 5, 0, 5);
         SetPixelV(dc, 3, 4, RGB(1, 2, 3));
         // SetPixel ends up in the same record type as SetPixelV, as the expected list shows.
         SetPixel(dc, 5, 6, RGB(9, 9, 9));
       },
       Join({std::move(Rec(EMR_RECTANGLE, 24).Rect(1, 2, 29, 39)), std::move(Rec(EMR_ELLIPSE, 24).Rect(-5, -6, 6, 7)),
             std::move(Rec(EMR_ROUNDRECT, 32).Rect(0, 0, 19, 9).Pair(4, 6)),
             std::move(Rec(EMR_ARC, 40).Rect(0, 0, 9, 9).Pair(10, 5).Pair(0, 5)),
             std::move(Rec(EMR_ARCTO, 40).Rect(0, 0, 9, 9).Pair(10, 5).Pair(0, 5)),
             std::move(Rec(EMR_PIE, 40).Rect(0, 0, 9, 9).Pair(10, 5).Pair(0, 5)),
             std::move(Rec(EMR_CHORD, 40).Rect(0, 0, 9, 9).Pair(10, 5).Pair(0, 5)),
             std::move(Rec(EMR_SETPIXELV, 20).Pair(3, 4).Dword(0x00030201)),
             std::move(Rec(EMR_SETPIXELV, 20).Pair(5, 6).Dword(0x00090909))})});
  cases.push_back(
      {"boxes given backwards in GM_COMPATIBLE are ordered, then lose their right and bottom",
       [](HDC dc) {
         // Ordering comes first: 30, 40, 1, 2 becomes 1, 2, 30, 40 and then 1, 2, 29, 39. Taking
         // one off before ordering would shorten the wrong edges.
         Rectangle(dc, 30, 40, 1, 2);
         Ellipse(dc, 7, -6, -5, 8);
         RoundRect(dc, 0, 10, 20, 0, 4, 6);
         Pie(dc, 10, 10, 0, 0, 10, 5, 0, 5);
       },
       Join({std::move(Rec(EMR_RECTANGLE, 24).Rect(1, 2, 29, 39)), std::move(Rec(EMR_ELLIPSE, 24).Rect(-5, -6, 6, 7)),
             std::move(Rec(EMR_ROUNDRECT, 32).Rect(0, 0, 19, 9).Pair(4, 6)),
             std::move(Rec(EMR_PIE, 40).Rect(0, 0, 9, 9).Pair(10, 5).Pair(0, 5))})});
  cases.push_back(
      {"boxes in GM_ADVANCED as given",
       [](HDC dc) {
         SetGraphicsMode(dc, GM_ADVANCED);
         // The corners stay swapped in the record, since in this mode the box is neither ordered
         // nor reduced.
         Rectangle(dc, 30, 40, 1, 2);
         Ellipse(dc, -5, -6, 7, 8);
         RoundRect(dc, 0, 0, 20, 10, 4, 6);
         Chord(dc, 10, 0, 0, 10, 10, 5, 0, 5);
         // The rule follows the mode at the time of each call. Back in GM_COMPATIBLE, a box of 0,
         // 0, 4, 4 is recorded as 0, 0, 3, 3 again.
         SetGraphicsMode(dc, GM_COMPATIBLE);
         Rectangle(dc, 0, 0, 4, 4);
       },
       Join({std::move(Rec(EMR_RECTANGLE, 24).Rect(30, 40, 1, 2)), std::move(Rec(EMR_ELLIPSE, 24).Rect(-5, -6, 7, 8)),
             std::move(Rec(EMR_ROUNDRECT, 32).Rect(0, 0, 20, 10).Pair(4, 6)),
             std::move(Rec(EMR_CHORD, 40).Rect(10, 0, 0, 10).Pair(10, 5).Pair(0, 5)),
             std::move(Rec(EMR_RECTANGLE, 24).Rect(0, 0, 3, 3))})});
  // The calls inside a path are recorded as they come, and the record that uses the path carries
  // the box of what was gathered. Using a path consumes it, so each use is preceded by a new
  // BeginPath.
  cases.push_back({"paths, with the bounds of the path used",
                   [](HDC dc) {
                     BeginPath(dc);
                     MoveToEx(dc, 2, 3, nullptr);
                     LineTo(dc, 20, 3);
                     LineTo(dc, 20, 30);
                     CloseFigure(dc);
                     EndPath(dc);
                     // The box covers the three points of the figure: x from 2 to 20 and y from 3
                     // to 30.
                     StrokePath(dc);
                     BeginPath(dc);
                     Rectangle(dc, 0, 0, 8, 8);  // in GM_COMPATIBLE the path runs to 7
                     EndPath(dc);
                     FillPath(dc);
                     BeginPath(dc);
                     MoveToEx(dc, 1, 1, nullptr);
                     LineTo(dc, 5, 5);
                     EndPath(dc);
                     // Flattening changes the path and keeps it, so the same path is still there
                     // to be stroked and filled on the next line.
                     FlattenPath(dc);
                     StrokeAndFillPath(dc);
                     BeginPath(dc);
                     // Dropping the open path has a record of its own, so a player also discards
                     // it. No EndPath goes with it.
                     AbortPath(dc);
                     BeginPath(dc);
                     Rectangle(dc, 0, 0, 4, 4);
                     EndPath(dc);
                     // The record for a clip path has the combining mode and no box, which makes
                     // it 12 bytes against the 24 of the filling and stroking records.
                     SelectClipPath(dc, RGN_AND);
                   },
                   Join({Rec(EMR_BEGINPATH, 8),
                         std::move(Rec(EMR_MOVETOEX, 16).Pair(2, 3)),
                         std::move(Rec(EMR_LINETO, 16).Pair(20, 3)),
                         std::move(Rec(EMR_LINETO, 16).Pair(20, 30)),
                         Rec(EMR_CLOSEFIGURE, 8),
                         Rec(EMR_ENDPATH, 8),
                         std::move(Rec(EMR_STROKEPATH, 24).Rect(2, 3, 20, 30)),
                         Rec(EMR_BEGINPATH, 8),
                         std::move(Rec(EMR_RECTANGLE, 24).Rect(0, 0, 7, 7)),
                         Rec(EMR_ENDPATH, 8),
                         std::move(Rec(EMR_FILLPATH, 24).Rect(0, 0, 7, 7)),
                         Rec(EMR_BEGINPATH, 8),
                         std::move(Rec(EMR_MOVETOEX, 16).Pair(1, 1)),
                         std::move(Rec(EMR_LINETO, 16).Pair(5, 5)),
                         Rec(EMR_ENDPATH, 8),
                         Rec(EMR_FLATTENPATH, 8),
                         std::move(Rec(EMR_STROKEANDFILLPATH, 24).Rect(1, 1, 5, 5)),
                         Rec(EMR_BEGINPATH, 8),
                         Rec(EMR_ABORTPATH, 8),
                         Rec(EMR_BEGINPATH, 8),
                         std::move(Rec(EMR_RECTANGLE, 24).Rect(0, 0, 3, 3)),
                         Rec(EMR_ENDPATH, 8),
                         std::move(Rec(EMR_SELECTCLIPPATH, 12).Dword(RGN_AND))})});
  {
    // RGNDATA of the rectangle (0, 0, 10, 10): its header (dwSize 32,
    // RDH_RECTANGLES, one rect of 16 bytes, the bounds), then the rect.
    auto region = [](uint32_t mode) {
      // 8 bytes of type and size, the byte count 48, the mode, then the region data of 32 + 16
      // bytes: 64 in all. The rectangle appears twice because a region of one rectangle is its own
      // bounds.
      return std::move(Rec(EMR_EXTSELECTCLIPRGN, 64)
                           .Dword(48)
                           .Dword(mode)
                           .Dword(32)
                           .Dword(1)
                           .Dword(1)
                           .Dword(16)
                           .Rect(0, 0, 10, 10)
                           .Rect(0, 0, 10, 10));
    };
    cases.push_back({"clipping",
                     [](HDC dc) {
                       IntersectClipRect(dc, 1, 2, 3, 4);
                       ExcludeClipRect(dc, 0, 0, 1, 1);
                       OffsetClipRgn(dc, 5, 6);
                       HRGN rgn = CreateRectRgn(0, 0, 10, 10);
                       SelectClipRgn(dc, rgn);
                       ExtSelectClipRgn(dc, rgn, RGN_DIFF);
                       // A null region removes the clip. It is recorded with a byte count of 0 and
                       // no region data, so the record ends after the mode at 16 bytes.
                       SelectClipRgn(dc, nullptr);
                       SelectObject(dc, rgn);  // recorded as the SelectClipRgn it makes
                       // A region is written out in full where it is used and gets no table index,
                       // so its deletion leaves no record.
                       DeleteObject(rgn);
                     },
                     Join({std::move(Rec(EMR_INTERSECTCLIPRECT, 24).Rect(1, 2, 3, 4)),
                           std::move(Rec(EMR_EXCLUDECLIPRECT, 24).Rect(0, 0, 1, 1)),
                           std::move(Rec(EMR_OFFSETCLIPRGN, 16).Pair(5, 6)), region(RGN_COPY), region(RGN_DIFF),
                           std::move(Rec(EMR_EXTSELECTCLIPRGN, 16).Dword(0).Dword(RGN_COPY)), region(RGN_COPY)})});
  }
  {
    // The record of a blt without a source bitmap. The box is passed in apart from the position
    // and size because it includes its last pixel: x = 1 with a width of 10 ends at 10. The four
    // dwords at the end are zero where a bitmap's offsets and sizes would be.
    auto blt = [](int32_t x, int32_t y, int32_t w, int32_t h, RECT bounds, uint32_t rop) {
      return std::move(Rec(EMR_BITBLT, 100)
                           .Rect(bounds.left, bounds.top, bounds.right, bounds.bottom)
                           .Long(x)
                           .Long(y)
                           .Long(w)
                           .Long(h)
                           .Dword(rop)
                           .Long(0)  // xSrc, ySrc
                           .Long(0)
                           .Float(1)  // XformSrc: the identity
                           .Float(0)
                           .Float(0)
                           .Float(1)
                           .Float(0)
                           .Float(0)
                           .Dword(0)  // BkColorSrc, UsageSrc
                           .Dword(0)
                           .Dword(0)  // no source bitmap
                           .Dword(0)
                           .Dword(0)
                           .Dword(0));
    };
    cases.push_back(
        {"PatBlt, and FillRect as a blt of its brush",
         [](HDC dc) {
           PatBlt(dc, 1, 2, 10, 20, PATCOPY);
           HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
           RECT r = {0, 0, 5, 5};
           // The fill is expected as four steps: create the brush, select it, blt with PATCOPY,
           // then select the previous brush again. That last step is why the brush can be deleted
           // straight afterwards.
           FillRect(dc, &r, brush);
           DeleteObject(brush);
         },
         Join({blt(1, 2, 10, 20, {1, 2, 10, 21}, PATCOPY),
               std::move(Rec(EMR_CREATEBRUSHINDIRECT, 24).Dword(1).Dword(BS_SOLID).Dword(0x00008000).Dword(0)),
               Select(1), blt(0, 0, 5, 5, {0, 0, 4, 4}, PATCOPY), Stock(WHITE_BRUSH), Delete(1)})});
  }
  return cases;
}

// Runs each case on a new DC, so table indexes start from 1 and no mode or path carries over. A
// mismatch is reported by name and the loop goes on; a DC that cannot be made ends it, since the
// calls would have nothing to record on.
void ExpectRecords(const std::vector<RecordCase>& cases) {
  for (const RecordCase& c : cases) {
    // Four nulls ask for the display as reference device, no file, a frame worked out from the
    // drawing, and no description.
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    c.calls(dc);
    std::vector<uint8_t> metafile = Close(dc);
    EXPECT_EQ(RecordsOf(metafile), c.expected) << c.name;
  }
}

TEST(MetafileRecords, StateCallsRecordTheirRecords) { ExpectRecords(StateCases()); }
TEST(MetafileRecords, ObjectsEnterTheTableOnFirstSelection) { ExpectRecords(ObjectCases()); }
TEST(MetafileRecords, DrawingPathAndClipCallsRecordTheirRecords) { ExpectRecords(DrawingCases()); }

TEST(MetafileHeader, AnEmptyMetafileIsTheMinimalOne) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // Compares the whole metafile, header and end record included, where the tables above compare
  // just the records in between.
  EXPECT_EQ(Close(dc), MinimalMetafile());
}

// Like RecordCase, but what is checked is the box in the header, which covers the whole drawing in
// device pixels whatever mapping was in force.
struct BoundsCase {
  const char* name;
  std::function<void(HDC)> calls;
  RECTL bounds;  // device pixels, right and bottom included
};

TEST(MetafileHeader, BoundsAreTheDevicePixelsDrawn) {
  // Logical (0, 0) to (1000, 1000) onto device (0, 100) to (100, 0).
  auto flipped = [](HDC dc) {
    // With these settings a device x is the logical x / 10 and a device y is 100 - y / 10. The
    // mode must be set before the extents, or they would be ignored.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetViewportExtEx(dc, 100, -100, nullptr);
    SetViewportOrgEx(dc, 0, 100, nullptr);
  };
  // The first case shows the box of a metafile without drawing: right and bottom are one less than
  // left and top. A box of four zeros would instead mean that one pixel was drawn.
  const std::vector<BoundsCase> cases = {
      {"nothing drawn", [](HDC dc) { SetBkMode(dc, TRANSPARENT); }, {0, 0, -1, -1}},
      {"a rectangle, without its right and bottom edges",
       [](HDC dc) { Rectangle(dc, 10, 20, 110, 70); },
       {10, 20, 109, 69}},
      {"a rectangle under a flipping mapping",
       [&](HDC dc) {
         flipped(dc);
         // The corners map to y = 100 and y = 50, so top and bottom change places. The edges left
         // out are those on the device, which gives 49 and 99 where the mapped corners are 50 and
         // 100.
         Rectangle(dc, 0, 0, 500, 500);  // device x 0 to 50, y 100 to 50
       },
       {0, 50, 49, 99}},
      {"a line under the same mapping",
       [&](HDC dc) {
         flipped(dc);
         MoveToEx(dc, 0, 0, nullptr);
         // For a line both ends count, so the box runs to 20 and 100 where the rectangle above
         // stopped one short.
         LineTo(dc, 200, 300);  // device (0, 100) to (20, 70)
       },
       {0, 70, 20, 100}},
      {"a line of a 10-pixel pen",
       [](HDC dc) {
         // Half the pen's width is added on every side: 10 - 5 and 50 + 5 across, 10 - 5 and 10 +
         // 5 down. That includes the two ends of the line.
         ScopedSelection pen(dc, CreatePen(PS_SOLID, 10, 0));
         MoveToEx(dc, 10, 10, nullptr);
         LineTo(dc, 50, 10);
       },
       {5, 5, 55, 15}},
      {"a stroked path, nothing before it is stroked",
       [](HDC dc) {
         BeginPath(dc);
         MoveToEx(dc, 5, 5, nullptr);
         LineTo(dc, 15, 25);
         EndPath(dc);
         StrokePath(dc);
         // The second path runs to (500, 500) but is aborted. The expected box still ends at (15,
         // 25), so points gathered in a path count when it is drawn and not before.
         BeginPath(dc);
         LineTo(dc, 500, 500);
         EndPath(dc);
         AbortPath(dc);
       },
       {5, 5, 15, 25}},
      {"a rectangle under a world transform, whole",
       [](HDC dc) {
         SetGraphicsMode(dc, GM_ADVANCED);
         // Doubles and then moves right by 100, so 0 to 10 becomes 100 to 120 across and 0 to 20
         // down. In GM_ADVANCED the right and bottom edges belong to the shape, so nothing is
         // taken off.
         XFORM x = {2, 0, 0, 2, 100, 0};
         SetWorldTransform(dc, &x);
         Rectangle(dc, 0, 0, 10, 10);
       },
       {100, 0, 120, 20}},
      {"a polyline from the current position",
       [](HDC dc) {
         MoveToEx(dc, 2, 3, nullptr);
         const POINT to[1] = {{10, 10}};
         PolylineTo(dc, to, 1);
       },
       {2, 3, 10, 10}},
      {"a path filled with a wide pen selected: the pen draws nothing",
       [](HDC dc) {
         // The pen is selected before the path is built, as in the next case, so the two differ
         // just in the call that draws. Filling gives the plain box of the points.
         ScopedSelection pen(dc, CreatePen(PS_SOLID, 10, 0));
         BeginPath(dc);
         MoveToEx(dc, 10, 10, nullptr);
         LineTo(dc, 50, 10);
         LineTo(dc, 50, 40);
         EndPath(dc);
         FillPath(dc);
       },
       {10, 10, 50, 40}},
      {"the same path stroked",
       [](HDC dc) {
         ScopedSelection pen(dc, CreatePen(PS_SOLID, 10, 0));
         BeginPath(dc);
         MoveToEx(dc, 10, 10, nullptr);
         LineTo(dc, 50, 10);
         LineTo(dc, 50, 40);
         EndPath(dc);
         // Stroking brings in the pen, so the box of the points, 10, 10, 50, 40, grows by 5 on
         // each side.
         StrokeAndFillPath(dc);
       },
       {5, 5, 55, 45}},
      {"a pixel", [](HDC dc) { SetPixelV(dc, 7, 9, 0); }, {7, 9, 7, 9}},
      {"two shapes together",
       [](HDC dc) {
         Rectangle(dc, 0, 0, 10, 10);
         // The rectangle reaches 9 and the ellipse covers 20 to 39 and 30 to 49. The header holds
         // the smallest box around both.
         Ellipse(dc, 20, 30, 40, 50);
       },
       {0, 0, 39, 49}},
      {"a blt", [](HDC dc) { PatBlt(dc, 4, 5, 6, 7, PATCOPY); }, {4, 5, 9, 11}},
  };
  for (const BoundsCase& c : cases) {
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    c.calls(dc);
    // Reading the header closes the DC, so a case cannot be drawn on further after this line.
    ENHMETAHEADER h = HeaderOf(Close(dc));
    EXPECT_EQ(h.rclBounds.left, c.bounds.left) << c.name;
    EXPECT_EQ(h.rclBounds.top, c.bounds.top) << c.name;
    EXPECT_EQ(h.rclBounds.right, c.bounds.right) << c.name;
    EXPECT_EQ(h.rclBounds.bottom, c.bounds.bottom) << c.name;
  }
}

TEST(MetafileHeader, FrameIsTheOneGivenOrTheBoundsInHundredthsOfAMillimetre) {
  HDC computed = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // Without a frame of its own the metafile takes one from the bounds. The right edge is worked
  // out from the last pixel drawn, 109, and not from the 110 passed here.
  Rectangle(computed, 10, 20, 110, 70);  // bounds (10, 20, 109, 69)
  ENHMETAHEADER h = HeaderOf(Close(computed));
  // The display: 508 mm over 1920 pixels, 286 mm over 1080; x * 50800 /
  // 1920 and y * 28600 / 1080, rounded: 264.6, 2884.0; 529.6, 1827.2.
  EXPECT_EQ(h.rclFrame.left, 265);
  EXPECT_EQ(h.rclFrame.right, 2884);
  EXPECT_EQ(h.rclFrame.top, 530);
  EXPECT_EQ(h.rclFrame.bottom, 1827);

  // A given frame is stored as it is, in hundredths of a millimetre and with its negative left
  // edge. The rectangle drawn afterwards does not widen it.
  const RECT frame = {-100, 0, 1000, 500};
  HDC given = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  Rectangle(given, 10, 20, 110, 70);
  h = HeaderOf(Close(given));
  EXPECT_EQ(h.rclFrame.left, -100);
  EXPECT_EQ(h.rclFrame.top, 0);
  EXPECT_EQ(h.rclFrame.right, 1000);
  EXPECT_EQ(h.rclFrame.bottom, 500);

  // The left edge lies to the right of the right edge. Such a frame is refused when the DC is
  // requested, so there is nothing to close or delete.
  const RECT inverted = {10, 0, 5, 20};
  // The last error is cleared first so that the code checked below must come from this call and
  // not from an earlier one.
  SetLastError(0);
  EXPECT_EQ(CreateEnhMetaFileW(nullptr, nullptr, &inverted, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(MetafileHeader, DescribesTheReferenceDeviceAndAnswersForIt) {
  HDC printer = CreateDCW(TEXT("WINSPOOL"), TEXT("Virtual Plotter"), nullptr, nullptr);  // A4 at 300 dpi
  ASSERT_NE(printer, nullptr);
  // The printer serves as reference for the sizes in the header and for the answers of
  // GetDeviceCaps. It is kept until the metafile is closed.
  HDC dc = CreateEnhMetaFileW(printer, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_ENHMETADC));
  for (int index : {TECHNOLOGY, HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX, PHYSICALWIDTH})
    EXPECT_EQ(GetDeviceCaps(dc, index), GetDeviceCaps(printer, index)) << "index " << index;
  ENHMETAHEADER h = HeaderOf(Close(dc));
  EXPECT_EQ(h.szlDevice.cx, 2480);
  EXPECT_EQ(h.szlDevice.cy, 3508);
  // The millimetres are whole numbers from the device, while the micrometres below come from
  // pixels and resolution. That is why the width is 210 mm in one field and 209973 um in the
  // other.
  EXPECT_EQ(h.szlMillimeters.cx, 210);
  EXPECT_EQ(h.szlMillimeters.cy, 297);
  // 2480 and 3508 pixels at 300 per inch: 209973.3 and 297010.7 um.
  EXPECT_EQ(h.szlMicrometers.cx, 209973);
  EXPECT_EQ(h.szlMicrometers.cy, 297011);
  DeleteDC(printer);
}

TEST(MetafileHeader, CountsBytesRecordsAndHandles) {
  // The description is two strings, each with its terminator, and one more NUL that ends the list.
  // That last NUL is not in the 13 units counted below.
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, u"vepplot\0plan\0\0");
  HPEN a = CreatePen(PS_SOLID, 1, 1), b = CreatePen(PS_SOLID, 1, 2);
  SelectObject(dc, a);                          // EMR_CREATEPEN, EMR_SELECTOBJECT
  SelectObject(dc, b);                          // EMR_CREATEPEN, EMR_SELECTOBJECT
  SelectObject(dc, GetStockObject(BLACK_PEN));  // EMR_SELECTOBJECT
  DeleteObject(a);                              // EMR_DELETEOBJECT
  DeleteObject(b);                              // EMR_DELETEOBJECT
  std::vector<uint8_t> metafile = Close(dc);
  ENHMETAHEADER h = HeaderOf(metafile);
  // "vepplot", NUL, "plan", NUL: 13 units, 26 bytes padded to 28.
  EXPECT_EQ(h.nSize, 136u);
  EXPECT_EQ(h.nDescription, 13u);
  EXPECT_EQ(h.offDescription, 108u);
  // The length is given explicitly because the text has NULs inside it; without it the comparison
  // would stop after the first string.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(&metafile[108]), 13),
            std::u16string(u"vepplot\0plan\0", 13));
  EXPECT_EQ(h.nBytes, metafile.size());
  // Two pens of 28 bytes, then three selections and two deletions of 12 bytes each, and the end
  // record of 20.
  EXPECT_EQ(h.nBytes, 136u + 28 * 2 + 12 * 5 + 20);
  // The seven records of the calls above, with the header and EMR_EOF counted as records too.
  EXPECT_EQ(h.nRecords, 9u);
  EXPECT_EQ(h.nHandles, 3) << "two objects at most in the table, and entry 0";
  EXPECT_EQ(h.nVersion, 0x00010000u);
  EXPECT_EQ(h.dSignature, DWORD(ENHMETA_SIGNATURE));
}

TEST(CreateEnhMetaFileW, WritesTheFileItIsGivenWhenClosed) {
  TempFolder folder;
  const std::string path = folder.File("drawing.emf");
  HDC dc = CreateEnhMetaFileW(nullptr, Wide(path).c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  Rectangle(dc, 0, 0, 50, 40);
  // The name is free while recording goes on. The file appears at the close, so a recording
  // dropped before that leaves none behind.
  EXPECT_FALSE(std::filesystem::exists(path)) << "written when the recording ends";
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  const std::vector<uint8_t> bytes = BitsOf(metafile);
  std::ifstream in(path, std::ios::binary);
  // The file must hold the same bytes as the metafile in memory, with nothing put before or after
  // them. Binary mode keeps the stream from translating line ends.
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
  HENHMETAFILE readBack = GetEnhMetaFileW(Wide(path).c_str());
  ASSERT_NE(readBack, nullptr);
  EXPECT_EQ(BitsOf(readBack), bytes);
  EXPECT_EQ(RecordsOf(bytes), Rec(EMR_RECTANGLE, 24).Rect(0, 0, 49, 39).bytes());
  DeleteEnhMetaFile(readBack);
  DeleteEnhMetaFile(metafile);

  SetLastError(0);
  // A folder that does not exist is reported when the DC is requested, before anything is drawn,
  // and not at the close.
  EXPECT_EQ(CreateEnhMetaFileW(nullptr, Wide(folder.File("missing/drawing.emf")).c_str(), nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(CreateEnhMetaFileW, TakesARelativeNameFromTheDirectoryCurrentWhenItIsMade) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("elsewhere"));
  WCHAR previous[MAX_PATH];
  // The current directory belongs to the whole process, so it is remembered here and put back
  // below for the tests that run later.
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(folder.path()).c_str()));
  HDC dc = CreateEnhMetaFileW(nullptr, u"drawing.emf", nullptr, nullptr);
  // Moves elsewhere between creating and closing. The file is written at the close, so a name
  // resolved only then would end up in the second folder.
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(folder.File("elsewhere")).c_str()));
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  // Restored before the assertion on the next line, because a failed assertion leaves the function
  // and would leave the process in the temporary folder.
  SetCurrentDirectoryW(previous);
  ASSERT_NE(metafile, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder.File("drawing.emf")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere/drawing.emf")));
  DeleteEnhMetaFile(metafile);
}

TEST(CreateEnhMetaFileW, KeepsTheDCWhenItsFileCannotBeWritten) {
  TempFolder folder;
  const std::string path = folder.File("drawing.emf");
  HDC dc = CreateEnhMetaFileW(nullptr, Wide(path).c_str(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  LineTo(dc, 5, 5);
  // A directory with the file's name makes the write at the close fail, although the name was
  // accepted when the DC was made.
  std::filesystem::create_directory(path);  // the name is taken meanwhile
  SetLastError(0);
  EXPECT_EQ(CloseEnhMetaFile(dc), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  // A failed close must not use up the DC, or the drawing would be lost. Its handle still answers
  // as a metafile DC and can be closed again.
  EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_ENHMETADC)) << "the recording is still there";
  std::filesystem::remove(path);
  // With the obstacle gone the second close succeeds. The single LineTo record shows that the
  // failed attempt neither lost the recording nor added to it.
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(RecordsOf(BitsOf(metafile)), Rec(EMR_LINETO, 16).Pair(5, 5).bytes());
  DeleteEnhMetaFile(metafile);
}

TEST(MetafileDC, KeepsItsStateTracesAndRefusesWhatNoMetafileHolds) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // Tracing starts before the first call, because the whole list of calls is compared further
  // down.
  ASSERT_TRUE(gditrace::Enable(dc, true));
  MoveToEx(dc, 3, 4, nullptr);
  LineTo(dc, 10, 12);
  POINT at;
  // A metafile DC paints nothing but still keeps its state, so the position moved by LineTo can be
  // read back.
  EXPECT_TRUE(GetCurrentPositionEx(dc, &at));
  EXPECT_EQ(at.x, 10);
  EXPECT_EQ(at.y, 12);
  // SetPixel returns the colour asked for, as if it had been painted. Reading the same pixel on
  // the next line fails, because there is no surface behind the DC.
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(10, 20, 30)), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID) << "nothing is painted";
  ScopedGdiObject<HBITMAP> bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
  // A bitmap cannot be selected into a recording, so null comes back instead of a previous object.
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  // A pattern pen whose bitmap is gone has no pattern to record.
  HBITMAP gone = CreateBitmap(1, 1, 1, 32, nullptr);
  LOGBRUSH lb = {BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(gone)};
  ScopedGdiObject<HPEN> pen(ExtCreatePen(PS_GEOMETRIC, 4, &lb, 0, nullptr));
  // The pen was made while the bitmap existed, so its creation succeeds. The failure comes at the
  // first selection, when the pattern would have to be copied into the record.
  DeleteObject(gone);
  SetLastError(0);
  EXPECT_EQ(SelectObject(dc, pen), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN)) << "the DC's pen stays";
  // Refused calls are traced like the others: both failed selections are in the list. The hatch is
  // put together at run time because it is the handle of the deleted bitmap, which is not a fixed
  // number.
  EXPECT_THAT(gditrace::Calls(dc), ElementsAre("MoveToEx(x=3, y=4)", "LineTo(x=10, y=12)", "GetCurrentPositionEx()",
                                               "SetPixel(x=1, y=1, color=0x001E140A)", "GetPixel(x=1, y=1)",
                                               "SelectObject(object=bitmap{width=4, height=4, bits=32})",
                                               "SelectObject(object=extpen{style=0x00010000, width=4, brush=3, "
                                               "color=0x00000000, hatch=" +
                                                   std::to_string(lb.lbHatch) + ", entries=[]})",
                                               "GetCurrentObject(type=1)"));
  EXPECT_EQ(gditrace::Describe(dc), "emfdc{}");
  // A DC is not an object DeleteObject takes, so the recording survives this call and is dropped
  // by DeleteDC on the next line.
  EXPECT_FALSE(DeleteObject(dc));
  EXPECT_TRUE(DeleteDC(dc)) << "a recording can be dropped without closing it";

  // A memory DC is a valid DC but records nothing, so closing it as a metafile is refused. It is
  // not used up by that and still has to be deleted.
  HDC memory = CreateCompatibleDC(nullptr);
  SetLastError(0);
  EXPECT_EQ(CloseEnhMetaFile(memory), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
  DeleteDC(memory);
}

// One brush is held by three recordings, each with its own table. Deleting it once must write a
// deletion into each, under the index it has there, and a refused deletion must write into none.
TEST(MetafileDC, DeletingAnObjectWritesItsDeletionInEveryMetafileHoldingIt) {
  HDC first = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  HDC second = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  HDC third = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  HBRUSH other = CreateSolidBrush(RGB(1, 1, 1));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(second, other);  // the brush gets index 2 there
  for (HDC dc : {first, second}) {
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
  }
  SelectObject(third, brush);
  // The first two recordings have let go of the brush by now, but one DC that still has it
  // selected is enough to refuse. The comparisons below would show a second deletion record had
  // this call written one.
  EXPECT_FALSE(DeleteObject(brush)) << "still selected in the third";
  SelectObject(third, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  // Just the second recording holds this brush, and it goes after the other. Its deletions are
  // therefore in the order 2, 1, while the first and third have a single one.
  DeleteObject(other);
  auto create = [](uint32_t index, COLORREF color) {
    return std::move(Rec(EMR_CREATEBRUSHINDIRECT, 24).Dword(index).Dword(BS_SOLID).Dword(color).Dword(0));
  };
  EXPECT_EQ(RecordsOf(Close(first)), Join({create(1, 0x00FF0000), Select(1), Stock(WHITE_BRUSH), Delete(1)}));
  EXPECT_EQ(RecordsOf(Close(second)), Join({create(1, 0x00010101), Select(1), create(2, 0x00FF0000), Select(2),
                                            Stock(WHITE_BRUSH), Delete(2), Delete(1)}));
  EXPECT_EQ(RecordsOf(Close(third)), Join({create(1, 0x00FF0000), Select(1), Stock(WHITE_BRUSH), Delete(1)}))
      << "the refused deletion wrote nothing";
}

// Walks the records of a metafile the way its header says they lie: the
// count of records found, or -1 where one is out of place.
long long WalkRecords(const std::vector<uint8_t>& metafile) {
  // Starts at 0, so the header is walked as the first record and counted, as it is in nRecords.
  size_t at = 0;
  long long count = 0;
  // Eight bytes are needed to read a type and a size. Fewer than that at the end stop the loop and
  // are caught by the final check.
  while (at + 8 <= metafile.size()) {
    uint32_t size;
    memcpy(&size, &metafile[at + 4], 4);
    // A size under 8 could not hold its own type and size, and a size of 0 would keep the loop in
    // place forever. The subtraction cannot wrap, because the loop condition has at below the
    // length.
    if (size < 8 || size % 4 != 0 || size > metafile.size() - at) return -1;
    at += size;
    ++count;
  }
  // The records must fill the metafile exactly. A few bytes left over give -1 and not the count
  // reached so far.
  return at == metafile.size() ? count : -1;
}

TEST(MetafileDC, WhateverIsRecordedPassesTheChecksOfSetEnhMetaFileBits) {
  // Random calls of every kind recorded; the metafile must be whole, its
  // header's counts true. The seed is fixed, so a failure repeats.
  std::mt19937 random(20240601);
  // Three ranges with equal chances: -100 to 99, -40000 to 39999, which crosses the 16-bit limits
  // so that both record forms come up, and up to a million either way.
  auto coordinate = [&]() {
    switch (random() % 3) {
      case 0:
        return static_cast<int>(random() % 200) - 100;
      case 1:
        return static_cast<int>(random() % 80000) - 40000;
      default:
        return static_cast<int>(random() % 2000001) - 1000000;
    }
  };
  const RECT frame = {0, 0, 21000, 29700};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, random() % 2 ? &frame : nullptr, u"test\0random\0\0");
  ASSERT_NE(dc, nullptr);
  // Holds the pens and brushes made on the way, whether selected or not, so that random steps can
  // delete them and the rest can be cleaned up at the end.
  std::vector<HGDIOBJ> objects;
  HRGN region = CreateRectRgn(0, 0, 30, 40);
  for (int step = 0; step < 3000; ++step) {
    POINT pts[7];
    for (POINT& p : pts) p = {coordinate(), coordinate()};
    // The counts of both arrays add up to the seven points below them: 2 + 2 + 3 here and 3 + 4
    // for the polygons.
    const DWORD dwordCounts[3] = {2, 2, 3};
    const INT intCounts[2] = {3, 4};
    // The x scale is 1, 2 or 3 and there is no shear, so the matrix can be inverted. The shift may
    // be as large as a coordinate.
    XFORM x = {1 + static_cast<FLOAT>(random() % 3), 0, 0, 1, static_cast<FLOAT>(coordinate()), 0};
    switch (random() % 24) {
      case 0:
        SaveDC(dc);
        break;
      case 1:
        // Often there is no saved level left. The call is then refused and must leave no record,
        // which the later walk and the counts depend on.
        RestoreDC(dc, -1);
        break;
      case 2:
        SetMapMode(dc, 1 + static_cast<int>(random() % 8));
        break;
      case 3:
        SetWindowExtEx(dc, coordinate(), coordinate(), nullptr);
        SetViewportOrgEx(dc, coordinate(), coordinate(), nullptr);
        break;
      case 4:
        // No step switches back directly; a RestoreDC to a level saved earlier can. Shapes are
        // therefore recorded under both rules for their boxes.
        SetGraphicsMode(dc, GM_ADVANCED);
        SetWorldTransform(dc, &x);
        ModifyWorldTransform(dc, &x, 1 + random() % 3);
        break;
      case 5: {
        HGDIOBJ o = random() % 2 ? HGDIOBJ(CreatePen(static_cast<int>(random() % 6), static_cast<int>(random() % 9),
                                                     random() & 0xFFFFFF))
                                 : HGDIOBJ(CreateHatchBrush(static_cast<int>(random() % 6), random() & 0xFFFFFF));
        SelectObject(dc, o);
        objects.push_back(o);
        break;
      }
      case 6:
        // The range has numbers in it that are no pen, brush or font, such as 9, which names no
        // stock object. Refused selections are part of the mix.
        SelectObject(dc, GetStockObject(static_cast<int>(random() % (DC_PEN + 1))));
        break;
      case 7:
        if (!objects.empty()) {
          size_t i = random() % objects.size();
          // An object still selected is not deleted and keeps its place in the list, so that a
          // later step or the cleanup can try again.
          if (DeleteObject(objects[i])) objects.erase(objects.begin() + static_cast<long>(i));
        }
        break;
      case 8:
        MoveToEx(dc, pts[0].x, pts[0].y, nullptr);
        LineTo(dc, pts[1].x, pts[1].y);
        break;
      case 9:
        Polyline(dc, pts, 2 + static_cast<int>(random() % 6));
        break;
      case 10:
        PolylineTo(dc, pts, 1 + random() % 7);
        break;
      case 11:
        PolyPolyline(dc, pts, dwordCounts, 3);
        break;
      case 12:
        // Three to seven points for the polygon, so the count stays within the array.
        Polygon(dc, pts, 3 + static_cast<int>(random() % 5));
        PolyPolygon(dc, pts, intCounts, 2);
        break;
      case 13:
        // Seven points are a start and two curves. The next call takes six, because its start is
        // the current position.
        PolyBezier(dc, pts, 7);
        PolyBezierTo(dc, pts, 6);
        break;
      case 14:
        // The corners are random, so many boxes come backwards and pass through the ordering that
        // GM_COMPATIBLE applies.
        Rectangle(dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        Ellipse(dc, pts[1].x, pts[1].y, pts[2].x, pts[2].y);
        RoundRect(dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y, 5, 7);
        break;
      case 15:
        Arc(dc, 0, 0, 100, 80, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        ArcTo(dc, 0, 0, 100, 80, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        Pie(dc, -10, -10, 10, 10, 10, 0, 0, 10);
        Chord(dc, -10, -10, 10, 10, 10, 0, 0, 10);
        break;
      case 16:
        SetPixelV(dc, pts[0].x, pts[0].y, random() & 0xFFFFFF);
        break;
      case 17:
        // Small figures: the DC builds the clip a path makes, in pixels.
        for (POINT& p : pts) p = {p.x % 300, p.y % 300};
        // A whole path is made and used within one step, so no other random call can fall between
        // its beginning and its end.
        BeginPath(dc);
        Polyline(dc, pts, 4);
        CloseFigure(dc);
        EndPath(dc);
        switch (random() % 4) {
          case 0:
            FillPath(dc);
            break;
          case 1:
            StrokePath(dc);
            break;
          case 2:
            FlattenPath(dc);
            StrokeAndFillPath(dc);
            break;
          default:
            // This one changes the clip and not the drawing. Intersecting again and again can
            // leave the clip empty, and the steps after it are then recorded under that clip.
            SelectClipPath(dc, RGN_AND);
        }
        break;
      case 18:
        IntersectClipRect(dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        ExcludeClipRect(dc, 0, 0, 5, 5);
        OffsetClipRgn(dc, 1, -1);
        break;
      case 19:
        // The mode runs from RGN_AND, 1, to RGN_COPY, 5. A null region makes sense with RGN_COPY
        // alone, so the other pairings try the refusal.
        ExtSelectClipRgn(dc, random() % 2 ? region : nullptr, 1 + static_cast<int>(random() % 5));
        break;
      case 20:
        PatBlt(dc, pts[0].x, pts[0].y, coordinate(), coordinate(), PATINVERT);
        break;
      case 21: {
        RECT r = {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        break;
      }
      case 22:
        // The value is not cut to 24 bits as the colours above are, so the top byte of the
        // COLORREF can be set as well.
        SetBkColor(dc, random());
        SetROP2(dc, 1 + static_cast<int>(random() % 16));
        SetMiterLimit(dc, 1 + static_cast<FLOAT>(random() % 10), nullptr);
        break;
      default:
        SetArcDirection(dc, 1 + static_cast<int>(random() % 2));
        // The offsets add up over the steps, so the origin can move well beyond the range of a
        // single coordinate.
        OffsetWindowOrgEx(dc, coordinate(), coordinate(), nullptr);
    }
  }
  // Closing ends the DC, so an object that was still selected in it can be deleted by the loop
  // that follows, and those deletions no longer reach the recording.
  std::vector<uint8_t> metafile = Close(dc);
  for (HGDIOBJ o : objects) DeleteObject(o);
  DeleteObject(region);
  // The recorded bytes are handed back as if they came from outside, and must be accepted as a
  // metafile.
  HENHMETAFILE checked = SetEnhMetaFileBits(static_cast<UINT>(metafile.size()), metafile.data());
  ASSERT_NE(checked, nullptr) << "error " << GetLastError();
  DeleteEnhMetaFile(checked);
  ENHMETAHEADER h = HeaderOf(metafile);
  EXPECT_EQ(WalkRecords(metafile), static_cast<long long>(h.nRecords));
  // Some random calls are refused, so passing the checks alone could mean that little was
  // recorded. More records than steps shows that the mix did produce a large metafile.
  EXPECT_GT(h.nRecords, 3000u);
}

}  // namespace
