#include "record/centimetre_grid.h"

#include <algorithm>

namespace {

constexpr double kCentimetresPerInch = 2.54;

// trunc(i x step): i x step stays below the device size plus one step, far
// inside the 32-bit range, so the conversion is defined.
int Multiple(int i, double step) { return static_cast<int>(i * step); }

void DrawLines(HDC dc, int dpi, int width, int height) {
  const double step = dpi / kCentimetresPerInch;
  const int columns = static_cast<int>(width / step) + 1;
  const int rows = static_cast<int>(height / step) + 1;
  const int xEnd = std::min(Multiple(columns, step), width);
  for (int i = 0; i < rows; ++i) {
    const int y = std::min(Multiple(i, step), height);
    MoveToEx(dc, 0, y, nullptr);
    LineTo(dc, xEnd, y);
  }
  const int yEnd = std::min(Multiple(rows, step), height);
  for (int j = 0; j < columns; ++j) {
    const int x = std::min(Multiple(j, step), width);
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, yEnd);
  }
}

}  // namespace

void DrawCentimetreGrid(HDC dc, HDC metrics) {
  HPEN dotted = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
  if (!dotted) return;
  HGDIOBJ kept = SelectObject(dc, dotted);
  const int dpi = GetDeviceCaps(metrics, LOGPIXELSX);
  const int width = GetDeviceCaps(metrics, HORZRES);
  const int height = GetDeviceCaps(metrics, VERTRES);
  if (dpi > 0 && width > 0 && height > 0) DrawLines(dc, dpi, width, height);
  if (kept) SelectObject(dc, kept);
  DeleteObject(dotted);
}
