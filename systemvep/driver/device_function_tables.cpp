#include "driver/device_function_tables.h"

#include "job/device_functions.h"
#include "record/recorders.h"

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
  table->startDoc = plot::StartDoc;
  table->endDoc = plot::EndDoc;
  table->startPage = plot::StartPage;
  table->endPage = plot::EndPage;
  table->polyline = plot::Polyline;
  table->polygon = plot::Polygon;
  table->polyBezier = plot::PolyBezier;
  table->beginPath = plot::BeginPath;
  table->endPath = plot::EndPath;
  table->fillPath = plot::FillPath;
  table->strokeAndFillPath = plot::StrokeAndFillPath;
  table->setPolyFillMode = plot::SetPolyFillMode;
  table->setPen = plot::SetPen;
  table->setBrush = plot::SetBrush;
  table->setROP2 = plot::SetROP2;
  table->setClipRgn = plot::SetClipRgn;
  table->playEnhMetaFile = plot::PlayEnhMetaFile;
  table->escape = plot::Escape;
  table->stretchBlt = plot::StretchBlt;
  table->stretchDIBits = plot::StretchDIBits;
  table->drawDIB = plot::DrawDIB;
  table->textOutW = plot::TextOutW;
  table->slot48 = AnswerOne;
  table->slot49 = AnswerOne;
  table->drawImage = plot::DrawImage;
}

void FillInstructionFunctions(DeviceFunctionTable* table) {
  FillSystemFunctions(table);
  table->close = KeepPlotJob;
  table->startPage = nullptr;
  table->endPage = nullptr;
  table->drawImage = nullptr;
}
