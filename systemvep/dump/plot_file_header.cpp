#include "dump/plot_file_header.h"

#include <cstring>

void MakePlotFileHeader(uint16_t format, uint8_t* header) {
  memset(header, 0, kPlotFileHeaderBytes);
  header[0] = 'V';
  header[1] = 'P';
  header[kHeaderFormatOffset] = uint8_t(format);
  header[kHeaderFormatOffset + 1] = uint8_t(format >> 8);
  memcpy(header + kHeaderKindTableOffset, kHeaderKindTable, kHeaderKindTableBytes);
}
