// Byte streams shaped like the instruction records of a binary dump: a kind
// byte, then the record's fields as the dump writes them (point counts and
// points of polylines, polygons and curves, pen and brush records, text
// records with their font, clip chains, fill modes and raster operations),
// little-endian. The same seed always gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// At least `bytes` bytes of records (whole records; the last one may pass
// the mark), cut to exactly `bytes`.
std::vector<uint8_t> MakeDumpLikeData(size_t bytes, uint32_t seed);
