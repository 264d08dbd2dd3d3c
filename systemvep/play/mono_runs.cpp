#include "play/mono_runs.h"

#include <stddef.h>

#include <memory>
#include <new>

namespace {

constexpr long long kLongMin = -0x7FFFFFFFll - 1, kLongMax = 0x7FFFFFFFll;

// The rectangle with positive extents; false when a corner falls outside
// 32-bit coordinates.
bool Normalise(int x, int y, int width, int height, long long* left, long long* top, long long* across,
               long long* down) {
  *left = width < 0 ? static_cast<long long>(x) + width : x;
  *top = height < 0 ? static_cast<long long>(y) + height : y;
  *across = width < 0 ? -static_cast<long long>(width) : width;
  *down = height < 0 ? -static_cast<long long>(height) : height;
  return *left >= kLongMin && *top >= kLongMin && *left + *across <= kLongMax && *top + *down <= kLongMax;
}

// trunc(value) kept within [0, limit - 1], for rounding at the edges.
int SourceIndex(double value, int limit) {
  if (!(value > 0)) return 0;
  if (value >= limit) return limit - 1;
  return static_cast<int>(value);
}

bool BitIsSet(const BYTE* row, int column) { return (row[column >> 3] >> (7 - (column & 7))) & 1; }

// The source column of each destination column, worked out once for all
// rows (a double's conversion to an integer is dear on this target); for a
// row too wide for the table, or when its memory cannot be had, each column
// is worked out where it is read.
class ColumnMap {
 public:
  ColumnMap(long long across, int srcWidth)
      : m_step(static_cast<double>(srcWidth) / static_cast<double>(across)), m_srcWidth(srcWidth) {
    if (across > kMostTabled) return;
    m_table.reset(new (std::nothrow) int[static_cast<size_t>(across)]);
    if (!m_table) return;
    for (long long c = 0; c < across; ++c) m_table[c] = Compute(c);
  }
  int operator()(long long c) const { return m_table ? m_table[c] : Compute(c); }

 private:
  static constexpr long long kMostTabled = 1 << 22;
  int Compute(long long c) const { return SourceIndex(static_cast<double>(c) * m_step, m_srcWidth); }

  double m_step;
  int m_srcWidth;
  std::unique_ptr<int[]> m_table;
};

void FillRun(HDC hdc, long long left, long long top, long long c0, long long c1) {
  const RECT run = {static_cast<LONG>(left + c0), static_cast<LONG>(top), static_cast<LONG>(left + c1),
                    static_cast<LONG>(top + 1)};
  ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &run, nullptr, 0, nullptr);
}

}  // namespace

void DrawMonoRuns(HDC hdc, int x, int y, int width, int height, BITMAPINFO* info, const BYTE* pixels, int srcWidth,
                  int srcHeight) {
  long long left = 0, top = 0, across = 0, down = 0;
  if (!info || !pixels || srcWidth <= 0 || srcHeight <= 0 ||
      !Normalise(x, y, width, height, &left, &top, &across, &down))
    return;
  if (across == 0 || down == 0) return;
  const COLORREF kept = SetBkColor(hdc, MonoForegroundColor(*info));
  const int background = 1 - MonoForegroundIndex(*info);
  const bool topDown = info->bmiHeader.biHeight < 0;
  const size_t rowBytes = static_cast<size_t>((srcWidth + 31ll) / 32) * 4;
  const ColumnMap column(across, srcWidth);
  const double stepDown = static_cast<double>(srcHeight) / static_cast<double>(down);
  for (long long r = 0; r < down; ++r) {
    const int fromTop = SourceIndex(static_cast<double>(r) * stepDown, srcHeight);
    const int memoryRow = topDown ? fromTop : srcHeight - 1 - fromTop;
    const BYTE* row = pixels + static_cast<size_t>(memoryRow) * rowBytes;
    long long runStart = -1;
    for (long long c = 0; c < across; ++c) {
      const bool foreground = BitIsSet(row, column(c)) != background;
      if (foreground && runStart < 0) {
        runStart = c;
      } else if (!foreground && runStart >= 0) {
        FillRun(hdc, left, top + r, runStart, c);
        runStart = -1;
      }
    }
    if (runStart >= 0) FillRun(hdc, left, top + r, runStart, across);
  }
  SetBkColor(hdc, kept);
}
