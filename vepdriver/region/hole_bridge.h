// Joining the holes of a polygon to its outer ring by cuts.
#pragma once

#include <vector>

#include <clipper.hpp>

namespace region {

// Builds one ring without holes whose fill (even-odd or non-zero) is the
// outer ring minus the holes: each hole is spliced into the ring through a
// cut, a straight segment from the hole's rightmost vertex to a vertex of
// the ring built so far that it can see, walked there and back. The cut
// crosses no edge and runs through the inside only, so the ring draws as
// the region with one seam per hole. Outer and holes must not cross each
// other (a normalised region). False when no cut could be found for some
// hole; out is then unspecified.
bool JoinHoles(const ClipperLib::Path& outer, const std::vector<const ClipperLib::Path*>& holes, ClipperLib::Path& out);

}  // namespace region
