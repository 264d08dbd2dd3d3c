// The metafile input on arbitrary bytes: converted onto a device function
// table that draws nothing and only checks what it is handed. Every point,
// character, spacing value, clip element and DIB byte passed is read, so a
// call handed memory the converter does not own is caught by the
// sanitizer; a count that is negative, a null array with a positive count
// or a chain that does not end stops the run.
#include <stdint.h>
#include <stdlib.h>

#include "device_function_table.h"
#include "host/metafile_input/metafile_converter.h"
#include "pen_record.h"
#include "plot_device.h"
#include "vepdriver.h"

namespace {

volatile uint32_t g_sink;

void Check(bool good) {
  if (!good) abort();
}

int Points(PlotDevice*, const POINT* points, int count) {
  Check(count >= 0 && (count == 0 || points));
  uint32_t sum = 0;
  for (int i = 0; i < count; ++i) sum += static_cast<uint32_t>(points[i].x) ^ static_cast<uint32_t>(points[i].y);
  g_sink = g_sink + sum;
  return 1;
}

int Bare(PlotDevice*) { return 1; }

DeviceFunctionTable CheckingTable() {
  DeviceFunctionTable table = {};
  table.polyline = Points;
  table.polygon = Points;
  table.polyBezier = [](PlotDevice* d, const POINT* p, int n) {
    Check(n >= 4 && (n - 1) % 3 == 0);
    return Points(d, p, n);
  };
  table.beginPath = Bare;
  table.endPath = Bare;
  table.fillPath = Bare;
  table.strokeAndFillPath = Bare;
  table.setPolyFillMode = [](PlotDevice*, int mode) { return Check(mode == ALTERNATE || mode == WINDING), 1; };
  table.setPen = [](PlotDevice*, const PenRecord* pen) {
    Check(pen && pen->elpNumEntries <= 10);
    g_sink = g_sink + pen->elpColor + pen->elpWidth;
    return 1;
  };
  table.setBrush = [](PlotDevice*, const LOGBRUSH* brush) { return Check(brush != nullptr), 1; };
  table.setROP2 = [](PlotDevice*, int rop2) { return Check(rop2 >= R2_BLACK && rop2 <= R2_WHITE), 1; };
  table.setClipRgn = [](PlotDevice* d, const QM_ClipRgn* chain) {
    int elements = 0;
    for (; chain; chain = chain->next) {
      Check(++elements < 1 << 20);
      Points(d, chain->points, chain->count);
    }
    return 1;
  };
  table.textOutW = [](PlotDevice*, const LOGFONTW* font, int, int, const WCHAR* text, int count,
                      const double* spacing) {
    Check(font && count >= 0 && (count == 0 || text));
    uint32_t sum = 0;
    for (int i = 0; i < count; ++i) {
      // The driver truncates each spacing value to an int.
      if (spacing) Check(spacing[i] > -2147483648.0 && spacing[i] < 2147483648.0);
      sum += text[i] + (spacing ? static_cast<uint32_t>(static_cast<int32_t>(spacing[i])) : 0);
    }
    g_sink = g_sink + sum;
    return 1;
  };
  table.stretchDIBits = [](PlotDevice*, int, int, int, int, int, int, int, int, const void* bits,
                           const BITMAPINFO* info, UINT, DWORD) {
    Check(bits && info);
    const DWORD pixels = QM_GetDIBPixelSize(&info->bmiHeader);
    const int colours = QM_GetDIBColorCount(&info->bmiHeader);
    uint32_t sum = 0;
    for (DWORD i = 0; i < pixels; ++i) sum += static_cast<const uint8_t*>(bits)[i];
    for (int i = 0; i < colours; ++i) sum += info->bmiColors[i].rgbRed;
    g_sink = g_sink + sum;
    return 1;
  };
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DeviceFunctionTable table = CheckingTable();
  PlotDevice device = {};
  metafile_input::ConversionOptions options;
  options.dpi = 300;
  // A copy of just the input's bytes, so that any read past them is seen.
  uint8_t* copy = static_cast<uint8_t*>(malloc(size ? size : 1));
  for (size_t i = 0; i < size; ++i) copy[i] = data[i];
  metafile_input::ConvertMetafile(copy, size, &table, &device, options);
  free(copy);
  return 0;
}
