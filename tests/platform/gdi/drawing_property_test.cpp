// Properties every drawing call keeps, checked on random calls with random
// arguments (far-off and near-limit coordinates included): nothing is
// painted outside the clip, and nothing outside the surface is touched
// (the sanitizer build catches any write past the pixel block).
#include <gtest/gtest.h>

#include <random>

#include "support/scoped_gdi_object.h"
#include "test_surface.h"

namespace {

class RandomDrawing {
 public:
  explicit RandomDrawing(unsigned seed) : m_random(seed) {}

  int Coordinate() {
    switch (Pick(8)) {
      case 0:
        return Between(-200000000, 200000000);
      case 1:
        return Pick(2) ? 0x7FFFFFFF : -0x7FFFFFFF - 1;
      default:
        return Between(-8, 40);
    }
  }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
  int Between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_random); }

  HPEN Pen() {
    LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 255), 0};
    const DWORD entries[3] = {1, 2, 3};
    switch (Pick(5)) {
      case 0:
        return CreatePen(Pick(7), Pick(12), RGB(0, 0, 255));
      case 1:
        return ExtCreatePen(PS_GEOMETRIC | static_cast<DWORD>(Pick(5)) | (Pick(3) << 8) | (Pick(3) << 12),
                            static_cast<DWORD>(Pick(15)), &brush, 0, nullptr);
      case 2:
        return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, static_cast<DWORD>(1 + Pick(9)), &brush, 3, entries);
      case 3:
        return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
      default:
        return static_cast<HPEN>(GetStockObject(BLACK_PEN));
    }
  }

  HBRUSH Brush() {
    switch (Pick(3)) {
      case 0:
        return CreateHatchBrush(Pick(6), RGB(255, 0, 0));
      case 1:
        return CreateSolidBrush(RGB(255, 0, 0));
      default:
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
  }

  void Draw(HDC dc) {
    POINT pts[7];
    int n = 1 + Pick(7);
    for (int i = 0; i < n; ++i) pts[i] = {Coordinate(), Coordinate()};
    int a = Coordinate(), b = Coordinate(), c = Coordinate(), d = Coordinate();
    switch (Pick(14)) {
      case 0:
        Polyline(dc, pts, n);
        break;
      case 1:
        Polygon(dc, pts, n);
        break;
      case 2: {
        const INT counts[2] = {n / 2, n - n / 2};
        PolyPolygon(dc, pts, counts, 2);
        break;
      }
      case 3:
        PolyBezier(dc, pts, n >= 4 ? 4 : 1);
        break;
      case 4:
        Rectangle(dc, a, b, c, d);
        break;
      case 5:
        Ellipse(dc, a, b, c, d);
        break;
      case 6:
        RoundRect(dc, a, b, c, d, Pick(20), Pick(20));
        break;
      case 7:
        Pie(dc, a, b, c, d, Coordinate(), Coordinate(), Coordinate(), Coordinate());
        break;
      case 8:
        Arc(dc, a, b, c, d, Coordinate(), Coordinate(), Coordinate(), Coordinate());
        break;
      case 9: {
        RECT r = {a, b, c, d};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        break;
      }
      case 10:
        PatBlt(dc, a, b, c, d, Pick(2) ? PATCOPY : DSTINVERT);
        break;
      case 11:
        MoveToEx(dc, a, b, nullptr);
        LineTo(dc, c, d);
        break;
      case 12:
        SetPixel(dc, a, b, RGB(0, 255, 0));
        break;
      default:
        BeginPath(dc);
        Polygon(dc, pts, n);
        Ellipse(dc, a, b, c, d);
        EndPath(dc);
        StrokeAndFillPath(dc);
        break;
    }
  }

 private:
  std::mt19937 m_random;
};

TEST(DrawingProperties, NothingIsPaintedOutsideTheClip) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    TestSurface s(32, 32);
    HDC dc = s.dc();
    RandomDrawing random(seed);
    IntersectClipRect(dc, 4, 6, 28, 26);
    if (seed % 3 == 0) {
      SetGraphicsMode(dc, GM_ADVANCED);
      XFORM rotate = {0.8f, 0.6f, -0.6f, 0.8f, 3, -2};
      SetWorldTransform(dc, &rotate);
    } else if (seed % 3 == 1) {
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, 3, 2, nullptr);
      SetViewportExtEx(dc, 2, -3, nullptr);
      SetViewportOrgEx(dc, 0, 30, nullptr);
    }
    for (int i = 0; i < 300; ++i) {
      ScopedSelection pen(dc, random.Pen());
      ScopedSelection brush(dc, random.Brush());
      SetROP2(dc, 1 + random.Pick(16));
      random.Draw(dc);
    }
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (x >= 4 && x < 28 && y >= 6 && y < 26) continue;
        ASSERT_EQ(s.At(x, y), RGB(255, 255, 255)) << x << "," << y << " seed " << seed;
      }
  }
}

}  // namespace
