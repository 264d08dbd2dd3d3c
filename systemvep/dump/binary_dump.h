// The records of a binary dump (binary_record_layout.h) for an instruction
// list.
//
// Each instruction, from `head` on, gives its kind byte and its payload as
// the list holds it. An instruction whose payload pointer is null (which no
// recorder leaves) is written so that the file still reads: a null points
// array or text copy as a count of 0, a null fixed record as zero bytes,
// null metafile bytes as a byte count of 0. The list is not changed.
#pragma once

#include "dump/dump_buffer.h"
#include "record/instruction.h"

void PutBinaryRecords(const PlotInstruction* head, DumpBuffer* out);
