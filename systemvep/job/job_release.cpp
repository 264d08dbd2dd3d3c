#include "job/job_release.h"

#include "host_image.h"
#include "job/plot_context.h"
#include "record/arena.h"
#include "record/instruction.h"

void ReleaseInstructionBlocks(PlotContext* context) {
  for (PlotInstruction* node = context->head; node; node = node->next) {
    const InstructionKind kind = KindOf(node);
    // Playing the list directly releases the metafile bytes; Close takes
    // the ones still held (after a dump, or the offscreen tiles) as well.
    if (!(DescribeKind(kind).readers & VEP_CLOSE_RELEASES) && kind != S_PlayEnhMetaFile) continue;
    if (kind == S_DrawImage) {
      if (node->data) static_cast<HostImage*>(node->data)->Release();
    } else {
      delete[] static_cast<BYTE*>(node->data);
    }
    node->data = nullptr;
  }
}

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
