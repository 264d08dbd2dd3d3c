#include "dump/dump_instructions.h"
#include "job/device_functions.h"
#include "job/dump_path.h"
#include "job/job_release.h"
#include "job/offscreen_play.h"
#include "job/plot_context.h"
#include "play/play_instructions.h"

// Bridge mode drew everything at once: nothing is played or dumped. A dump
// option writes the dump instead of playing (a failed dump still ends the
// job); else the list is played on the printer DC, directly or, in
// autodither mode, through the offscreen tiles (job/offscreen_play.h), which
// print the same pixels with the document and page calls made once each on
// the printer DC. What the instructions
// hold is released in every mode: in bridge mode too, because StretchDIBits
// and DrawDIB record their copies there as well and nothing else frees
// them. What PlayInstructions and DumpInstructions answer does not change
// the release.
void plot::Close(PlotDevice* device) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context) return;
  if (!context->bridge) {
    if (context->dump != 0) {
      DumpInstructions(device, CurrentDumpPath());
    } else if (!context->autodither) {
      PlayInstructions(device, context->hdc);
    } else {
      PlayOffscreen(device);
    }
  }
  ReleaseInstructionBlocks(context);
  ReleasePlotJob(device);
}
