// Recording ExtTextOutW (and TextOutW) on a metafile DC: one
// EMR_EXTTEXTOUTW with the DC's graphics mode, the page transform's scale
// in 0.01 mm per logical unit (GM_COMPATIBLE only), the reference point,
// the options and their rectangle as given, the string, and the advances
// the call places the characters by, in logical units, always: the
// caller's own, or else the font's (see CallAdvances) with the DC's extra
// character spacing added, as there is no record of that spacing. A
// surrogate pair's advance goes to its first unit, its second unit
// advancing by 0. Advances are rounded as a running sum, so that each
// character's position is within half a unit of where the call places it:
// exactly there wherever a device pixel of advance is a whole number of
// logical units (MM_TEXT, and any scale of 1 / n).
//
// The record's bounds, which also enter the header's, are the device
// pixels of the run's cell (the box OPAQUE mode paints), with an
// ETO_OPAQUE rectangle added and an ETO_CLIPPED one cutting them back.
#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/coordinate_transform.h"
#include "gdi/emf_records.h"
#include "gdi/font_cache.h"
#include "gdi/metafile_recorder.h"
#include "gdi/text_layout.h"
#include "gdi/text_lock.h"
#include "kernel/utf16.h"

namespace gdi {
namespace {

bool IsPairStart(const char16_t* units, size_t i, size_t count) {
  return units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
}

LONG Clamped(double v) {
  if (!(v > -2147483647.0)) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  return static_cast<LONG>(v);
}

// The advances the call places the characters by, per UTF-16 unit,
// logical units. The glyphs step by the font's advances (hinted ones for
// upright text without extra spacing, the face's at the logical size for
// text the world turns), while the run's end (alignment, cell, current
// position) is its measured length: the last advance takes the run to
// that length, which moves no glyph.
std::vector<INT> CallAdvances(const DcState& s, RealizedFont& font, const char16_t* units, UINT count,
                              const std::u32string& chars, const INT* dx) {
  std::vector<INT> out(count, 0);
  if (dx) {
    out.assign(dx, dx + count);
    return out;
  }
  const double extra = static_cast<double>(s.textCharacterExtra);
  const double perAdvance = font.LogicalPerAdvance();
  const bool hinted = s.textCharacterExtra == 0 && font.Upright();
  double measured = 0, sum = 0, placed = 0;  // font pixels; logical units; logical units
  size_t unit = 0, last = 0;
  for (char32_t c : chars) {
    measured += font.Advance(c) + extra / perAdvance;
    if (font.TurnedByTheWorld())
      sum += font.LogicalAdvance(c) + extra;
    else if (hinted)
      sum += font.DrawnAdvance(c) * perAdvance;
    else
      sum += font.Advance(c) * perAdvance + extra;
    const double next = floor(sum + 0.5);
    out[unit] = Clamped(next - placed);
    placed = next;
    last = unit;
    unit += IsPairStart(units, unit, count) ? 2 : 1;
  }
  if (!chars.empty()) out[last] = Clamped(out[last] + floor(measured * perAdvance + 0.5) - placed);
  return out;
}

// The device box of the logical rectangle, right and bottom included.
RECT DeviceBox(const DcState& s, const RECT& r) {
  const Affine toDevice = LogicalToDevice(s);
  double xs[4], ys[4];
  toDevice.Apply(r.left, r.top, xs[0], ys[0]);
  toDevice.Apply(r.right, r.top, xs[1], ys[1]);
  toDevice.Apply(r.right, r.bottom, xs[2], ys[2]);
  toDevice.Apply(r.left, r.bottom, xs[3], ys[3]);
  return {Clamped(floor(*std::min_element(xs, xs + 4) + 0.5)), Clamped(floor(*std::min_element(ys, ys + 4) + 0.5)),
          Clamped(floor(*std::max_element(xs, xs + 4) + 0.5) - 1),
          Clamped(floor(*std::max_element(ys, ys + 4) + 0.5) - 1)};
}

RECT CellBox(const TextLayout& layout) {
  double left = layout.cell[0].x, right = left, top = layout.cell[0].y, bottom = top;
  for (const Vector2& p : layout.cell) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {Clamped(floor(left)), Clamped(floor(top)), Clamped(ceil(right) - 1), Clamped(ceil(bottom) - 1)};
}

bool Empty(const RECT& r) { return r.right < r.left || r.bottom < r.top; }

RECT United(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT Intersected(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

template <typename T>
void Put(std::vector<uint8_t>& bytes, const T* values, size_t count) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(values);
  bytes.insert(bytes.end(), p, p + count * sizeof(T));
}

}  // namespace

PendingRecords MetafileRecorder::ExtTextOut(const DeviceContext& dc, int x, int y, UINT options, const RECT* rect,
                                            const char16_t* text, UINT count, const INT* dx) const {
  PendingRecords out;
  if ((count > 0 && !text) || count > kMaxTextUnits) return out;  // the call refuses these
  const DcState& s = dc.state;
  RECT reach = {0, 0, -1, -1};
  std::vector<INT> advances;
  if (count > 0) {
    auto lock = LockText();
    std::shared_ptr<RealizedFont> font = FontOfDc(dc);
    if (!font) return out;  // the call fails too
    std::u32string chars;
    kernel::Utf16ToCodePoints(text, count, chars);
    TextLayout layout;
    if (!LayOutText(dc, *font, x, y, text, count, chars, dx, layout)) return out;
    advances = CallAdvances(s, *font, text, count, chars, dx);
    reach = CellBox(layout);
  }
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    const RECT ordered = {std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                          std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
    const RECT box = DeviceBox(s, ordered);
    if (options & ETO_CLIPPED) reach = Intersected(reach, box);
    if (options & ETO_OPAQUE) reach = United(reach, box);
  }

  emf::ExtTextOutRecord r = {};
  r.emr = {EMR_EXTTEXTOUTW, 0};
  r.bounds = Empty(reach) ? RECTL{0, 0, -1, -1} : RECTL{reach.left, reach.top, reach.right, reach.bottom};
  r.graphicsMode = s.graphicsMode == GM_ADVANCED ? GM_ADVANCED : GM_COMPATIBLE;
  if (r.graphicsMode == GM_COMPATIBLE) {
    const DeviceInfo& d = dc.device;
    const double perPixelX = d.horzRes > 0 ? 100.0 * d.horzSizeMm / d.horzRes : 0;
    const double perPixelY = d.vertRes > 0 ? 100.0 * d.vertSizeMm / d.vertRes : 0;
    r.exScale = static_cast<FLOAT>(perPixelX * fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx));
    r.eyScale = static_cast<FLOAT>(perPixelY * fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy));
  }
  r.text.reference = {x, y};
  r.text.nChars = count;
  r.text.options = options;
  if (rect) r.text.rect = {rect->left, rect->top, rect->right, rect->bottom};
  const size_t stringBytes = (size_t{count} * 2 + 3) & ~size_t{3};
  if (count > 0) {
    r.text.offString = sizeof r;
    r.text.offDx = static_cast<DWORD>(sizeof r + stringBytes);
  }
  const size_t size = sizeof r + (count > 0 ? stringBytes + size_t{count} * 4 : 0);
  r.emr.nSize = static_cast<DWORD>(size);
  out.bytes.reserve(size);
  Put(out.bytes, &r, 1);
  if (count > 0) {
    Put(out.bytes, text, count);
    out.bytes.resize(sizeof r + stringBytes, 0);
    Put(out.bytes, advances.data(), advances.size());
  }
  out.count = 1;
  if (!Empty(reach)) {
    out.draws = true;
    out.reach = reach;
  }
  return out;
}

}  // namespace gdi
