// BeginPath, EndPath, FillPath and StrokeAndFillPath: the path brackets and
// the two ways of painting a path.
#include "record/instruction.h"
#include "record/recorders.h"
#include "record/recording_job.h"

int plot::BeginPath(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    ::BeginPath(job->hdc);
    return 1;
  }
  return AppendBareInstruction(job, S_BeginPath);
}

int plot::EndPath(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    ::EndPath(job->hdc);
    return 1;
  }
  return AppendBareInstruction(job, S_EndPath);
}

int plot::FillPath(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    ::FillPath(job->hdc);
    return 1;
  }
  return AppendBareInstruction(job, S_FillPath);
}

int plot::StrokeAndFillPath(PlotDevice* device) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    // The outline is always a thin solid line of the last pen colour, not
    // the pen last set.
    HPEN thin = CreatePen(PS_SOLID, 0, job->penColor);
    HGDIOBJ kept = thin ? SelectObject(job->hdc, thin) : nullptr;
    ::StrokeAndFillPath(job->hdc);
    if (kept) SelectObject(job->hdc, kept);
    if (thin) DeleteObject(thin);
    return 1;
  }
  return AppendBareInstruction(job, S_StrokenAndFillPath);
}
