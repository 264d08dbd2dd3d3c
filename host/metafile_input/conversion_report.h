// ConversionReport: what converting one metafile came to. Records of types
// the converter does not turn into device function calls are counted by
// type; a damaged record (its size or a count, offset or length inside it
// reaching past its end, or a header that is no metafile's) is named with
// its type and its byte offset from the start of the metafile. The records
// before a damaged one have been played all the same.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace metafile_input {

struct DamagedRecord {
  uint32_t type = 0;    // the record's type as its bytes give it (0 when they cannot be read)
  uint32_t offset = 0;  // bytes from the start of the metafile
  std::string what;     // what was wrong, e.g. "points past the record's end"
};

struct ConversionReport {
  int recordsRead = 0;
  // Record type -> how many records of it were not turned into calls.
  std::map<uint32_t, int> unconverted;
  std::vector<DamagedRecord> damaged;
  // The walk stopped before the EOF record (the records after the damage
  // could not be found).
  bool stoppedEarly = false;

  bool Clean() const { return damaged.empty() && !stoppedEarly; }
  // One line per damaged record ("record 84 at byte 1232: ...") and one
  // per unconverted type ("3 records of type 70 not converted").
  std::vector<std::string> Warnings() const;
};

}  // namespace metafile_input
