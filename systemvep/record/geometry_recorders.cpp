// Polyline, Polygon and PolyBezier: figures as arrays of logical points.
#include <string.h>

#include "record/arena.h"
#include "record/byte_count.h"
#include "record/instruction.h"
#include "record/kept_points.h"
#include "record/recorders.h"
#include "record/recording_job.h"

namespace {

// S_Polyline or S_Polygon of the points without their repeats; a count of
// 0 or less records an empty figure.
int RecordFigure(PlotContext* job, InstructionKind kind, const POINT* points, int count) {
  DWORD bytes = 0;
  if (count > 0 && !CountedBytes(count, sizeof(POINT), 0, &bytes)) return 0;
  const DWORD total = count > 0 ? static_cast<DWORD>(count) : 0;
  const DWORD kept = total ? CountKeptPoints(points, total) : 0;
  PlotInstruction* node = NewInstruction(kind);
  if (!node) return 0;
  POINT* copy = static_cast<POINT*>(payloadArena.AllocateAligned(kept * sizeof(POINT)));
  if (!copy) return 0;
  if (kept == total) {
    if (total) memcpy(copy, points, bytes);
  } else {
    CopyKeptPoints(points, total, copy);
  }
  node->param = copy;
  node->size = static_cast<int>(kept);
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}

}  // namespace

int plot::Polyline(PlotDevice* device, const POINT* points, int count) {
  PlotContext* job = RecordingJob(device);
  if (!job || (count > 0 && !points)) return 1;
  if (job->bridge) {
    if (count >= 0) ::Polyline(job->hdc, points, count);
    return 1;
  }
  return RecordFigure(job, S_Polyline, points, count);
}

int plot::Polygon(PlotDevice* device, const POINT* points, int count) {
  PlotContext* job = RecordingJob(device);
  if (!job || (count > 0 && !points)) return 1;
  if (job->bridge) {
    if (count >= 0) ::Polygon(job->hdc, points, count);
    return 1;
  }
  return RecordFigure(job, S_Polygon, points, count);
}

int plot::PolyBezier(PlotDevice* device, const POINT* points, int count) {
  PlotContext* job = RecordingJob(device);
  if (!job || count < 0 || (count > 0 && !points)) return 1;
  if (job->bridge) {
    ::PolyBezier(job->hdc, points, static_cast<DWORD>(count));
    return 1;
  }
  DWORD bytes = 0;
  if (!CountedBytes(count, sizeof(POINT), 0, &bytes)) return 0;
  PlotInstruction* node = NewInstruction(S_PolyBezier);
  if (!node) return 0;
  POINT* copy = static_cast<POINT*>(payloadArena.AllocateAligned(bytes));
  if (!copy) return 0;
  if (bytes) memcpy(copy, points, bytes);
  node->param = copy;
  node->size = count;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}
