#include "job/job_release.h"

#include "job/plot_context.h"
#include "record/arena.h"

void ReleasePlotJob(PlotDevice* device) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context) return;
  if (context->clipData) VEPDriver::QM_DeleteRgn(context->clipData);
  context->clipData = nullptr;
  if (context->clipRgn) delete context->clipRgn;
  context->clipRgn = nullptr;
  delete context;  // the region's destructor runs here
  nodeArena.FreeAll();
  payloadArena.FreeAll();
  device->context = nullptr;
}
