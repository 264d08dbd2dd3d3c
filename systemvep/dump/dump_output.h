// DumpOutput: where a DumpBuffer (dump_buffer.h) hands the bytes it has
// collected, in large pieces: a dump file, standard output, or anything a
// test stands in.
#pragma once

#include <cstddef>
#include <cstdint>

class DumpOutput {
 public:
  // Takes bytes[0, count) in full. False when they could not all be taken
  // (a failed or short write); the buffer then stops handing bytes on.
  virtual bool Write(const uint8_t* bytes, size_t count) = 0;

 protected:
  ~DumpOutput() = default;
};
