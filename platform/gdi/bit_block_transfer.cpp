// BitBlt and StretchBlt: copying rectangles of pixels from one DC's surface
// to another's (or within one), through a ternary raster operation and the
// destination's stretch mode (the contract is in gdi.h).
#include <math.h>
#include <string.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "gdi/bit_block_transfer.h"

#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/dib_reader.h"
#include "gdi/entry_point.h"
#include "gdi/painter.h"
#include "gdi/rop3.h"

namespace gdi {

bool ToAxisPixels(double from, double to, AxisPixels& out) {
  LONG a, b;
  if (!ToDevice(from, a) || !ToDevice(to, b)) return false;
  if (b >= a)
    out = {a, static_cast<long long>(b) - a, false};
  else
    out = {static_cast<long long>(b) + 1, static_cast<long long>(a) - b, true};
  return true;
}

bool DeviceArea(const DcState& state, int x, int y, int width, int height, AxisPixels& ax, AxisPixels& ay) {
  const Affine a = LogicalToDevice(state);
  if (a.m12 != 0 || a.m21 != 0) return false;
  double x0, y0, x1, y1;
  a.Apply(x, y, x0, y0);
  a.Apply(static_cast<double>(x) + width, static_cast<double>(y) + height, x1, y1);
  return ToAxisPixels(x0, x1, ax) && ToAxisPixels(y0, y1, ay);
}

namespace {

enum class Sampling { Nearest, And, Or, Average };

// Where destination pixel i of an axis (0 the lowest) reads the source:
// source device pixels lo..hi, merged (And, Or) or averaged (Average: lo
// weighs `loWeight`, hi `hiWeight` and each pixel between `innerWeight`,
// in units that add up to the source extent over the destination pixel),
// or lo alone (Nearest).
struct Sample {
  long long lo;
  long long hi;
  long long loWeight = 1;
  long long hiWeight = 0;
  long long innerWeight = 0;
};

class AxisMap {
 public:
  AxisMap(const AxisPixels& destination, const AxisPixels& source, Sampling sampling, bool vertical)
      : m_d(destination.count),
        m_s(source.count),
        m_first(source.first),
        m_destinationReversed(destination.reversed),
        m_sourceReversed(source.reversed),
        m_sampling(sampling),
        m_vertical(vertical) {}

  // Each extent is stepped from its origin corner in its own direction:
  // destination pixel k from the destination's origin reads source pixels
  // counted from the source's origin, so that where a step rounds depends
  // on which ends the extents start from, as in the reference GDI.
  Sample At(long long i) const {
    const long long k = m_destinationReversed ? m_d - 1 - i : i;
    Sample s = FromOrigins(k);
    if (m_sourceReversed) {
      s = {m_s - 1 - s.hi, m_s - 1 - s.lo, s.hiWeight, s.loWeight, s.innerWeight};
    }
    s.lo += m_first;
    s.hi += m_first;
    return s;
  }

  // Shrinking merges runs of pixels; run i ends at floor((i + 1) * s / d
  // - 1/2).
  static long long Kept(long long i, long long d, long long s) {
    if (i < 0) return -1;
    const long long twice = 2 * (i + 1) * s - d;
    return twice < 0 ? -1 : twice / (2 * d);
  }

 private:
  static Sample Plain(long long j) { return {j, j}; }

  Sample FromOrigins(long long k) const {
    if (m_sampling == Sampling::Average && m_d != m_s) return Covered(k);
    if (m_d == m_s) return Plain(k);
    if (m_sampling == Sampling::Nearest || m_d > m_s) return Plain(NearestSourcePixel(k, m_d, m_s, m_vertical));
    return {Kept(k - 1, m_d, m_s) + 1, Kept(k, m_d, m_s)};
  }

  // The source pixels destination pixel k covers, each weighed by the
  // share of k's extent it lies under. Measured in units of 1/d of a
  // source pixel, k spans [k * s, (k + 1) * s) and source pixel j
  // [j * d, (j + 1) * d).
  // Every weight is a multiple of gcd(s, d), and is given divided by it:
  // the average is the same, and the sums stay small (they add up to
  // WeightTotal()).
  Sample Covered(long long k) const {
    const long long from = k * m_s, to = from + m_s;
    const long long lo = from / m_d, hi = (to - 1) / m_d;
    const long long g = std::gcd(m_s, m_d);
    if (lo == hi) return {lo, hi, m_s / g, m_s / g, 0};
    return {lo, hi, ((lo + 1) * m_d - from) / g, (to - hi * m_d) / g, m_d / g};
  }

 public:
  // What the weights of one destination pixel add up to under Average.
  long long WeightTotal() const { return m_d == m_s ? 1 : m_s / std::gcd(m_s, m_d); }

 private:
  long long m_d, m_s, m_first;
  bool m_destinationReversed, m_sourceReversed;
  Sampling m_sampling;
  bool m_vertical;
};

}  // namespace

long long NearestSourcePixel(long long i, long long d, long long s, bool vertical) {
  if (d >= s) {
    // Growing repeats pixels: a 16.16 fixed-point step, cut to a whole
    // number of 1/65536ths, taken from the middle of the first pixel, as
    // the reference GDI steps.
    const long long step = (s << 16) / d;
    return (step / 2 + i * step) >> 16;
  }
  // Deleting pixels keeps the last of each run along a row, and down a
  // column the one nearest i * s / d, as the reference GDI does.
  return vertical ? (2 * i * s + d) / (2 * d) : AxisMap::Kept(i, d, s);
}

namespace {

// The source's pixels as the destination takes them: values of the
// destination's format, on a 1-bit destination all ones or all zeros. Reads a copy when the
// source is the destination's own surface, so that overlapping transfers
// read what was there before the call.
class SourcePixels {
 public:
  SourcePixels(const BltSource& source, const DeviceContext& destination, const Bitmap& to)
      : m_bitmap(*source.bitmap),
        m_to(to),
        m_toMono(to.bitsPerPixel == 1),
        m_sameColours(source.bitmap->SameColorsAs(to)),
        m_ownColours(source.ownColours),
        m_skipped(source.skipped && source.bitmap->bitsPerPixel == 32) {
    m_sourceBackground = m_bitmap.ValueOf(source.background);
    m_textValue = to.ValueOf(destination.state.textColor);
    m_backgroundValue = to.ValueOf(destination.state.bkColor);
    if (m_bitmap.bitsPerPixel == 1) {
      // What each of a 1-bit source's two values becomes.
      for (uint32_t v = 0; v < 2; ++v) {
        if (m_ownColours) {
          const uint32_t value = m_to.ValueOf(m_bitmap.ColorOf(v));
          m_monoValues[v] = m_toMono ? (value ? ~0u : 0u) : value;
        } else {
          m_monoValues[v] = m_toMono ? (v ? ~0u : 0u) : v ? m_backgroundValue : m_textValue;
        }
      }
    } else if (m_ownColours && m_bitmap.format->indexed) {
      // Each index of a 4- or 8-bit source taken as its colour, once: an
      // index past the table is black.
      m_tableValues.resize(size_t{1} << m_bitmap.bitsPerPixel);
      for (uint32_t v = 0; v < m_tableValues.size(); ++v) m_tableValues[v] = OwnColourValue(v);
    }
    // 24- and 32-bit values are colours on 24- and 32-bit surfaces alike.
    m_directRgb = m_bitmap.bitsPerPixel >= 24 && m_to.bitsPerPixel >= 24;
  }

  // Keeps a copy of rows top..bottom-1 (within the surface) to read from.
  void CopyRows(long long top, long long bottom) {
    m_top = std::max<long long>(top, 0);
    const long long end = std::min<long long>(bottom, m_bitmap.height);
    m_rows.clear();
    for (long long y = m_top; y < end; ++y) {
      const uint8_t* row = m_bitmap.Row(static_cast<int>(y));
      m_rows.insert(m_rows.end(), row, row + m_bitmap.stride);
    }
    m_copied = true;
  }

  bool Inside(long long x, long long y) const { return x >= 0 && y >= 0 && x < m_bitmap.width && y < m_bitmap.height; }

  const Bitmap& Surface() const { return m_bitmap; }
  bool Copied() const { return m_copied; }
  bool HasSkipped() const { return m_skipped; }
  // What a 1-bit source's value v (0 or 1) becomes.
  uint32_t MonoValue(uint32_t v) const { return m_monoValues[v]; }

  // Whether (x, y), inside the surface, is a pixel the source skipped.
  bool Skipped(long long x, long long y) const {
    if (!m_skipped) return false;
    uint32_t v;
    memcpy(&v, m_bitmap.Row(static_cast<int>(y)) + static_cast<size_t>(x) * 4, 4);
    return (v & kSkippedPixel) != 0;
  }
  long long ClampX(long long x) const { return std::clamp<long long>(x, 0, m_bitmap.width - 1); }
  long long ClampY(long long y) const { return std::clamp<long long>(y, 0, m_bitmap.height - 1); }

  // The raw surface value at (x, y), inside the surface.
  uint32_t Raw(long long x, long long y) const {
    if (!m_copied) return m_bitmap.GetValue(static_cast<int>(x), static_cast<int>(y));
    const uint8_t* row = m_rows.data() + static_cast<size_t>(y - m_top) * m_bitmap.stride;
    if (m_bitmap.bitsPerPixel == 32) {
      uint32_t v;
      memcpy(&v, row + static_cast<size_t>(x) * 4, 4);
      return v & 0x00FFFFFFu;
    }
    return m_bitmap.format->read(row, static_cast<int>(x));
  }

  // The value at (x, y) in the destination's form.
  uint32_t At(long long x, long long y) const {
    const uint32_t v = Raw(x, y);
    if (m_bitmap.bitsPerPixel == 1) return m_monoValues[v];
    if (m_ownColours) {
      if (!m_tableValues.empty()) return m_tableValues[v];
      if (m_sameColours && !m_toMono) return v;
      return OwnColourValue(v);
    }
    if (m_bitmap.bitsPerPixel == 1) {
      if (m_toMono) return v ? ~0u : 0u;
      return v ? m_backgroundValue : m_textValue;
    }
    if (m_toMono) return v == m_sourceBackground ? ~0u : 0u;
    return m_sameColours ? v : m_to.ValueOf(m_bitmap.ColorOf(v));
  }

  // At(x, y) of pixels x0 .. x1 - 1 of row y (all inside the surface), into
  // `out`; 24- and 32-bit rows onto 24- and 32-bit surfaces are read
  // straight.
  void ReadRow(long long y, long long x0, long long x1, uint32_t* out) const {
    if (!m_directRgb || m_copied) {
      for (long long x = x0; x < x1; ++x) *out++ = At(x, y);
      return;
    }
    const uint8_t* row = m_bitmap.Row(static_cast<int>(y));
    if (m_bitmap.bitsPerPixel == 32) {
      const uint32_t* in = reinterpret_cast<const uint32_t*>(row);
      for (long long x = x0; x < x1; ++x) *out++ = in[x] & 0x00FFFFFFu;
      return;
    }
    for (const uint8_t* p = row + x0 * 3; p < row + x1 * 3; p += 3)
      *out++ = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
  }

 private:
  // The destination's value of a source value taken as its own colour.
  uint32_t OwnColourValue(uint32_t v) const {
    const uint32_t value = m_to.ValueOf(m_bitmap.ColorOf(v));
    return m_toMono ? (value ? ~0u : 0u) : value;
  }

  const Bitmap& m_bitmap;
  const Bitmap& m_to;
  bool m_toMono;
  bool m_sameColours;  // the source's values mean the destination's colours
  bool m_ownColours;
  bool m_skipped;
  bool m_directRgb = false;
  uint32_t m_monoValues[2] = {0, 0};
  std::vector<uint32_t> m_tableValues;  // per index, of an indexed source of its own colours
  uint32_t m_sourceBackground = 0, m_textValue = 0, m_backgroundValue = 0;
  bool m_copied = false;
  long long m_top = 0;
  std::vector<uint8_t> m_rows;
};

// The area average of the source pixels a destination pixel covers, each
// channel rounded to the nearest; pixels outside the source's surface
// count for nothing, and the rest are weighed up to the whole.
uint32_t Average(const SourcePixels& source, const Sample& sx, const Sample& sy) {
  // Weights are whole numbers (a source pixel is d units wide on each
  // axis) adding up to the source extent on each axis, at most
  // kMaxAveragedExtent, so the sums are exact in 64 bits.
  uint64_t sums[3] = {0, 0, 0};
  uint64_t total = 0;
  const long long y0 = std::max<long long>(sy.lo, 0), y1 = source.ClampY(sy.hi);
  const long long x0 = std::max<long long>(sx.lo, 0), x1 = source.ClampX(sx.hi);
  for (long long y = y0; y <= y1; ++y) {
    const long long wy = y == sy.lo ? sy.loWeight : y == sy.hi ? sy.hiWeight : sy.innerWeight;
    for (long long x = x0; x <= x1; ++x) {
      if (source.Skipped(x, y)) continue;
      const uint64_t w = static_cast<uint64_t>(wy) * static_cast<uint64_t>(x == sx.lo   ? sx.loWeight
                                                                           : x == sx.hi ? sx.hiWeight
                                                                                        : sx.innerWeight);
      const uint32_t v = source.At(x, y);
      sums[0] += w * ((v >> 16) & 0xFF);
      sums[1] += w * ((v >> 8) & 0xFF);
      sums[2] += w * (v & 0xFF);
      total += w;
    }
  }
  uint32_t out = 0;
  for (uint64_t sum : sums) out = (out << 8) | static_cast<uint32_t>((2 * sum + total) / (2 * total));
  return out;
}

// The source value a destination pixel takes from samples sx, sy; false
// when its source pixel lies outside the source's surface.
bool SourceValue(const SourcePixels& source, Sampling sampling, const Sample& sx, const Sample& sy, uint32_t& out) {
  switch (sampling) {
    case Sampling::Nearest:
      if (!source.Inside(sx.lo, sy.lo) || source.Skipped(sx.lo, sy.lo)) return false;
      out = source.At(sx.lo, sy.lo);
      return true;
    case Sampling::Average: {
      // A pixel whose first source pixel lies off the surface is left, as
      // under COLORONCOLOR.
      if (!source.Inside(sx.lo, sy.lo) || source.Skipped(sx.lo, sy.lo)) return false;
      out = Average(source, sx, sy);
      return true;
    }
    case Sampling::And:
    case Sampling::Or: {
      // The run, cut to the surface; a run wholly outside leaves the pixel.
      const long long x0 = std::max<long long>(sx.lo, 0), y0 = std::max<long long>(sy.lo, 0);
      const long long x1 = std::min(sx.hi, source.ClampX(sx.hi)), y1 = std::min(sy.hi, source.ClampY(sy.hi));
      if (x0 > x1 || y0 > y1 || !source.Inside(x0, y0) || !source.Inside(x1, y1)) return false;
      uint32_t v = sampling == Sampling::And ? ~0u : 0u;
      bool any = false;
      for (long long y = y0; y <= y1; ++y)
        for (long long x = x0; x <= x1; ++x) {
          if (source.Skipped(x, y)) continue;
          v = sampling == Sampling::And ? (v & source.At(x, y)) : (v | source.At(x, y));
          any = true;
        }
      out = v;
      return any;
    }
  }
  return false;
}

// The longest source extent HALFTONE averages over; longer ones are
// sampled as COLORONCOLOR samples them.
constexpr long long kMaxAveragedExtent = 1 << 24;

Sampling SamplingOf(int mode, const Bitmap* source, const Bitmap& destination) {
  switch (mode) {
    case BLACKONWHITE:
      return Sampling::And;
    case WHITEONBLACK:
      return Sampling::Or;
    case HALFTONE:
      return source && destination.bitsPerPixel != 1 ? Sampling::Average : Sampling::Nearest;
    default:
      return Sampling::Nearest;
  }
}

}  // namespace

// SRCCOPY under COLORONCOLOR (and growing under the other modes) onto a
// 32-bit surface, row by row: each destination row reads one source row
// through the column map, and a row that reads the same source row as the
// one before it over the same span is a copy of it. The pixels are those
// SourceValue gives.
class NearestRows {
 public:
  NearestRows(const SourcePixels& source, const std::vector<Sample>& columns, long long left)
      : m_source(source), m_left(left) {
    const Bitmap& from = source.Surface();
    m_columns.reserve(columns.size());
    for (const Sample& c : columns) {
      m_columns.push_back(c.lo);
      if (c.lo < 0 || c.lo >= from.width) m_allInside = false;
    }
  }

  void Paint(Bitmap& to, int32_t py, int32_t a, int32_t b, long long sy) {
    const Bitmap& from = m_source.Surface();
    if (sy < 0 || sy >= from.height) return;
    uint32_t* out = reinterpret_cast<uint32_t*>(to.Row(py));
    if (m_allInside && m_previous && sy == m_previousSy && a == m_previousA && b == m_previousB) {
      memcpy(out + a, m_previous + a, static_cast<size_t>(b - a) * 4);
      m_previous = out;
      return;
    }
    const long long* column = m_columns.data() + (a - m_left);
    const long long width = from.width;
    if (from.bitsPerPixel == 32) {
      const uint32_t* in = reinterpret_cast<const uint32_t*>(from.Row(static_cast<int>(sy)));
      for (int32_t px = a; px < b; ++px, ++column)
        if (*column >= 0 && *column < width) out[px] = in[*column] & 0x00FFFFFFu;
    } else if (from.bitsPerPixel == 24) {
      const uint8_t* in = from.Row(static_cast<int>(sy));
      for (int32_t px = a; px < b; ++px, ++column) {
        if (*column < 0 || *column >= width) continue;
        const uint8_t* p = in + *column * 3;
        out[px] = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
      }
    } else if (from.bitsPerPixel == 1) {
      const uint8_t* in = from.Row(static_cast<int>(sy));
      const uint32_t values[2] = {m_source.MonoValue(0), m_source.MonoValue(1)};
      for (int32_t px = a; px < b; ++px, ++column) {
        const long long x = *column;
        if (x >= 0 && x < width) out[px] = values[(in[x >> 3] >> (7 - (x & 7))) & 1];
      }
    } else {
      for (int32_t px = a; px < b; ++px, ++column)
        if (*column >= 0 && *column < width) out[px] = m_source.At(*column, sy);
    }
    m_previous = out;
    m_previousSy = sy;
    m_previousA = a;
    m_previousB = b;
  }

 private:
  const SourcePixels& m_source;
  long long m_left;
  std::vector<long long> m_columns;
  bool m_allInside = true;
  const uint32_t* m_previous = nullptr;
  long long m_previousSy = -1;
  int32_t m_previousA = 0, m_previousB = 0;
};

// SRCCOPY under HALFTONE onto a 32-bit surface, row by row: the source rows
// a destination row covers are first summed down each source column (by
// their weights), then each destination pixel sums its columns of those.
// The sums are Average's, in the other order, so the pixels are the same;
// consecutive destination rows that cover the same rows by the same
// weights share the column sums.
class AveragedRows {
 public:
  // `total` is what the weights of one destination pixel add up to.
  AveragedRows(const SourcePixels& source, const std::vector<Sample>& columns, long long left, uint64_t total)
      : m_source(source), m_columns(columns), m_left(left), m_narrow(total <= (uint64_t{1} << 32) / 600) {
    const Bitmap& from = source.Surface();
    long long lo = from.width, hi = -1;
    for (const Sample& c : columns) {
      lo = std::min(lo, c.lo);
      hi = std::max(hi, c.hi);
    }
    m_first = std::max<long long>(lo, 0);
    m_last = std::min<long long>(hi, from.width - 1);
    if (m_last >= m_first) m_sums.resize(static_cast<size_t>(m_last - m_first + 1) * 4);
  }

  void Paint(Bitmap& to, int32_t py, int32_t a, int32_t b, const Sample& sy) {
    const Bitmap& from = m_source.Surface();
    if (sy.lo < 0 || sy.lo >= from.height || m_sums.empty()) return;
    SumColumns(sy);
    uint32_t* out = reinterpret_cast<uint32_t*>(to.Row(py));
    for (int32_t px = a; px < b; ++px) {
      const Sample& sx = m_columns[static_cast<size_t>(px - m_left)];
      if (sx.lo < 0 || sx.lo >= from.width || m_source.Skipped(sx.lo, sy.lo)) continue;
      const long long x1 = std::min<long long>(sx.hi, from.width - 1);
      if (m_narrow)
        out[px] = Mean<uint32_t>(sx, x1);
      else
        out[px] = Mean<uint64_t>(sx, x1);
    }
  }

 private:
  // The mean of columns sx.lo .. x1, each channel rounded to the nearest,
  // in sums of type T (32 bits when every sum fits them: they are much
  // faster to divide on this processor).
  template <typename T>
  uint32_t Mean(const Sample& sx, long long x1) const {
    T r = 0, g = 0, b = 0, total = 0;
    for (long long x = sx.lo; x <= x1; ++x) {
      const T w = static_cast<T>(x == sx.lo ? sx.loWeight : x == sx.hi ? sx.hiWeight : sx.innerWeight);
      const uint64_t* column = &m_sums[static_cast<size_t>(x - m_first) * 4];
      r += w * static_cast<T>(column[0]);
      g += w * static_cast<T>(column[1]);
      b += w * static_cast<T>(column[2]);
      total += w * static_cast<T>(column[3]);
    }
    const T twice = 2 * total;
    return static_cast<uint32_t>((2 * r + total) / twice) << 16 | static_cast<uint32_t>((2 * g + total) / twice) << 8 |
           static_cast<uint32_t>((2 * b + total) / twice);
  }

  void SumColumns(const Sample& sy) {
    if (m_summed && sy.lo == m_sy.lo && sy.hi == m_sy.hi && sy.loWeight == m_sy.loWeight &&
        sy.hiWeight == m_sy.hiWeight && sy.innerWeight == m_sy.innerWeight)
      return;
    m_summed = true;
    m_sy = sy;
    std::fill(m_sums.begin(), m_sums.end(), 0);
    m_line.resize(static_cast<size_t>(m_last - m_first + 1));
    const long long y1 = std::min<long long>(sy.hi, m_source.Surface().height - 1);
    for (long long y = sy.lo; y <= y1; ++y) {
      const uint64_t w = static_cast<uint64_t>(y == sy.lo ? sy.loWeight : y == sy.hi ? sy.hiWeight : sy.innerWeight);
      m_source.ReadRow(y, m_first, m_last + 1, m_line.data());
      uint64_t* column = m_sums.data();
      const uint32_t* value = m_line.data();
      for (long long x = m_first; x <= m_last; ++x, column += 4) {
        const uint32_t v = *value++;
        if (m_source.Skipped(x, y)) continue;
        column[0] += w * ((v >> 16) & 0xFF);
        column[1] += w * ((v >> 8) & 0xFF);
        column[2] += w * (v & 0xFF);
        column[3] += w;
      }
    }
  }

  const SourcePixels& m_source;
  const std::vector<Sample>& m_columns;
  long long m_left;
  bool m_narrow;
  long long m_first = 0, m_last = -1;
  std::vector<uint64_t> m_sums;  // red, green, blue and weight of each column
  std::vector<uint32_t> m_line;  // one source row's values over the columns
  bool m_summed = false;
  Sample m_sy = {0, 0};
};

BOOL TransferPixels(DeviceContext& dest, const AxisPixels& dx, const AxisPixels& dy, const BltSource* blt, DWORD rop,
                    const BltMask* mask) {
  const uint8_t table = Rop3Table(rop);
  const uint8_t maskedTable = mask ? Rop3Table(mask->background) : table;
  const bool usesSource = Rop3UsesSource(table) || Rop3UsesSource(maskedTable);
  const bool usesPattern = Rop3UsesPattern(table) || Rop3UsesPattern(maskedTable);
  if (usesSource && !blt) return FALSE;
  const Bitmap* from = usesSource ? blt->bitmap : nullptr;
  if (dest.IsMetafile()) return FALSE;
  Bitmap* to = dest.Surface();
  if (!to) return FALSE;
  // No source: a 1:1 map that is never read.
  const AxisPixels srcX = usesSource ? blt->x : dx, srcY = usesSource ? blt->y : dy;
  if (dx.count == 0 || dy.count == 0 || srcX.count == 0 || srcY.count == 0) return TRUE;

  Painter painter(dest);
  if (!painter.Ready()) return TRUE;  // nothing inside the clip
  if (usesPattern) {
    const Brush* brush = Lookup<Brush>(dest.state.brush, ObjectKind::Brush);
    if (!brush || !painter.UseBrush(*brush)) return TRUE;  // a null brush paints nothing
  }
  const RECT& bounds = painter.Bounds();
  const long long left = std::max<long long>(dx.first, bounds.left);
  const long long right = std::min<long long>(dx.first + dx.count, bounds.right);
  const long long top = std::max<long long>(dy.first, bounds.top);
  const long long bottom = std::min<long long>(dy.first + dy.count, bounds.bottom);
  if (left >= right || top >= bottom) return TRUE;

  Sampling sampling = SamplingOf(dest.state.stretchBltMode, from, *to);
  if (sampling == Sampling::Average && (srcX.count > kMaxAveragedExtent || srcY.count > kMaxAveragedExtent))
    sampling = Sampling::Nearest;
  const AxisMap mapX(dx, srcX, sampling, /*vertical=*/false), mapY(dy, srcY, sampling, /*vertical=*/true);
  std::vector<Sample> columns;
  if (usesSource) {
    columns.reserve(static_cast<size_t>(right - left));
    for (long long px = left; px < right; ++px) columns.push_back(mapX.At(px - dx.first));
  }
  std::vector<Sample> rows;
  for (long long py = top; py < bottom; ++py) rows.push_back(mapY.At(py - dy.first));

  const bool plainCopy = !mask && usesSource && table == 0xCC && from != to && !blt->skipped &&
                         from->bitsPerPixel == 32 && to->bitsPerPixel == 32 && dx.count == srcX.count &&
                         dy.count == srcY.count && dx.reversed == srcX.reversed && dy.reversed == srcY.reversed;
  std::unique_ptr<SourcePixels> pixels;
  if (usesSource) {
    pixels = std::make_unique<SourcePixels>(*blt, dest, *to);
    if (from == to) {
      long long lo = rows.front().lo, hi = rows.front().hi;
      for (const Sample& s : rows) {
        lo = std::min({lo, s.lo, s.hi});
        hi = std::max({hi, s.lo, s.hi});
      }
      pixels->CopyRows(lo, hi + 1);
    }
  }

  // The common copies go row by row; a source that is the destination
  // (read from its copy) and the other operations go pixel by pixel.
  const bool rowCopy = !mask && usesSource && !usesPattern && table == 0xCC && from != to && to->bitsPerPixel == 32;
  std::unique_ptr<NearestRows> nearestRows;
  std::unique_ptr<AveragedRows> averagedRows;
  if (rowCopy && !plainCopy && sampling == Sampling::Nearest && !pixels->HasSkipped())
    nearestRows = std::make_unique<NearestRows>(*pixels, columns, left);
  if (rowCopy && sampling == Sampling::Average) {
    const uint64_t total = static_cast<uint64_t>(mapX.WeightTotal()) * static_cast<uint64_t>(mapY.WeightTotal());
    averagedRows = std::make_unique<AveragedRows>(*pixels, columns, left, total);
  }

  auto paintSpan = [&](int32_t py, int32_t a, int32_t b) {
    const Sample& rowSample = rows[static_cast<size_t>(py - top)];
    if (nearestRows) return nearestRows->Paint(*to, py, a, b, rowSample.lo);
    if (averagedRows) return averagedRows->Paint(*to, py, a, b, rowSample);
    if (plainCopy) {
      // One row of pixels moves as it is: the part whose source lies on the
      // source surface.
      const long long shift = srcX.first - dx.first;
      const long long sy = rowSample.lo;
      if (sy < 0 || sy >= from->height) return;
      const long long a2 = std::max<long long>(a, -shift), b2 = std::min<long long>(b, from->width - shift);
      if (a2 >= b2) return;
      if (blt->ownColours) {
        // A DIB's 32-bit words may carry a byte above the colour, which
        // the destination does not take.
        pixels->ReadRow(sy, a2 + shift, b2 + shift, reinterpret_cast<uint32_t*>(to->Row(py)) + a2);
        return;
      }
      memcpy(to->Row(py) + a2 * 4, from->Row(static_cast<int>(sy)) + (a2 + shift) * 4,
             static_cast<size_t>(b2 - a2) * 4);
      return;
    }
    for (int32_t px = a; px < b; ++px) {
      uint32_t s = 0;
      if (usesSource && !SourceValue(*pixels, sampling, columns[static_cast<size_t>(px - left)], rowSample, s))
        continue;
      const uint32_t p = usesPattern ? painter.ValueAt(px, py) : 0;
      const uint8_t rop3 = !mask || mask->bitmap->GetValue(static_cast<int>(mask->x + px - dx.first),
                                                           static_cast<int>(mask->y + py - dy.first))
                               ? table
                               : maskedTable;
      if (to->bitsPerPixel == 32) {
        uint32_t* at = reinterpret_cast<uint32_t*>(to->Row(py)) + px;
        *at = ApplyRop3(rop3, p, s, *at) & 0x00FFFFFFu;
      } else if (to->bitsPerPixel == 1) {
        const uint32_t d = to->GetValue(px, py) ? ~0u : 0u;
        to->SetValue(px, py, ApplyRop3(rop3, p, s, d) & 1u);
      } else {  // other depths: the operation on the stored values
        to->SetValue(px, py, ApplyRop3(rop3, p, s, to->GetValue(px, py)) & to->format->valueMask);
      }
    }
  };
  painter.ForEachClippedSpan(top, bottom, left, right, paintSpan);
  return TRUE;
}

namespace {

bool MaskCovers(const BltMask& mask, const AxisPixels& dx, const AxisPixels& dy) {
  return mask.x >= 0 && mask.y >= 0 && mask.x + dx.count <= mask.bitmap->width &&
         mask.y + dy.count <= mask.bitmap->height;
}

}  // namespace

BOOL TransferFromDc(DeviceContext& dest, int x, int y, int width, int height, HDC sourceDc, int sx, int sy, int sw,
                    int sh, DWORD rop, const BltMask* mask) {
  // A metafile DC has recorded the call once its arguments are good.
  AxisPixels dx, dy;
  if (!DeviceArea(dest.state, x, y, width, height, dx, dy)) return FALSE;
  if (mask && !MaskCovers(*mask, dx, dy)) return InvalidParameter(FALSE);
  if (!Rop3UsesSource(Rop3Table(rop)) && !(mask && Rop3UsesSource(Rop3Table(mask->background))))
    return dest.IsMetafile() ? TRUE : TransferPixels(dest, dx, dy, nullptr, rop, mask);
  DeviceContext* source = LookupDC(sourceDc);
  if (!source) return InvalidHandle(FALSE);
  BltSource blt;
  blt.bitmap = source->Surface();
  blt.background = source->state.bkColor;
  if (!blt.bitmap || source->IsMetafile()) return FALSE;
  // A 1-bit DIB section paints a colour surface in its own table's colours;
  // a monochrome bitmap in the destination's text and background colours.
  const Bitmap* to = dest.Surface();
  blt.ownColours = blt.bitmap->isDibSection && blt.bitmap->bitsPerPixel == 1 && to && to->bitsPerPixel != 1;
  if (!DeviceArea(source->state, sx, sy, sw, sh, blt.x, blt.y)) return FALSE;
  return dest.IsMetafile() ? TRUE : TransferPixels(dest, dx, dy, &blt, rop, mask);
}

}  // namespace gdi

using namespace gdi;

extern "C" {

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) {
  return DcCall(dc, "BitBlt")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Object("source", source)
      .Int("sourceX", sourceX)
      .Int("sourceY", sourceY)
      .Hex("rop", rop)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.Blt(c, false, x, y, width, height, source, sourceX, sourceY, width, height, rop);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        // One pair of extents for both rectangles: the source's logical
        // extents are the destination's.
        return TransferFromDc(c, x, y, width, height, source, sourceX, sourceY, width, height, rop);
      });
}

BOOL WINAPI StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, DWORD rop) {
  return DcCall(dc, "StretchBlt")
      .Int("x", x)
      .Int("y", y)
      .Int("width", width)
      .Int("height", height)
      .Object("source", source)
      .Int("sourceX", sourceX)
      .Int("sourceY", sourceY)
      .Int("sourceWidth", sourceWidth)
      .Int("sourceHeight", sourceHeight)
      .Hex("rop", rop)
      .Record([&](const MetafileRecorder& r, const DeviceContext& c) {
        return r.Blt(c, true, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
      })
      .Run(FALSE, [&](DeviceContext& c) {
        return TransferFromDc(c, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
      });
}

}  // extern "C"
