#include "host/metafile_input/device_output.h"

#include <cstring>

#include "vepdriver.h"

namespace metafile_input {

namespace {

bool SameArea(const ClipArea& a, const ClipArea& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j)
      if (a[i][j].x != b[i][j].x || a[i][j].y != b[i][j].y) return false;
  }
  return true;
}

}  // namespace

void DeviceOutput::UsePen(const PenRecord& pen) {
  if (m_pen && std::memcmp(&*m_pen, &pen, sizeof pen) == 0) return;
  if (m_table->setPen) m_table->setPen(m_device, &pen);
  m_pen = pen;
}

void DeviceOutput::UseBrush(const LOGBRUSH& brush) {
  if (m_brush && m_brush->lbStyle == brush.lbStyle && m_brush->lbColor == brush.lbColor &&
      m_brush->lbHatch == brush.lbHatch)
    return;
  if (m_table->setBrush) m_table->setBrush(m_device, &brush);
  m_brush = brush;
}

void DeviceOutput::UseRop2(int rop2) {
  if (m_rop2 == rop2) return;
  if (m_table->setROP2) m_table->setROP2(m_device, rop2);
  m_rop2 = rop2;
}

void DeviceOutput::UseFillMode(int mode) {
  if (m_fillMode == mode) return;
  if (m_table->setPolyFillMode) m_table->setPolyFillMode(m_device, mode);
  m_fillMode = mode;
}

void DeviceOutput::UseClip(const ClipArea* clip) {
  const std::optional<ClipArea> wanted = clip ? std::optional<ClipArea>(*clip) : std::nullopt;
  if (m_clip && m_clip->has_value() == wanted.has_value() && (!wanted || SameArea(**m_clip, *wanted))) return;
  m_clip = wanted;
  if (!m_table->setClipRgn) return;
  if (!clip) {
    m_table->setClipRgn(m_device, nullptr);
    return;
  }
  // The chain lives only for the call: the driver copies what it keeps.
  // An empty area is one element without points, which clips everything.
  std::vector<std::vector<POINT>> points = *clip;
  std::vector<QM_ClipRgn> chain(points.empty() ? 1 : points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    chain[i] = {i == 0 ? 1 : 3, i + 1 < points.size() ? &chain[i + 1] : nullptr, static_cast<int>(points[i].size()),
                points[i].data()};
  }
  if (points.empty()) chain[0] = {1, nullptr, 0, nullptr};
  m_table->setClipRgn(m_device, chain.data());
}

void DeviceOutput::Polyline(const std::vector<POINT>& points) {
  if (m_table->polyline && !points.empty()) m_table->polyline(m_device, points.data(), static_cast<int>(points.size()));
}

void DeviceOutput::Polygon(const std::vector<POINT>& points) {
  if (m_table->polygon && !points.empty()) m_table->polygon(m_device, points.data(), static_cast<int>(points.size()));
}

void DeviceOutput::PolyBezier(const std::vector<POINT>& points) {
  if (m_table->polyBezier && points.size() >= 4)
    m_table->polyBezier(m_device, points.data(), static_cast<int>(points.size()));
}

void DeviceOutput::BeginPath() {
  if (m_table->beginPath) m_table->beginPath(m_device);
}

void DeviceOutput::EndPath() {
  if (m_table->endPath) m_table->endPath(m_device);
}

void DeviceOutput::FillPath() {
  if (m_table->fillPath) m_table->fillPath(m_device);
}

void DeviceOutput::TextOut(const LOGFONTW& font, POINT at, const std::u16string& text,
                           const std::vector<double>* spacing) {
  if (!m_table->textOutW || text.empty()) return;
  m_table->textOutW(m_device, &font, at.x, at.y, reinterpret_cast<const WCHAR*>(text.data()),
                    static_cast<int>(text.size()), spacing ? spacing->data() : nullptr);
}

void DeviceOutput::StretchDIBits(const RECT& destination, const RECT& source, const void* bits, const BITMAPINFO* info,
                                 UINT usage, DWORD rop) {
  if (!m_table->stretchDIBits) return;
  m_table->stretchDIBits(m_device, destination.left, destination.top, destination.right - destination.left,
                         destination.bottom - destination.top, source.left, source.top, source.right - source.left,
                         source.bottom - source.top, bits, info, usage, rop);
}

}  // namespace metafile_input
