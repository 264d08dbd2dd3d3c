// DumpInstructions: writes a plot job's instruction list to a dump file
// instead of playing it. The job's `dump` option picks the form:
// - 3: the text dump at `path`, with each metafile of the list saved
//   beside it (metafile_files.h);
// - 2: the compressed dump at `path` followed by "lz" (so .pv becomes
//   .pvlz): the header with format word 2 and one LzBlock of the records.
//   When the coder gives no block (records it cannot make smaller, or no
//   memory for it), the plain binary dump is written at `path` instead, so
//   the dump is not lost, and no .pvlz is made;
// - any other value (not 0): the plain binary dump at `path`: the header
//   with format word 1 and one record per instruction.
// The bytes are collected in a buffer and written in pieces of a megabyte;
// a compressed dump is made in memory, so no plain file is written and read
// back for it.
//
// Returns 1 when the whole dump file was written. Returns 0 when there is
// no open job, when the file cannot be created, or when any write to it
// fails (a full disk, a lost folder); the file, and any metafile saved for
// it, is then removed, so no partial dump is left that looks complete.
// The list is not changed.
#pragma once

#include "dump/dump_file_output.h"
#include "plot_device.h"

int DumpInstructions(PlotDevice* device, LPCWSTR path);

// The same, writing through `writer` (tests stand in one that fails).
int DumpInstructionsThrough(PlotDevice* device, LPCWSTR path, DumpFileWriter* writer);
