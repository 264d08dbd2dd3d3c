// StartDoc, EndDoc, StartPage and EndPage: the document and page structure.
#include "record/centimetre_grid.h"
#include "record/doc_info_copy.h"
#include "record/instruction.h"
#include "record/owned_selection.h"
#include "record/recorders.h"
#include "record/recording_job.h"

namespace {

// The pen and brush a bridge-mode document starts with.
constexpr COLORREF kStartPenColor = RGB(0xCC, 0xCC, 0xCC);
constexpr COLORREF kStartBrushColor = RGB(0, 0, 0);

}  // namespace

int plot::StartDoc(PlotDevice* device, const DOCINFOW* docInfo) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    // A document without names, as recording makes of a null DOCINFOW.
    const DOCINFOW unnamed = {sizeof(DOCINFOW), u"", u"", nullptr, 0};
    ::StartDocW(job->hdc, docInfo ? docInfo : &unnamed);
    SelectOwnedObject(job->hdc, CreatePen(PS_SOLID, 0, kStartPenColor), &job->savedPen);
    SelectOwnedObject(job->hdc, CreateSolidBrush(kStartBrushColor), &job->savedBrush);
    return 1;
  }
  DocInfoCopy* copy = CopyDocInfo(docInfo);
  PlotInstruction* node = copy ? NewInstruction(S_StartDoc) : nullptr;
  if (!node) return 0;
  node->data = copy;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}

int plot::EndDoc(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    RestoreKeptObject(job->hdc, &job->savedPen);
    RestoreKeptObject(job->hdc, &job->savedBrush);
    ::EndDoc(job->hdc);
    return 1;
  }
  return AppendBareInstruction(job, S_EndDoc);
}

int plot::StartPage(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    // The grid is drawn on each page: before StartPage there is no page
    // for it to reach.
    ::StartPage(job->hdc);
    if (job->grillwork) DrawCentimetreGrid(job->hdc, job->hdc);
    return 1;
  }
  return AppendBareInstruction(job, S_StartPage);
}

int plot::EndPage(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    ::EndPage(job->hdc);
    return 1;
  }
  return AppendBareInstruction(job, S_EndPage);
}
