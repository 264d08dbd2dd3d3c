#include "dump/dump_instructions.h"
#include "job/device_functions.h"
#include "job/dump_path.h"
#include "job/job_release.h"
#include "job/plot_context.h"

// Bridge mode drew everything at once: nothing is played or dumped. A dump
// option writes the dump instead of playing (a failed dump still ends the
// job). What the instructions hold is released in every mode: in bridge
// mode too, because StretchDIBits and DrawDIB record their copies there as
// well and nothing else frees them.
void plot::Close(PlotDevice* device) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context) return;
  if (!context->bridge) {
    if (context->dump != 0) {
      DumpInstructions(device, CurrentDumpPath());
    } else if (!context->autodither) {
      // Playing the list on context->hdc (PlayInstructions) comes here
      // with the player.
    } else {
      // The offscreen halftone path, which plays the list into memory
      // device contexts, comes here with the player.
    }
  }
  ReleaseInstructionBlocks(context);
  ReleasePlotJob(device);
}
