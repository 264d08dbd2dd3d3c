// ReadDump: reads a dump file back and writes its text form, the reader
// behind the vepdump tool (and its tests and fuzzer).
//
// The three dump files:
// - a binary dump (.pv, header format word 1): its records are read one by
//   one and each is written as the text dump writes it
//   (instruction_text.h). The strings that a binary dump does not hold
//   (document name, data type, output name, metafile path) are written as
//   kNotInBinaryDump.
// - a compressed dump (.pvlz, format word 2): its LzBlock is decoded with
//   the checked decoder (lz_decoder.h) into the plain form, header
//   included, which is then read as above.
// - a text dump (its first line is the name of a text-dumped kind): it is
//   already text and is written unchanged.
// The form is told from the bytes, never from the file name.
//
// Checks: the header's "VP" signature, its format word (1 or 2), its kind
// table and its zero bytes; for a compressed dump the block (nothing left
// after it); for every record a known kind code, counts that are not
// negative and do not run past the end, and a whole payload.
//
// One reading is ambiguous: an S_SetClipRgn record with a null chain is
// its kind byte alone, so whether a chain element follows cannot be told
// from the next bytes. The reader takes the reading under which the whole
// file reads (a chain first; an element is only taken as one when its
// point count is not negative and its points field is not 0, as in every
// chain the module writes). When no reading gets through, the fault named
// is the one at the farthest record any reading reached: for a file
// without that ambiguity, simply its first unreadable record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dump/dump_buffer.h"

enum DumpForm {
  kDumpFormUnknown,
  kDumpFormText,
  kDumpFormBinary,
  kDumpFormCompressed,
};

struct DumpReadFault {
  // Where the unreadable record or header field starts: in the file, or,
  // for a compressed dump's records, in the plain form it decodes to
  // (header included), when inDecodedForm is set.
  uint64_t offset;
  bool inDecodedForm;
  char what[160];  // what is wrong, one line without line end
};

// The bytes of a compressed dump's plain form are decoded only up to this
// size (a larger uncompressed size is refused as a fault).
constexpr uint32_t kMaxDecodedDumpBytes = 1u << 30;

// Reads bytes[0, size). Returns 1 with the text form appended to *text.
// Returns 0 with *fault filled in; *text then holds the text of the
// records before the fault. *form (may be null) says what the bytes were
// taken for. Writing the text can fail only through *text itself
// (text->Failed()).
int ReadDump(const uint8_t* bytes, size_t size, DumpBuffer* text, DumpForm* form, DumpReadFault* fault);

// The fault as one line, "offset N: what" or "decoded offset N: what",
// zero-terminated and cut to `room`.
void DescribeDumpFault(const DumpReadFault& fault, char* line, size_t room);
