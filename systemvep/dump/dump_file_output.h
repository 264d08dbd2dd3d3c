// The writes of a dump to the files it creates.
//
// DumpFileWriter is the one place where a dump's bytes meet WriteFile; the
// dump entry (dump_instructions.h) takes one, so that a test can stand in a
// writer that fails where it chooses, as a full disk or a lost network
// folder would. DumpFileOutput is the DumpOutput of one open file.
#pragma once

#include "dump/dump_output.h"
#include "windows.h"

class DumpFileWriter {
 public:
  virtual ~DumpFileWriter() = default;
  // Writes bytes[0, count) to the file with WriteFile. True only when every
  // byte was written.
  virtual bool Write(HANDLE file, const uint8_t* bytes, DWORD count);
};

class DumpFileOutput : public DumpOutput {
 public:
  DumpFileOutput(HANDLE file, DumpFileWriter* writer) : m_file(file), m_writer(writer) {}
  bool Write(const uint8_t* bytes, size_t count) override;

 private:
  HANDLE m_file;
  DumpFileWriter* m_writer;
};
