// DeviceOutput: the device functions of one PlotDevice as the converter
// calls them. Pens, brushes, the mix mode, the fill mode and the clip are
// handed over only when they differ from what the device was last given,
// so that a run of figures in one pen costs one SetPen. A slot the driver
// left null is passed over (the host's rule: test for null before calling).
// Points are device pixels of the page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device_function_table.h"
#include "host/metafile_input/metafile_dc_state.h"
#include "pen_record.h"
#include "plot_device.h"
#include "windows.h"

namespace metafile_input {

class DeviceOutput {
 public:
  DeviceOutput(DeviceFunctionTable* table, PlotDevice* device) : m_table(table), m_device(device) {}

  void UsePen(const PenRecord& pen);
  void UseBrush(const LOGBRUSH& brush);
  void UseRop2(int rop2);
  void UseFillMode(int mode);
  // Null: unclipped.
  void UseClip(const ClipArea* clip);

  void Polyline(const std::vector<POINT>& points);
  void Polygon(const std::vector<POINT>& points);
  void PolyBezier(const std::vector<POINT>& points);
  void BeginPath();
  void EndPath();
  void FillPath();
  void TextOut(const LOGFONTW& font, POINT at, const std::u16string& text, const std::vector<double>* spacing);
  void StretchDIBits(const RECT& destination, const RECT& source, const void* bits, const BITMAPINFO* info, UINT usage,
                     DWORD rop);

 private:
  DeviceFunctionTable* m_table;
  PlotDevice* m_device;
  std::optional<PenRecord> m_pen;
  std::optional<LOGBRUSH> m_brush;
  std::optional<int> m_rop2;
  std::optional<int> m_fillMode;
  std::optional<std::optional<ClipArea>> m_clip;
};

}  // namespace metafile_input
