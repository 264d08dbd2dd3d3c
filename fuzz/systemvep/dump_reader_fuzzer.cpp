// Any bytes handed to the dump reader as a dump file: it must answer,
// never read or write out of bounds; a reading that fails names an offset
// inside the file (or inside the decoded form of a compressed one), and a
// text dump is given back unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dump/dump_buffer.h"
#include "dump/dump_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the bytes given, so that AddressSanitizer sees any access past
  // them.
  std::vector<uint8_t> file(data, data + size);
  DumpBuffer text(nullptr);
  DumpForm form = kDumpFormUnknown;
  DumpReadFault fault;
  const int read = ReadDump(file.data(), file.size(), &text, &form, &fault);
  if (!read) {
    if (!fault.inDecodedForm && fault.offset > size) std::abort();
    if (memchr(fault.what, '\n', sizeof(fault.what))) std::abort();
    char line[256];
    DescribeDumpFault(fault, line, sizeof(line));
  }
  if (read && form == kDumpFormText && (text.Size() != size || memcmp(text.Data(), file.data(), size) != 0))
    std::abort();
  return 0;
}
