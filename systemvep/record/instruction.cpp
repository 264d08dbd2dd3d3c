#include "record/instruction.h"

#include "job/plot_context.h"
#include "record/arena.h"

PlotInstruction* NewInstruction(InstructionKind kind) {
  DWORD bytes = DescribeKind(kind).nodeBytes;
  if (bytes == 0) return nullptr;
  PlotInstruction* node = static_cast<PlotInstruction*>(nodeArena.Allocate(bytes));
  if (node) SetKind(node, kind);
  return node;
}

void AppendInstruction(PlotContext* context, PlotInstruction* node) {
  context->tail->next = node;
  context->tail = node;
}
