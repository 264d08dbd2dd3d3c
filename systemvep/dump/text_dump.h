// The text dump of an instruction list: for each instruction from `head`
// on, its block of lines (instruction_text.h) with the strings the list
// holds, and for each S_PlayEnhMetaFile its metafile saved through
// `metafiles`, whose path the block's output line names. The list is not
// changed: the metafile bytes stay in their instructions.
#pragma once

#include "dump/dump_buffer.h"
#include "dump/metafile_files.h"
#include "record/instruction.h"

void PutTextDump(const PlotInstruction* head, DumpBuffer* out, MetafileFiles* metafiles);
