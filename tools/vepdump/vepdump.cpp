// vepdump FILE.pv|FILE.pvlz: prints a dump file in the text form of the
// text dump (dump/dump_reader.h tells the three forms apart by their
// bytes). Exit status 0 when the whole file was read; 1, with one line on
// standard error naming the byte offset of what could not be read, when it
// was not (the text of the records before it is printed first); 2 for a
// wrong command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dump/dump_buffer.h"
#include "dump/dump_reader.h"

namespace {

class StandardOutput : public DumpOutput {
 public:
  bool Write(const uint8_t* bytes, size_t count) override { return fwrite(bytes, 1, count, stdout) == count; }
};

bool ReadWholeFile(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = fopen(path, "rb");
  if (!file) return false;
  uint8_t piece[65536];
  size_t got = 0;
  while ((got = fread(piece, 1, sizeof(piece), file)) > 0) bytes->insert(bytes->end(), piece, piece + got);
  const bool read = !ferror(file);
  fclose(file);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: vepdump FILE.pv|FILE.pvlz\n");
    return 2;
  }
  const char* path = argv[1];
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes)) {
    fprintf(stderr, "vepdump: %s: %s\n", path, strerror(errno));
    return 1;
  }
  StandardOutput output;
  DumpBuffer text(&output);
  DumpReadFault fault;
  const int read = ReadDump(bytes.data(), bytes.size(), &text, nullptr, &fault);
  const bool printed = text.Flush() && fflush(stdout) == 0;
  if (!read) {
    char line[256];
    DescribeDumpFault(fault, line, sizeof(line));
    fprintf(stderr, "vepdump: %s: %s\n", path, line);
    return 1;
  }
  if (!printed) {
    fprintf(stderr, "vepdump: %s: cannot write the text to standard output\n", path);
    return 1;
  }
  return 0;
}
