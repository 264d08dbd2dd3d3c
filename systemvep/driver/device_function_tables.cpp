#include "driver/device_function_tables.h"

#include "job/device_functions.h"

namespace {

// The host's slots 2, 7, 48 and 49: fixed answers, no effect.
void IgnoreDevice(PlotDevice*) {}
int AnswerZero(PlotDevice*) { return 0; }
int AnswerOne(PlotDevice*) { return 1; }

// The instruction driver's slot 1: the job and its list stay as they are.
void KeepPlotJob(PlotDevice*) {}

}  // namespace

void FillSystemFunctions(DeviceFunctionTable* table) {
  *table = DeviceFunctionTable{};
  table->open = plot::Open;
  table->close = plot::Close;
  table->slot2 = IgnoreDevice;
  table->slot7 = AnswerZero;
  table->getDeviceCaps = plot::GetDeviceCaps;
  table->escape = plot::Escape;
  table->slot48 = AnswerOne;
  table->slot49 = AnswerOne;
}

void FillInstructionFunctions(DeviceFunctionTable* table) {
  FillSystemFunctions(table);
  table->close = KeepPlotJob;
  table->startPage = nullptr;
  table->endPage = nullptr;
  table->drawImage = nullptr;
}
