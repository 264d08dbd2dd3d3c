#include <string.h>

#include "driver_protocol.h"
#include "job/device_functions.h"
#include "job/job_options.h"

int plot::Escape(PlotDevice* device, int code, int size, void* data) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context || code != kEscapeCode || !data) return 1;
  if (size == kEscapeDeviceContext)
    memcpy(&context->hdc, data, sizeof(HDC));
  else if (size == kEscapeOptionFile)
    ReadJobOptions(context, static_cast<LPCWSTR>(data));
  return 1;
}
