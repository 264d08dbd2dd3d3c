// What the GDI+ tests share: a fixture that runs each test inside one
// GdiplusStartup/GdiplusShutdown pair, and bitmaps made from rows of
// characters.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gdiplus.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&m_token, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(m_token); }

  // A 32bppARGB bitmap with one character per pixel, coloured by `legend`.
  static GpBitmap* FromRows(const std::vector<std::string>& rows, const std::map<char, ARGB>& legend) {
    GpBitmap* bitmap = nullptr;
    int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
    EXPECT_EQ(GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) EXPECT_EQ(GdipBitmapSetPixel(bitmap, x, y, legend.at(rows[y][x])), Ok);
    }
    return bitmap;
  }

 private:
  ULONG_PTR m_token = 0;
};
