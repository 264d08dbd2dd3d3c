// PlotInstruction: one recorded drawing call, a node in nodeArena. Its
// kind decides what param, data and size hold (see instruction_kinds.h)
// and how many bytes the node has: a node may be shorter than this record
// (16 bytes for S_StretchBlt), so code touches only the fields of its kind.
#pragma once

#include "job/plot_context.h"
#include "record/arena.h"
#include "record/instruction_kinds.h"
#include "windows.h"

struct PlotInstruction {
  PlotInstruction* next;
  BYTE kind;  // low 6 bits: InstructionKind; high bits spare
  void* param;
  void* data;  // a pointer, or a plain 32-bit value for some kinds
  int size;
};

static_assert(sizeof(void*) == 4);
static_assert(offsetof(PlotInstruction, next) == 0);
static_assert(offsetof(PlotInstruction, kind) == 4);
static_assert(offsetof(PlotInstruction, param) == 8);
static_assert(offsetof(PlotInstruction, data) == 12);
static_assert(offsetof(PlotInstruction, size) == 16);
static_assert(sizeof(PlotInstruction) == 20);

// The end of the last node field a kind uses: a kind's node bytes must
// reach it.
constexpr DWORD NodeFieldsEnd(unsigned fields) {
  if (fields & VEP_FIELD_SIZE) return offsetof(PlotInstruction, size) + 4;
  if (fields & VEP_FIELD_DATA) return offsetof(PlotInstruction, data) + 4;
  if (fields & VEP_FIELD_PARAM) return offsetof(PlotInstruction, param) + 4;
  return offsetof(PlotInstruction, kind) + 1;
}

constexpr bool RecordedNodesHoldTheirFields() {
  for (const InstructionKindInfo& kind : kInstructionKinds.kinds)
    if (kind.nodeBytes != 0 && kind.nodeBytes < NodeFieldsEnd(kind.fields)) return false;
  return true;
}
static_assert(RecordedNodesHoldTheirFields(), "a kind's node bytes do not cover the fields it uses");

// The node's kind code (the spare bits masked off).
inline InstructionKind KindOf(const PlotInstruction* node) {
  return static_cast<InstructionKind>(node->kind & kKindMask);
}

// Writes the code into the low 6 bits and keeps the two high bits as the
// memory had them.
inline void SetKind(PlotInstruction* node, InstructionKind kind) {
  node->kind = static_cast<BYTE>((node->kind & ~kKindMask) | (kind & kKindMask));
}

// Takes the kind's node bytes from nodeArena and sets its kind; the other
// fields are left unwritten. Null when the arena cannot supply them or the
// kind is not one that is recorded. Inline, so that a recorder's constant
// kind makes the node size a constant.
inline PlotInstruction* NewInstruction(InstructionKind kind) {
  const DWORD bytes = DescribeKind(kind).nodeBytes;
  if (bytes == 0) return nullptr;
  PlotInstruction* node = static_cast<PlotInstruction*>(nodeArena.Allocate(bytes));
  if (node) SetKind(node, kind);
  return node;
}

// Links `node` (whose next is already null) behind the context's tail and
// makes it the tail.
inline void AppendInstruction(PlotContext* context, PlotInstruction* node) {
  context->tail->next = node;
  context->tail = node;
}

// Records a kind that carries nothing but its kind (S_EndDoc, S_BeginPath,
// ...): a node of its bytes with next cleared, appended. 1, or 0 when
// nodeArena cannot supply the node (nothing is then appended).
inline int AppendBareInstruction(PlotContext* context, InstructionKind kind) {
  PlotInstruction* node = NewInstruction(kind);
  if (!node) return 0;
  node->next = nullptr;
  AppendInstruction(context, node);
  return 1;
}
