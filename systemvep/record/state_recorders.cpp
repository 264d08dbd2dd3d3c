// SetPolyFillMode, SetPen, SetBrush and SetROP2: the drawing state.
#include <string.h>

#include "pen_record.h"
#include "record/arena.h"
#include "record/instruction.h"
#include "record/owned_selection.h"
#include "record/recorders.h"
#include "record/recording_job.h"
#include "record/thin_pen.h"

namespace {

constexpr DWORD kGdiPenStyleBits = 0xFFFFF;  // bits 0 to 19
// The third byte of elpPenData from which the style entries are used.
constexpr DWORD kPenDataEntriesByte = 0xFF0000;
constexpr DWORD kPenDataEntriesFrom = 0x30000;  // exclusive
constexpr DWORD kStyleEntrySlots = sizeof(PenRecord::elpStyleEntry) / sizeof(DWORD);

// The pen bridge mode makes of a PenRecord. Style entries are passed only
// when the host's flag (bit 20) is set and elpPenData's third byte is 4 or
// more, and then only to a pen of width 2 or more: a pen of width 1 (or 0,
// read as 1) with entries allowed is a plain thin pen of its line style
// (record/thin_pen.h). A record claiming
// more entries than it holds makes no pen, as GDI makes none of entries it
// cannot read.
HPEN MakeBridgePen(const PenRecord& pen) {
  const DWORD style = pen.elpPenStyle & kGdiPenStyleBits;
  const DWORD width = pen.elpWidth ? pen.elpWidth : 1;
  const bool entriesAllowed =
      (pen.elpPenStyle & kPenHostStyleFlag) && (pen.elpPenData & kPenDataEntriesByte) > kPenDataEntriesFrom;
  if (width == 1 && entriesAllowed) return CreateThinPen(style, pen.elpColor);
  const LOGBRUSH solid = {BS_SOLID, pen.elpColor, 0};
  if (!entriesAllowed) return ExtCreatePen(style, width, &solid, 0, nullptr);
  if (pen.elpNumEntries > kStyleEntrySlots) return nullptr;
  return ExtCreatePen(style, width, &solid, pen.elpNumEntries, pen.elpStyleEntry);
}

// Bridge mode makes solid and hatch brushes only: every style but BS_SOLID
// is taken for a hatch.
HBRUSH MakeBridgeBrush(const LOGBRUSH& brush) {
  if (brush.lbStyle == BS_SOLID) return CreateSolidBrush(brush.lbColor);
  return CreateHatchBrush(static_cast<int>(brush.lbHatch), brush.lbColor);
}

// A node of `kind` whose data points at a copy of `bytes` bytes of the
// host's record; 1, or 0 (nothing appended) when memory runs out.
int AppendCopyInData(PlotContext* job, InstructionKind kind, const void* record, DWORD bytes) {
  PlotInstruction* node = NewInstruction(kind);
  if (!node) return 0;
  void* copy = payloadArena.AllocateAligned(bytes);
  if (!copy) return 0;
  memcpy(copy, record, bytes);
  node->data = copy;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}

}  // namespace

int plot::SetPolyFillMode(PlotDevice* device, int mode) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    ::SetPolyFillMode(job->hdc, mode);
    return 1;
  }
  PlotInstruction* node = NewInstruction(S_SetPolyFillMode);
  if (!node) return 0;
  node->data = reinterpret_cast<void*>(static_cast<intptr_t>(mode));
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}

int plot::SetPen(PlotDevice* device, const PenRecord* pen) {
  PlotContext* job = RecordingJob(device);
  if (!job || !pen) return 1;
  if (job->bridge) {
    job->penColor = pen->elpColor;
    SelectOwnedObject(job->hdc, MakeBridgePen(*pen), &job->savedPen);
    return 1;
  }
  return AppendCopyInData(job, S_SetPen, pen, sizeof(PenRecord));
}

int plot::SetBrush(PlotDevice* device, const LOGBRUSH* brush) {
  PlotContext* job = RecordingJob(device);
  if (!job || !brush) return 1;
  if (job->bridge) {
    SelectOwnedObject(job->hdc, MakeBridgeBrush(*brush), &job->savedBrush);
    return 1;
  }
  return AppendCopyInData(job, S_SetBrush, brush, sizeof(LOGBRUSH));
}

int plot::SetROP2(PlotDevice* device, int rop2) {
  PlotContext* job = RecordingJob(device);
  if (!job) return 1;
  if (job->bridge) {
    ::SetROP2(job->hdc, rop2);
    return 1;
  }
  PlotInstruction* node = NewInstruction(S_SetROP2);
  if (!node) return 0;
  node->size = rop2;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}
