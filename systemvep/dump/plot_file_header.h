// PlotFileHeader: the 168 bytes that open a binary dump (.pv) and a
// compressed one (.pvlz).
//
//   bytes 0-1     'V' 'P'
//   bytes 2-3     format word, little-endian: 1 plain, 2 compressed
//   bytes 4-135   zero
//   bytes 136-156 the 21 kind codes of kHeaderKindTable, one byte each
//   bytes 157-167 zero
//
// A plain file continues with one record per instruction
// (binary_record_layout.h); a compressed one with a single LzBlock
// (lz_block.h) whose input is the plain file's bytes after its header.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kPlotFileHeaderBytes = 168;
constexpr uint16_t kPlainDumpFormat = 1;
constexpr uint16_t kCompressedDumpFormat = 2;
constexpr size_t kHeaderFormatOffset = 2;
constexpr size_t kHeaderKindTableOffset = 136;
constexpr size_t kHeaderKindTableBytes = 21;
inline constexpr uint8_t kHeaderKindTable[kHeaderKindTableBytes] = {0,  1,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                                    13, 14, 15, 16, 17, 18, 20, 23, 24, 26};

// Fills header[0, 168) for the given format word.
void MakePlotFileHeader(uint16_t format, uint8_t* header);
