#include <new>

#include "job/device_functions.h"
#include "job/printer_settings.h"
#include "record/arena.h"
#include "record/instruction.h"

int plot::Open(PlotDevice* device) {
  if (!device) return 0;
  // Value-initialised: every field zero, the region constructed.
  PlotContext* context = new (std::nothrow) PlotContext();
  device->context = context;
  if (!context) return 0;

  nodeArena.FreeAll();
  PlotInstruction* head = NewInstruction(S_Head);
  if (!head) {
    delete context;
    device->context = nullptr;
    return 0;
  }
  head->next = nullptr;
  context->head = head;
  context->tail = head;

  context->hdc = nullptr;
  context->autodither = 0;
  context->grillwork = 0;
  context->bridge = 0;
  context->dump = 0;
  context->clipData = nullptr;
  context->clipRgn = nullptr;
  context->clipIsRect = 1;

  ReadPrinterSettings(context, PrinterSettingsPath(), device->portName);
  context->pathOpen = 0;
  return 1;
}
