#include "dump/dump_file_output.h"

bool DumpFileWriter::Write(HANDLE file, const uint8_t* bytes, DWORD count) {
  DWORD written = 0;
  return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

bool DumpFileOutput::Write(const uint8_t* bytes, size_t count) {
  // A run longer than one WriteFile can take goes in pieces.
  constexpr size_t kMostPerWrite = 0x40000000;
  while (count > 0) {
    const DWORD piece = static_cast<DWORD>(count < kMostPerWrite ? count : kMostPerWrite);
    if (!m_writer->Write(m_file, bytes, piece)) return false;
    bytes += piece;
    count -= piece;
  }
  return true;
}
