#include "host/metafile_input/conversion_report.h"

namespace metafile_input {

std::vector<std::string> ConversionReport::Warnings() const {
  std::vector<std::string> lines;
  for (const DamagedRecord& d : damaged)
    lines.push_back("record " + std::to_string(d.type) + " at byte " + std::to_string(d.offset) + ": " + d.what);
  for (const auto& [type, count] : unconverted)
    lines.push_back(std::to_string(count) + (count == 1 ? " record" : " records") + " of type " + std::to_string(type) +
                    " not converted");
  return lines;
}

}  // namespace metafile_input
