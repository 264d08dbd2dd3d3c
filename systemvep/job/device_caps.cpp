#include "job/device_functions.h"
#include "job/plot_context.h"

namespace {

// Two capabilities the host asks that are answered without the device.
constexpr int kCapsAnsweredZero = 175;
constexpr int kCapsAnsweredOne = 178;

}  // namespace

int plot::GetDeviceCaps(PlotDevice* device, int index) {
  if (index == kCapsAnsweredZero) return 0;
  if (index == kCapsAnsweredOne) return 1;
  PlotContext* context = device ? device->context : nullptr;
  if (!context || !context->hdc) return 0;
  return ::GetDeviceCaps(context->hdc, index);
}
