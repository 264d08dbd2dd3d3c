#include <string.h>

#include "job/device_functions.h"
#include "job/job_options.h"

namespace {

constexpr int kEscapeCode = -1;
constexpr int kDeviceContextSize = 4;
constexpr int kOptionFileSize = 200;

}  // namespace

int plot::Escape(PlotDevice* device, int code, int size, void* data) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context || code != kEscapeCode || !data) return 1;
  if (size == kDeviceContextSize)
    memcpy(&context->hdc, data, sizeof(HDC));
  else if (size == kOptionFileSize)
    ReadJobOptions(context, static_cast<LPCWSTR>(data));
  return 1;
}
