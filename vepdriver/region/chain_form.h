// The library's standard form of a region as a chain.
//
// A region is written as a chain of polygons without holes that do not
// overlap and whose union is the region:
//  - every outer ring of the region gives one element; each of its holes
//    is joined to it by a cut (a straight segment inside the region, from
//    the hole's rightmost vertex to a vertex that it can see, walked there
//    and back), so the element has no hole and fills to the outer ring
//    minus its holes under either fill rule, and its outline follows the
//    region's own boundary except along the cuts, one per hole;
//  - islands inside holes are outer rings of their own and so elements
//    of their own;
//  - the first element has mode 1 (copy), every later one mode 3 (union),
//    so the chain read by the combine modes describes the same region;
//  - an empty region is a null chain.
// Each element and its points array are separate QM_Alloc blocks.
#pragma once

#include "region/region_paths.h"
#include "vepdriver.h"

namespace region {

// The standard chain of a normalised region. Returns false when memory
// ran out or a hole could not be joined; chain is then null.
bool ChainFromRegion(const RegionPaths& region, QM_ClipRgn*& chain);

}  // namespace region
