// Recording raster images: parameter records in payloadArena, pixel copies
// in array blocks of their own, host images by reference.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "host_image.h"
#include "node_layout.h"
#include "record/raster_records.h"
#include "record/recorders.h"
#include "recording_fixture.h"
#include "support/counting_host_image.h"
#include "support/scoped_gdi_object.h"

namespace {

class RasterRecording : public RecordingTest {};


// A 32-bit top-down DIB section of width x height pixels, each byte
// numbered.
HBITMAP NumberedDibSection(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap && bits)
    for (int i = 0; i < width * height * 4; ++i) static_cast<BYTE*>(bits)[i] = static_cast<BYTE>(i * 7 + 1);
  return bitmap;
}

// 8 x 5 pixels at 32 bits: bmWidthBytes 32, a BitmapCopy of 24 + 32 x 5 =
// 184 bytes whose bmBits points 24 bytes in, and the eight numbers as
// passed.
TEST_F(RasterRecording, StretchBltCopiesTheDibSectionBehindItsBitmapRecord) {
  ScopedGdiObject<HBITMAP> bitmap(NumberedDibSection(8, 5));
  ASSERT_NE(bitmap.get(), nullptr);
  ASSERT_EQ(plot::StretchBlt(device(), 1, -2, 300, 400, bitmap, 5, 6, -7, 8), 1);
  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(KindOf(node), S_StretchBlt);
  EXPECT_EQ(NodeBytesTaken(), 16);
  ExpectNodeLayout(node, 21, 16, kParam | kData);

  ASSERT_EQ(node->param, PayloadMark());
  EXPECT_EQ(PayloadBytesTaken(), 32);
  const int expected[8] = {1, -2, 300, 400, 5, 6, -7, 8};
  EXPECT_EQ(memcmp(node->param, expected, 32), 0);

  BITMAP original;
  ASSERT_EQ(GetObjectW(bitmap, sizeof(BITMAP), &original), static_cast<int>(sizeof(BITMAP)));
  std::vector<BYTE> pixels(static_cast<const BYTE*>(original.bmBits), static_cast<const BYTE*>(original.bmBits) + 160);
  memset(original.bmBits, 0xEE, 160);  // the host draws on, or deletes it

  const BYTE* copy = static_cast<const BYTE*>(node->data);
  BITMAP head;
  memcpy(&head, copy, sizeof(head));
  EXPECT_EQ(head.bmType, 0);
  EXPECT_EQ(head.bmWidth, 8);
  EXPECT_EQ(head.bmHeight, 5);
  EXPECT_EQ(head.bmWidthBytes, 32);
  EXPECT_EQ(head.bmPlanes, 1);
  EXPECT_EQ(head.bmBitsPixel, 32);
  EXPECT_EQ(head.bmBits, copy + 24);
  EXPECT_EQ(memcmp(copy + 24, pixels.data(), 160), 0);
}

// A bottom-up DIB section keeps its top row last in memory; the copy, a
// BITMAP's rows, holds it first. 10 x 5 pixels at 24 bits: rows of 32
// bytes, a copy of 24 + 32 x 5 = 184 bytes.
TEST_F(RasterRecording, StretchBltCopiesABottomUpSectionTopRowFirst) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 10, 5, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap.get()) GTEST_SKIP() << "the platform makes no 24-bit DIB sections";
  BYTE* memory = static_cast<BYTE*>(bits);
  for (int i = 0; i < 160; ++i) memory[i] = static_cast<BYTE>(i);
  ASSERT_EQ(plot::StretchBlt(device(), 0, 0, 10, 5, bitmap, 0, 0, 10, 5), 1);
  const BYTE* copy = static_cast<const BYTE*>(Last()->data);
  BITMAP head;
  memcpy(&head, copy, sizeof(head));
  EXPECT_EQ(head.bmWidthBytes, 32);
  EXPECT_EQ(head.bmHeight, 5);
  EXPECT_EQ(head.bmBits, copy + 24);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(memcmp(copy + 24 + 32 * y, memory + 32 * (4 - y), 32), 0) << "row " << y;
}

// The same with 32 bits, which the platform's DIB sections always have.
TEST_F(RasterRecording, StretchBltCopiesABottomUp32BitSectionTopRowFirst) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ScopedGdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(bitmap.get(), nullptr);
  BYTE* memory = static_cast<BYTE*>(bits);
  for (int i = 0; i < 48; ++i) memory[i] = static_cast<BYTE>(i + 1);
  ASSERT_EQ(plot::StretchBlt(device(), 0, 0, 3, 4, bitmap, 0, 0, 3, 4), 1);
  const BYTE* copy = static_cast<const BYTE*>(Last()->data);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(memcmp(copy + 24 + 12 * y, memory + 12 * (3 - y), 12), 0) << "row " << y;
}

struct Dib {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

Dib Header(int width, int height, WORD bitCount, DWORD colorsUsed, DWORD compression = BI_RGB) {
  Dib dib = {};
  dib.header = {sizeof(BITMAPINFOHEADER), width, height, 1, bitCount, compression, 0, 0, 0, colorsUsed, 0};
  for (int i = 0; i < 256; ++i) dib.colors[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
  return dib;
}

struct DibCase {
  const char* name;
  Dib dib;
  DWORD tableBytes;  // 4 x the colour count
  DWORD pixelBytes;  // rows padded to 4 bytes, times |height|
};

// The DibCopy is one block of the header, the colour table and the pixels;
// the node's size holds its bytes.
TEST_F(RasterRecording, DibCopiesHoldHeaderColourTableAndPixels) {
  const DibCase cases[] = {
      {"8 bits, 256 colours", Header(3, 2, 8, 0), 1024, 8},
      {"8 bits, 16 colours used", Header(5, -3, 8, 16), 64, 24},
      {"1 bit", Header(33, 2, 1, 0), 8, 16},
      {"32 bits BI_RGB, no colour table", Header(4, 3, 32, 0), 0, 48},
      {"24 bits", Header(3, 2, 24, 0), 0, 24},
      {"32 bits BI_BITFIELDS: three masks", Header(2, 2, 32, 0, BI_BITFIELDS), 12, 16},
  };
  for (const DibCase& c : cases) {
    for (bool drawDib : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (drawDib ? ", DrawDIB" : ", StretchDIBits"));
      Mark();
      std::vector<Dib> info = {c.dib};
      std::vector<BYTE> pixels(c.pixelBytes);
      for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(0x30 + i);
      const std::vector<BYTE> pixelsSent = pixels;
      auto call = drawDib ? plot::DrawDIB : plot::StretchDIBits;
      ASSERT_EQ(call(device(), 10, 20, 30, -40, 1, 2, 3, 4, pixels.data(), reinterpret_cast<BITMAPINFO*>(info.data()),
                     DIB_PAL_COLORS, SRCAND),
                1);
      Spoil(info);
      Spoil(pixels);

      PlotInstruction* node = Last();
      ASSERT_NE(node, nullptr);
      const int code = drawDib ? 25 : 22;
      EXPECT_EQ(KindOf(node), code);
      EXPECT_EQ(NodeBytesTaken(), 20);
      ExpectNodeLayout(node, code, 20, kParam | kData | kSize);
      ASSERT_EQ(node->param, PayloadMark());
      EXPECT_EQ(PayloadBytesTaken(), 40);
      const DibParams* params = static_cast<const DibParams*>(node->param);
      const int coordinates[8] = {10, 20, 30, -40, 1, 2, 3, 4};
      EXPECT_EQ(memcmp(params, coordinates, 32), 0);
      EXPECT_EQ(params->usage, static_cast<UINT>(DIB_PAL_COLORS));
      EXPECT_EQ(params->rop, static_cast<DWORD>(SRCAND));

      const DWORD total = 40 + c.tableBytes + c.pixelBytes;
      EXPECT_EQ(node->size, static_cast<int>(total));
      const BYTE* copy = static_cast<const BYTE*>(node->data);
      EXPECT_EQ(memcmp(copy, &c.dib, 40 + c.tableBytes), 0);
      EXPECT_EQ(memcmp(copy + 40 + c.tableBytes, pixelsSent.data(), c.pixelBytes), 0);
    }
  }
}

TEST_F(RasterRecording, DrawImageHoldsOneReferenceAndCopiesNothing) {
  CountingHostImage image;
  ASSERT_EQ(plot::DrawImage(device(), &image), 1);
  EXPECT_EQ(image.references(), 2);
  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(KindOf(node), S_DrawImage);
  EXPECT_EQ(NodeBytesTaken(), 36);
  ExpectNodeLayout(node, 27, 36, kParam | kData | kSize);
  EXPECT_EQ(node->param, nullptr);
  EXPECT_EQ(node->data, static_cast<HostImage*>(&image));
  EXPECT_EQ(node->size, 0);
  EXPECT_EQ(PayloadBytesTaken(), 0);
  image.Release();  // the reference Close will drop
}

// Instructions keep the order of the calls, raster kinds among the others.
TEST_F(RasterRecording, RasterInstructionsKeepTheOrderOfTheCalls) {
  ScopedGdiObject<HBITMAP> bitmap(NumberedDibSection(2, 2));
  CountingHostImage image;
  Dib dib = Header(2, 2, 32, 0);
  BYTE pixels[16] = {};
  const POINT line[2] = {{0, 0}, {1, 1}};
  plot::StartPage(device());
  plot::StretchBlt(device(), 0, 0, 2, 2, bitmap, 0, 0, 2, 2);
  plot::Polyline(device(), line, 2);
  plot::StretchDIBits(device(), 0, 0, 2, 2, 0, 0, 2, 2, pixels, reinterpret_cast<BITMAPINFO*>(&dib), 0, SRCCOPY);
  plot::DrawImage(device(), &image);
  plot::DrawDIB(device(), 0, 0, 2, 2, 0, 0, 2, 2, pixels, reinterpret_cast<BITMAPINFO*>(&dib), 0, SRCCOPY);
  plot::EndPage(device());
  std::vector<int> kinds;
  for (PlotInstruction* node : WalkList(job)) kinds.push_back(KindOf(node));
  EXPECT_EQ(kinds, (std::vector<int>{2, 21, 5, 22, 27, 25, 3}));
  image.Release();
}

}  // namespace
