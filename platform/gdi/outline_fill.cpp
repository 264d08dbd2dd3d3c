#include "gdi/outline_fill.h"

#include <cpuid.h>
#include <stdint.h>

#include <algorithm>
#include <new>
#include <vector>

#include "gdi/direct_span_writer.h"
#include "gdi/pixel_runs_32.h"
#include "gdi/round_pen_tip.h"
#include "gdi/short_run_store.h"
#include "raster/exact_quotient.h"
#include "raster/polygon_scan.h"

namespace gdi {
namespace {

// Rows taken together: enough to spread a band's fixed costs, few enough
// that a band's crossings stay in the cache.
constexpr int64_t kBandRows = 32;
constexpr int kBandRowBits = 5;
static_assert(int64_t{1} << kBandRowBits == kBandRows);

// Scratch kept for the next call unless it grew beyond this many bytes.
constexpr size_t kKeptScratchBytes = size_t{16} << 20;

// A crossing's kind, the low two bits of its sort key.
enum : uint64_t {
  kLeaves = 0,      // an edge going up: the winding falls by one
  kEnters = 1,      // an edge going down: the winding rises by one
  kCoverEnds = 2,   // a crossing piece's run ends
  kCoverStarts = 3  // a crossing piece's run starts
};

// One non-horizontal edge, stepped down its rows as the scan converter
// steps it: on row y its crossing pixel is c = xTop + ceil((y - yTop) dx / dy),
// kept with the rest e = ceil(n / dy) dy - n of n = (y - yTop) dx.
struct Edge {
  int64_t c;
  int64_t e;
  int64_t d;          // dy, > 0
  int64_t stepWhole;  // floor(dx / dy)
  int64_t stepRest;   // dx - stepWhole dy, in [0, dy)
  int32_t row;        // the next row to cross, within the bounds
  int32_t end;        // the first row not crossed, within the bounds
  uint32_t kind;      // kEnters or kLeaves
};

// The edge a -> b over the rows top <= y < bottom that it crosses: its
// crossing x at its first such row (c + e / d, floored) and its steps.
// False for a horizontal edge or one that crosses none of those rows.
bool ClippedEdge(POINT a, POINT b, int64_t top, int64_t bottom, Edge* edge) {
  if (a.y == b.y) return false;
  const uint32_t kind = b.y > a.y ? kEnters : kLeaves;
  if (b.y < a.y) std::swap(a, b);
  const int64_t first = std::max<int64_t>(a.y, top), end = std::min<int64_t>(b.y, bottom);
  if (first >= end) return false;
  edge->d = static_cast<int64_t>(b.y) - a.y;
  const int64_t dx = static_cast<int64_t>(b.x) - a.x;
  edge->stepWhole = dx / edge->d;
  edge->stepRest = dx % edge->d;
  if (edge->stepRest < 0) {
    edge->stepRest += edge->d;
    --edge->stepWhole;
  }
  // floor(-n / d) = -ceil(n / d), and its remainder is e.
  int64_t q = 0, r = 0;
  if (dx != 0 && first != a.y) raster::FloorQuotient(first - a.y, -dx, 0, edge->d, &q, &r);
  edge->c = a.x - q;
  edge->e = r;
  edge->row = static_cast<int32_t>(first);
  edge->end = static_cast<int32_t>(end);
  edge->kind = kind;
  return true;
}

struct Scratch {
  std::vector<Edge> edges;
  std::vector<uint32_t> order;  // edge indices by band of their first row
  std::vector<uint32_t> bandStart;
  std::vector<int64_t> bandLoad;  // crossings per band (a running sum of changes while built)
  std::vector<uint32_t> active;
  std::vector<raster::Span> cover;  // runs of the crossing pieces, by row
  std::vector<uint64_t> keys;
  std::vector<uint64_t> sorted;
  std::vector<uint32_t> histogram;

  size_t Bytes() const {
    return edges.capacity() * sizeof(Edge) + (order.capacity() + bandStart.capacity() + active.capacity()) * 4 +
           bandLoad.capacity() * 8 + cover.capacity() * sizeof(raster::Span) +
           (keys.capacity() + sorted.capacity()) * 8;
  }
  void Trim() {
    if (Bytes() <= kKeptScratchBytes) return;
    *this = Scratch();
  }
};

Scratch& ThreadScratch() {
  static thread_local Scratch scratch;
  return scratch;
}

int BitsFor(uint64_t v) {
  int bits = 0;
  while (v >> bits) ++bits;
  return bits;
}

// Sorts `keys` (of `bits` significant bits) by least significant digit
// first; `spare` and `histogram` are working space of the same size and of
// 2^11 entries.
void RadixSort(std::vector<uint64_t>& keys, std::vector<uint64_t>& spare, std::vector<uint32_t>& histogram, int bits) {
  const size_t n = keys.size();
  if (n < 256) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  constexpr int kDigitBits = 11;
  constexpr uint32_t kDigits = 1u << kDigitBits;
  spare.resize(n);
  uint64_t* from = keys.data();
  uint64_t* to = spare.data();
  for (int shift = 0; shift < bits; shift += kDigitBits) {
    std::fill(histogram.begin(), histogram.end(), 0u);
    for (size_t i = 0; i < n; ++i) ++histogram[(from[i] >> shift) & (kDigits - 1)];
    uint32_t sum = 0;
    for (uint32_t& h : histogram) {
      uint32_t count = h;
      h = sum;
      sum += count;
    }
    for (size_t i = 0; i < n; ++i) to[histogram[(from[i] >> shift) & (kDigits - 1)]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys.data()) std::copy(from, from + n, keys.data());
}

void Step(Edge& edge) {
  if (edge.stepRest > edge.e) {
    edge.c += edge.stepWhole + 1;
    edge.e += edge.d - edge.stepRest;
  } else {
    edge.c += edge.stepWhole;
    edge.e -= edge.stepRest;
  }
}

// Adds the edges of `count`-point polygons to the scratch, each placed at its
// first row within [top, bottom).
void AddEdges(const std::vector<POINT>& points, const std::vector<int>& counts, int64_t top, int64_t bottom,
              std::vector<Edge>& edges) {
  size_t at = 0;
  for (int count : counts) {
    const POINT* polygon = points.data() + at;
    at += static_cast<size_t>(count);
    if (count < 2) continue;
    for (int j = 0; j < count; ++j) {
      Edge edge;
      if (ClippedEdge(polygon[j], polygon[j + 1 < count ? j + 1 : 0], top, bottom, &edge)) edges.push_back(edge);
    }
  }
}

bool Fill(const PixelOutline& outline, Painter& painter, Scratch& s) {
  const RECT& bounds = painter.Bounds();
  const int64_t left = bounds.left, right = bounds.right;
  if (bounds.top >= bounds.bottom || left >= right) return true;

  s.edges.clear();
  AddEdges(outline.points, outline.counts, bounds.top, bounds.bottom, s.edges);
  s.cover.clear();
  if (!outline.crossingCounts.empty()) {
    // A piece crossing itself is filled on its own: its runs join the area
    // as a cover that no winding can cancel.
    size_t at = 0;
    for (int count : outline.crossingCounts) {
      if (!raster::ScanPolygons(outline.crossingPoints.data() + at, &count, 1, WINDING, bounds,
                                [&s](const raster::Span& span) { s.cover.push_back(span); }))
        return false;
      at += static_cast<size_t>(count);
    }
    std::stable_sort(s.cover.begin(), s.cover.end(),
                     [](const raster::Span& a, const raster::Span& b) { return a.y < b.y; });
  }
  if (s.edges.empty() && s.cover.empty()) return true;
  if (s.edges.size() > UINT32_MAX / 2) return false;
  // Only the rows the pieces reach are walked.
  int64_t top = bounds.bottom, bottom = bounds.top;
  for (const Edge& edge : s.edges) {
    top = std::min<int64_t>(top, edge.row);
    bottom = std::max<int64_t>(bottom, edge.end);
  }
  if (!s.cover.empty()) {
    top = std::min<int64_t>(top, s.cover.front().y);
    bottom = std::max<int64_t>(bottom, s.cover.back().y + 1);
  }

  // Edges by band of their first row (a counting sort), and how many
  // crossings each band holds, so that all memory is taken up front.
  const size_t bands = static_cast<size_t>((bottom - top + kBandRows - 1) / kBandRows);
  s.bandStart.assign(bands + 1, 0);
  s.bandLoad.assign(bands + 1, 0);
  for (const Edge& edge : s.edges) {
    const size_t first = static_cast<size_t>((edge.row - top) / kBandRows);
    const size_t last = static_cast<size_t>((edge.end - 1 - top) / kBandRows);
    ++s.bandStart[first + 1];
    if (first == last) {
      s.bandLoad[first] += edge.end - edge.row;
      s.bandLoad[first + 1] -= edge.end - edge.row;
    } else {
      const int64_t firstRows = top + static_cast<int64_t>(first + 1) * kBandRows - edge.row;
      const int64_t lastRows = edge.end - (top + static_cast<int64_t>(last) * kBandRows);
      s.bandLoad[first] += firstRows;
      s.bandLoad[first + 1] += kBandRows - firstRows;
      s.bandLoad[last] += lastRows - kBandRows;
      s.bandLoad[last + 1] -= lastRows;
    }
  }
  for (const raster::Span& span : s.cover) {
    const size_t band = static_cast<size_t>((span.y - top) / kBandRows);
    s.bandLoad[band] += 2;
    s.bandLoad[band + 1] -= 2;
  }
  int64_t most = 0, load = 0;
  for (size_t b = 0; b < bands; ++b) {
    load += s.bandLoad[b];
    most = std::max(most, load);
  }
  if (static_cast<uint64_t>(most) > SIZE_MAX / sizeof(uint64_t) / 2) return false;
  for (size_t b = 0; b < bands; ++b) s.bandStart[b + 1] += s.bandStart[b];
  s.order.resize(s.edges.size());
  s.active.clear();
  s.keys.clear();
  s.active.reserve(s.edges.size());
  s.keys.reserve(static_cast<size_t>(most));
  s.sorted.reserve(static_cast<size_t>(most));
  s.histogram.resize(size_t{1} << 11);
  {
    std::vector<uint32_t>& next = s.active;  // the fill positions, borrowed before use
    next.assign(s.bandStart.begin(), s.bandStart.end() - 1);
    for (size_t i = 0; i < s.edges.size(); ++i) {
      const size_t band = static_cast<size_t>((s.edges[i].row - top) / kBandRows);
      s.order[next[band]++] = static_cast<uint32_t>(i);
    }
    next.clear();
  }

  const int xBits = BitsFor(static_cast<uint64_t>(right - left));
  const int keyBits = kBandRowBits + xBits + 2;
  size_t coverAt = 0;
  for (size_t b = 0; b < bands; ++b) {
    const int64_t bandTop = top + static_cast<int64_t>(b) * kBandRows;
    const int32_t bandEnd = static_cast<int32_t>(std::min(bandTop + kBandRows, bottom));
    for (uint32_t i = s.bandStart[b]; i < s.bandStart[b + 1]; ++i) s.active.push_back(s.order[i]);
    if (s.active.empty() && (coverAt == s.cover.size() || s.cover[coverAt].y >= bandEnd)) continue;
    s.keys.clear();
    size_t kept = 0;
    for (uint32_t index : s.active) {
      Edge& edge = s.edges[index];
      const int32_t stop = std::min(edge.end, bandEnd);
      for (; edge.row < stop; ++edge.row) {
        const int64_t c = std::clamp(edge.c, left, right);
        s.keys.push_back((static_cast<uint64_t>(edge.row - bandTop) << (xBits + 2)) |
                         (static_cast<uint64_t>(c - left) << 2) | edge.kind);
        Step(edge);
      }
      if (edge.end > bandEnd) s.active[kept++] = index;
    }
    s.active.resize(kept);
    for (; coverAt < s.cover.size() && s.cover[coverAt].y < bandEnd; ++coverAt) {
      const raster::Span& span = s.cover[coverAt];
      const uint64_t row = static_cast<uint64_t>(span.y - bandTop) << (xBits + 2);
      s.keys.push_back(row | (static_cast<uint64_t>(span.x0 - left) << 2) | kCoverStarts);
      s.keys.push_back(row | (static_cast<uint64_t>(span.x1 - left) << 2) | kCoverEnds);
    }
    RadixSort(s.keys, s.sorted, s.histogram, keyBits);

    // The sweep: a pixel is painted where the winding is not zero or some
    // crossing piece covers it. Touching runs go out as one.
    const uint64_t xMask = (uint64_t{1} << xBits) - 1;
    size_t k = 0;
    while (k < s.keys.size()) {
      const uint64_t rowKey = s.keys[k] >> (xBits + 2);
      const int32_t y = static_cast<int32_t>(bandTop + static_cast<int64_t>(rowKey));
      int winding = 0, covers = 0;
      bool inside = false;
      int64_t start = 0, runStart = 0, runEnd = -1;
      for (; k < s.keys.size() && (s.keys[k] >> (xBits + 2)) == rowKey; ++k) {
        const uint64_t key = s.keys[k];
        switch (key & 3) {
          case kLeaves:
            --winding;
            break;
          case kEnters:
            ++winding;
            break;
          case kCoverEnds:
            --covers;
            break;
          default:
            ++covers;
            break;
        }
        const bool now = winding != 0 || covers > 0;
        if (now == inside) continue;
        const int64_t x = left + static_cast<int64_t>((key >> 2) & xMask);
        if (now) {
          start = x;
        } else if (start < x) {
          if (start <= runEnd) {
            runEnd = std::max(runEnd, x);
          } else {
            if (runEnd > runStart) painter.Span(y, static_cast<int32_t>(runStart), static_cast<int32_t>(runEnd));
            runStart = start;
            runEnd = x;
          }
        }
        inside = now;
      }
      if (runEnd > runStart) painter.Span(y, static_cast<int32_t>(runStart), static_cast<int32_t>(runEnd));
    }
  }
  return true;
}

// A piece painted on its own: its edges, in the scratch's edge list, and
// the rows it reaches within the bounds, `row` being the next to paint.
struct Piece {
  uint32_t firstEdge;
  uint32_t edgeCount;
  int32_t row;
  int32_t end;
};

constexpr int kPieceCorners = 8;

// Adds the piece's edges, placed at their first rows within the bounds;
// false when it reaches no row there.
bool AddPiece(const POINT* polygon, int count, const RECT& bounds, std::vector<Edge>& edges, Piece& piece) {
  piece = {static_cast<uint32_t>(edges.size()), 0, INT32_MAX, INT32_MIN};
  const size_t before = edges.size();
  for (int j = 0; j < count; ++j) {
    Edge edge;
    if (!ClippedEdge(polygon[j], polygon[j + 1 < count ? j + 1 : 0], bounds.top, bounds.bottom, &edge)) continue;
    piece.row = std::min(piece.row, edge.row);
    piece.end = std::max(piece.end, edge.end);
    edges.push_back(edge);
  }
  piece.edgeCount = static_cast<uint32_t>(edges.size() - before);
  return piece.edgeCount > 0;
}

// Paints rows piece.row <= y < stop of a piece on its own.
void PaintPieceRows(Piece& piece, Edge* edges, int32_t stop, int64_t left, int64_t right, Painter& painter) {
  for (int32_t y = piece.row; y < stop; ++y) {
    int64_t c[kPieceCorners];
    int dir[kPieceCorners];
    int m = 0;
    for (uint32_t i = 0; i < piece.edgeCount; ++i) {
      Edge& edge = edges[i];
      if (edge.row > y || edge.end <= y) continue;
      // Insertion by crossing pixel; the order of equal ones does not matter.
      int k = m++;
      for (; k > 0 && c[k - 1] > edge.c; --k) {
        c[k] = c[k - 1];
        dir[k] = dir[k - 1];
      }
      c[k] = edge.c;
      dir[k] = edge.kind == kEnters ? 1 : -1;
      Step(edge);
    }
    int winding = 0;
    int64_t start = 0;
    for (int k = 0; k < m; ++k) {
      const bool was = winding != 0;
      winding += dir[k];
      if (!was && winding != 0) {
        start = c[k];
      } else if (was && winding == 0) {
        const int64_t a = std::max(start, left), b = std::min(c[k], right);
        if (a < b) painter.Span(y, static_cast<int32_t>(a), static_cast<int32_t>(b));
      }
    }
  }
  piece.row = std::max(piece.row, stop);
}

// A piece whose every row holds one run: going round it, its corners fall
// from its top rows to its bottom rows along one chain of edges and climb
// back along the other (every cap, body, tip rectangle and bevel of a pen
// is such a piece). Each row's run lies between the crossings of the two
// chains, found by stepping one edge of each, with no sorting. Corners lie
// within +-2^30, so every step fits 32 bits.
struct ChainEdge {
  int32_t c;  // the crossing pixel on the row to paint, and its rest, as in Edge
  int32_t e;
  int32_t d;
  int32_t stepWhole;
  int32_t stepRest;
  int32_t end;  // the first row past the edge
};

// Its corners stay in the outline, which outlives the painting. Members are
// left unset by the constructor: TakeMonoPiece sets every one it reads.
struct MonoPiece {
  MonoPiece() {}
  const POINT* corners;
  ChainEdge chain[2];  // chain 0 walks the corners forwards, chain 1 backwards
  int32_t row;         // the next row to paint, within the bounds
  int32_t end;         // the first row not painted, within the bounds
  int32_t at[2];       // the corner each chain's edge ends at
  int32_t count;
};

constexpr LONG kMonoReach = 1 << 30;

// Sets chain k of `piece` on the edge crossing row y, from the corner it
// stands at on; the edge's top lies on row y unless y is the first row
// painted.
void EnterEdge(MonoPiece& piece, int k, int32_t y) {
  int32_t v = piece.at[k];
  for (;;) {
    const int32_t w = k == 0 ? (v + 1 == piece.count ? 0 : v + 1) : (v == 0 ? piece.count - 1 : v - 1);
    const POINT a = piece.corners[v], b = piece.corners[w];
    if (b.y <= y) {
      v = w;
      continue;
    }
    ChainEdge& edge = piece.chain[k];
    edge.d = b.y - a.y;
    const int32_t dx = b.x - a.x;
    if (dx >= 0 && dx < edge.d) {  // steeper than 45 degrees: no division
      edge.stepWhole = 0;
      edge.stepRest = dx;
    } else if (dx < 0 && -dx <= edge.d) {
      edge.stepWhole = -1;
      edge.stepRest = dx + edge.d;
    } else {
      edge.stepWhole = dx / edge.d;
      edge.stepRest = dx % edge.d;
      if (edge.stepRest < 0) {
        edge.stepRest += edge.d;
        --edge.stepWhole;
      }
    }
    if (dx == 0 || y == a.y) {
      edge.c = a.x;
      edge.e = 0;
    } else {
      int64_t q = 0, r = 0;
      raster::FloorQuotient(int64_t{y} - a.y, -int64_t{dx}, 0, edge.d, &q, &r);
      edge.c = static_cast<int32_t>(a.x - q);
      edge.e = static_cast<int32_t>(r);
    }
    edge.end = b.y;
    piece.at[k] = w;
    return;
  }
}

// Without a branch, whose pattern along a line would be hard to predict:
// the carry is all ones when the rest runs out.
void StepChain(ChainEdge& edge) {
  const int32_t carry = -static_cast<int32_t>(edge.stepRest > edge.e);
  edge.c += edge.stepWhole - carry;
  edge.e += (edge.d & carry) - edge.stepRest;
}

// Takes a four-cornered polygon whose edges run along the axes (a round
// tip's rows come as such) as a MonoPiece, its two chains set once on its
// left and right edges: it paints x0 <= x < x1 on rows y0 <= y < y1. False
// when the polygon is not such a rectangle.
bool TakeRectangle(const POINT* p, const RECT& bounds, MonoPiece& piece, bool& painted) {
  const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!across && !down) return false;
  const LONG x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  const LONG y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  if (x0 <= -kMonoReach || x1 >= kMonoReach || y0 <= -kMonoReach || y1 >= kMonoReach) return false;
  const int32_t from = std::max<int32_t>(y0, bounds.top), to = std::min<int32_t>(y1, bounds.bottom);
  if (x0 == x1 || from >= to || x1 <= bounds.left || x0 >= bounds.right) return true;
  piece.corners = p;
  piece.count = 4;
  piece.row = from;
  piece.end = to;
  const LONG sides[2] = {x0, x1};
  for (int k = 0; k < 2; ++k) {
    ChainEdge& edge = piece.chain[k];
    edge.c = sides[k];
    edge.e = 0;
    edge.d = 1;
    edge.stepWhole = 0;
    edge.stepRest = 0;
    edge.end = y1;  // past every row painted: the edge is never left
    piece.at[k] = 0;
  }
  painted = true;
  return true;
}

// Takes a polygon as a MonoPiece when it is one (its edges, horizontal ones
// aside, go down in one run and up in another) and small enough; `painted`
// is false when the piece reaches no pixel within the bounds.
bool TakeMonoPiece(const POINT* polygon, int count, const RECT& bounds, MonoPiece& piece, bool& painted) {
  painted = false;
  if (count > kPieceCorners) return false;
  if (count == 4 && TakeRectangle(polygon, bounds, piece, painted)) return true;
  LONG top = INT32_MAX, bottom = INT32_MIN, left = INT32_MAX, right = INT32_MIN;
  int32_t topCorner = 0;
  int changes = 0, first = 0, last = 0;
  for (int j = 0; j < count; ++j) {
    const POINT a = polygon[j], b = polygon[j + 1 < count ? j + 1 : 0];
    if (a.x <= -kMonoReach || a.x >= kMonoReach || a.y <= -kMonoReach || a.y >= kMonoReach) return false;
    if (a.y < top) {
      top = a.y;
      topCorner = j;
    }
    bottom = std::max(bottom, a.y);
    left = std::min(left, a.x);
    right = std::max(right, a.x);
    if (a.y == b.y) continue;
    const int dir = b.y > a.y ? 1 : -1;
    if (first == 0) first = dir;
    if (last != 0 && dir != last) ++changes;
    last = dir;
  }
  if (last == 0) return true;  // all on one row: paints nothing
  if (last != first) ++changes;
  if (changes != 2) return false;
  const int32_t from = std::max<int32_t>(top, bounds.top), to = std::min<int32_t>(bottom, bounds.bottom);
  if (from >= to || right <= bounds.left || left >= bounds.right) return true;
  piece.corners = polygon;
  piece.count = count;
  piece.row = from;
  piece.end = to;
  piece.at[0] = piece.at[1] = topCorner;
  EnterEdge(piece, 0, from);
  EnterEdge(piece, 1, from);
  painted = true;
  return true;
}

// Paints rows piece.row <= y < stop of a MonoPiece.
template <typename Writer>
void PaintMonoRows(MonoPiece& piece, int32_t stop, int32_t left, int32_t right, const Writer& writer) {
  ChainEdge* chain = piece.chain;
  for (int32_t y = piece.row; y < stop; ++y) {
    if (y >= chain[0].end) EnterEdge(piece, 0, y);
    if (y >= chain[1].end) EnterEdge(piece, 1, y);
    int32_t a = std::min(chain[0].c, chain[1].c), b = std::max(chain[0].c, chain[1].c);
    a = std::max(a, left);
    b = std::min(b, right);
    if (a < b) writer.Span(y, a, b);
    StepChain(chain[0]);
    StepChain(chain[1]);
  }
  piece.row = std::max(piece.row, stop);
}

// A round tip painted on its own: the rows of the tip's table from `next`
// on, about the centre column, `row` being the next row to paint.
struct TipPiece {
  const TipRow* next;
  int32_t centre;
  int32_t row;
  int32_t end;
};

// Takes the tip of `rows` (its table, top to bottom, one row each) about
// `centre`; false when it reaches no pixel within the bounds.
bool TakeTip(const POINT& centre, const std::vector<TipRow>& rows, const RECT& bounds, TipPiece& tip) {
  if (rows.empty()) return false;
  const int64_t top = int64_t{centre.y} + rows.front().dy, bottom = int64_t{centre.y} + rows.back().dy + 1;
  const int64_t from = std::max<int64_t>(top, bounds.top), to = std::min<int64_t>(bottom, bounds.bottom);
  // The widest row is the middle one's.
  const TipRow& middle = rows[rows.size() / 2];
  if (from >= to || int64_t{centre.x} + middle.x1 <= bounds.left || int64_t{centre.x} + middle.x0 >= bounds.right)
    return false;
  tip = {rows.data() + (from - top), centre.x, static_cast<int32_t>(from), static_cast<int32_t>(to)};
  return true;
}

// Paints rows tip.row <= y < stop of a tip.
template <typename Writer>
void PaintTipRows(TipPiece& tip, int32_t stop, int32_t left, int32_t right, const Writer& writer) {
  for (int32_t y = tip.row; y < stop; ++y, ++tip.next) {
    const int64_t x0 = std::max<int64_t>(int64_t{tip.centre} + tip.next->x0, left);
    const int64_t x1 = std::min<int64_t>(int64_t{tip.centre} + tip.next->x1, right);
    if (x0 < x1) writer.Span(y, static_cast<int32_t>(x0), static_cast<int32_t>(x1));
  }
  tip.row = std::max(tip.row, stop);
}

// The writer of a painter that only stores its value (a ROP2 with no AND
// mask) into an unclipped 32-bit surface, on a processor with SSE2: rows go
// out as a few wide stores each (short_run_store.h).
struct StoreWriter {
  const Bitmap* surface;
  uint32_t value;  // the top byte cleared
  bool prefetch;   // the processor has PREFETCHW
};

// Rows ahead of the one painted whose line a mono piece asks for: a 3-pixel
// pen paints best with about 16 (8 and 32 do worse).
constexpr int32_t kPrefetchRows = 16;

// Longer runs than this go to FillRun32, whose aligned stores suit them.
constexpr int32_t kLongestShortRun = 64;

// The two chains of a mono piece as one vector, {a.c, a.e, b.c, b.e}, and
// what steps them a row: StepChain on both at once, in SSE2 registers, where
// the chains stay between rows (the general registers of a 32-bit build
// cannot hold both chains beside the row's own values, and a step waiting on
// the one before it through memory costs a store and a load per row).
struct ChainPair {
  __m128i state;  // {a.c, a.e, b.c, b.e}
  __m128i rest;   // {-, a.stepRest, -, b.stepRest}: compared with the rests
  __m128i step;   // {a.stepWhole, -a.stepRest, b.stepWhole, -b.stepRest}
  __m128i carry;  // {1, a.d, 1, b.d}: added where the rest runs out
};

__attribute__((target("sse2"), always_inline)) inline ChainPair PairOf(const ChainEdge& a, const ChainEdge& b) {
  return {_mm_setr_epi32(a.c, a.e, b.c, b.e), _mm_setr_epi32(0, a.stepRest, 0, b.stepRest),
          _mm_setr_epi32(a.stepWhole, -a.stepRest, b.stepWhole, -b.stepRest), _mm_setr_epi32(1, a.d, 1, b.d)};
}

// StepChain on both chains: where stepRest > e, c moves one pixel more
// and e takes d back.
__attribute__((target("sse2"), always_inline)) inline void StepPair(ChainPair& pair) {
  const __m128i out = _mm_cmpgt_epi32(pair.rest, pair.state);  // lanes 1 and 3 matter
  const __m128i mask = _mm_shuffle_epi32(out, _MM_SHUFFLE(3, 3, 1, 1));
  pair.state = _mm_add_epi32(_mm_add_epi32(pair.state, pair.step), _mm_and_si128(mask, pair.carry));
}

// Puts the pair's crossings and rests back into the chains.
__attribute__((target("sse2"), always_inline)) inline void StorePair(const ChainPair& pair, ChainEdge& a,
                                                                     ChainEdge& b) {
  alignas(16) int32_t words[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(words), pair.state);
  a.c = words[0];
  a.e = words[1];
  b.c = words[2];
  b.e = words[3];
}

// PaintMonoRows for StoreWriter. The chains are stepped as a ChainPair.
__attribute__((target("sse2,prfchw"))) void PaintMonoRows(MonoPiece& piece, int32_t stop, int32_t left, int32_t right,
                                                          const StoreWriter& writer) {
  if (piece.row >= stop) return;
  const Bitmap& surface = *writer.surface;
  const __m128i value = _mm_set1_epi32(static_cast<int>(writer.value));
  // Row addresses are stepped as integers: past the last row painted they
  // may point outside the surface.
  const uintptr_t pitch =
      surface.bottomUp ? 0 - static_cast<uintptr_t>(surface.stride) : static_cast<uintptr_t>(surface.stride);
  const uintptr_t ahead = kPrefetchRows * pitch;
  // Rows above this one ask for a line kPrefetchRows below, within the piece.
  const int32_t prefetchStop = writer.prefetch ? piece.end - kPrefetchRows : INT32_MIN;
  uintptr_t row = reinterpret_cast<uintptr_t>(surface.Row(piece.row));
  int32_t y = piece.row;
  while (y < stop) {
    if (y >= piece.chain[0].end) EnterEdge(piece, 0, y);
    if (y >= piece.chain[1].end) EnterEdge(piece, 1, y);
    const ChainEdge& a = piece.chain[0];
    const ChainEdge& b = piece.chain[1];
    // Where the run starts kPrefetchRows down, near enough: the line is
    // asked for with the intent to write, so that its miss overlaps the
    // stores of the rows before it. The step is cut so that the sum stays
    // within 32 bits (corners lie within +-2^30); a cut step is a run far
    // longer than a line anyway.
    const int32_t reach = kPrefetchRows * std::clamp(a.stepWhole, -kLongestShortRun, kLongestShortRun);
    const int32_t until = std::min(stop, std::min(a.end, b.end));
    ChainPair pair = PairOf(a, b);
    for (; y < until; ++y, row += pitch) {
      const int32_t ac = _mm_cvtsi128_si32(pair.state);
      const int32_t bc = _mm_cvtsi128_si32(_mm_shuffle_epi32(pair.state, _MM_SHUFFLE(2, 2, 2, 2)));
      const int32_t x0 = std::max(std::min(ac, bc), left), x1 = std::min(std::max(ac, bc), right);
      if (y < prefetchStop) {
        const int32_t x = std::clamp(ac + reach, left, right - 1);
        __builtin_prefetch(reinterpret_cast<const void*>(row + ahead + 4 * static_cast<uint32_t>(x)), 1);
      }
      if (x0 < x1) {
        uint32_t* run = reinterpret_cast<uint32_t*>(row) + x0;
        if (x1 - x0 <= kLongestShortRun)
          StoreShortRun(run, static_cast<size_t>(x1 - x0), value);
        else
          FillRun32(run, static_cast<size_t>(x1 - x0), writer.value);
      }
      StepPair(pair);
    }
    StorePair(pair, piece.chain[0], piece.chain[1]);
  }
  piece.row = stop;
}

// PaintTipRows for StoreWriter.
__attribute__((target("sse2"))) void PaintTipRows(TipPiece& tip, int32_t stop, int32_t left, int32_t right,
                                                  const StoreWriter& writer) {
  if (tip.row >= stop) return;
  const __m128i value = _mm_set1_epi32(static_cast<int>(writer.value));
  for (int32_t y = tip.row; y < stop; ++y, ++tip.next) {
    const int64_t x0 = std::max<int64_t>(int64_t{tip.centre} + tip.next->x0, left);
    const int64_t x1 = std::min<int64_t>(int64_t{tip.centre} + tip.next->x1, right);
    if (x0 >= x1) continue;
    uint32_t* run = reinterpret_cast<uint32_t*>(writer.surface->Row(y)) + x0;
    if (x1 - x0 <= kLongestShortRun)
      StoreShortRun(run, static_cast<size_t>(x1 - x0), value);
    else
      FillRun32(run, static_cast<size_t>(x1 - x0), writer.value);
  }
  tip.row = stop;
}

bool HasSse2() {
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
}

// PREFETCHW: bit 8 of ECX in extended leaf 0x80000001.
bool HasPrefetchW() {
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) && (ecx & (1u << 8)) != 0;
  }();
  return has;
}

struct PieceScratch {
  std::vector<Edge> edges;
  std::vector<Piece> pieces;
  std::vector<MonoPiece> monoPieces;
  std::vector<TipPiece> tips;
  std::vector<TipRow> tipRows;  // the table of the tips' width, kept for later calls
  int tipWidth = 0;
  std::vector<uint32_t> order;  // piece indices by band of their first row; mono pieces after the others
  std::vector<uint32_t> bandStart;
  std::vector<uint32_t> active;
  size_t Bytes() const {
    return edges.capacity() * sizeof(Edge) + pieces.capacity() * sizeof(Piece) +
           monoPieces.capacity() * sizeof(MonoPiece) + tips.capacity() * sizeof(TipPiece) +
           tipRows.capacity() * sizeof(TipRow) + (order.capacity() + bandStart.capacity() + active.capacity()) * 4;
  }
};

// The rows of the tip `width` pixels across, made once for the width.
const std::vector<TipRow>& TipTable(int width, PieceScratch& s) {
  if (s.tipWidth != width || s.tipRows.empty()) {
    s.tipRows = RoundPenTip(width);
    s.tipWidth = width;
  }
  return s.tipRows;
}

// Paints the pieces a band of rows at a time, so that the rows of one band
// are written together while they are in the cache and the address
// translation buffers, whatever order the pieces come in.
template <typename Writer>
void PaintEach(const PixelOutline& outline, Painter& painter, const Writer& writer, PieceScratch& s) {
  const RECT& bounds = painter.Bounds();
  s.edges.clear();
  s.pieces.clear();
  s.monoPieces.clear();
  int64_t top = INT64_MAX, bottom = INT64_MIN;
  auto add = [&](const std::vector<POINT>& points, const std::vector<int>& counts) {
    size_t at = 0;
    for (int count : counts) {
      const POINT* polygon = points.data() + at;
      at += static_cast<size_t>(count);
      if (count < 2) continue;
      bool painted = false;
      s.monoPieces.emplace_back();
      if (TakeMonoPiece(polygon, count, bounds, s.monoPieces.back(), painted)) {
        if (!painted) {
          s.monoPieces.pop_back();
        } else {
          top = std::min<int64_t>(top, s.monoPieces.back().row);
          bottom = std::max<int64_t>(bottom, s.monoPieces.back().end);
        }
        continue;
      }
      s.monoPieces.pop_back();
      if (count > kPieceCorners) {
        raster::ScanPolygons(polygon, &count, 1, WINDING, bounds,
                             [&painter](const raster::Span& span) { painter.Span(span.y, span.x0, span.x1); });
        continue;
      }
      Piece piece;
      if (!AddPiece(polygon, count, bounds, s.edges, piece)) continue;
      top = std::min<int64_t>(top, piece.row);
      bottom = std::max<int64_t>(bottom, piece.end);
      s.pieces.push_back(piece);
    }
  };
  add(outline.points, outline.counts);
  add(outline.crossingPoints, outline.crossingCounts);
  s.tips.clear();
  if (!outline.tipCentres.empty()) {
    const std::vector<TipRow>& rows = TipTable(outline.tipWidth, s);
    for (const POINT& centre : outline.tipCentres) {
      TipPiece tip;
      if (!TakeTip(centre, rows, bounds, tip)) continue;
      top = std::min<int64_t>(top, tip.row);
      bottom = std::max<int64_t>(bottom, tip.end);
      s.tips.push_back(tip);
    }
  }
  if (s.pieces.empty() && s.monoPieces.empty() && s.tips.empty()) return;
  const size_t others = s.pieces.size(), monoEnd = others + s.monoPieces.size(), total = monoEnd + s.tips.size();
  if (total > UINT32_MAX / 2) throw std::bad_alloc();
  auto firstRow = [&](size_t i) {
    return i < others ? s.pieces[i].row : i < monoEnd ? s.monoPieces[i - others].row : s.tips[i - monoEnd].row;
  };
  const size_t bands = static_cast<size_t>((bottom - top + kBandRows - 1) / kBandRows);
  s.bandStart.assign(bands + 1, 0);
  for (size_t i = 0; i < total; ++i) ++s.bandStart[static_cast<size_t>((firstRow(i) - top) / kBandRows) + 1];
  for (size_t b = 0; b < bands; ++b) s.bandStart[b + 1] += s.bandStart[b];
  s.order.resize(total);
  s.active.assign(s.bandStart.begin(), s.bandStart.end() - 1);  // fill positions, borrowed
  for (size_t i = 0; i < total; ++i)
    s.order[s.active[static_cast<size_t>((firstRow(i) - top) / kBandRows)]++] = static_cast<uint32_t>(i);
  s.active.clear();
  for (size_t b = 0; b < bands; ++b) {
    const int32_t bandEnd = static_cast<int32_t>(std::min(top + static_cast<int64_t>(b + 1) * kBandRows, bottom));
    for (uint32_t i = s.bandStart[b]; i < s.bandStart[b + 1]; ++i) s.active.push_back(s.order[i]);
    size_t kept = 0;
    for (uint32_t index : s.active) {
      int32_t end;
      if (index >= monoEnd) {
        TipPiece& tip = s.tips[index - monoEnd];
        PaintTipRows(tip, std::min(tip.end, bandEnd), bounds.left, bounds.right, writer);
        end = tip.end;
      } else if (index >= others) {
        MonoPiece& piece = s.monoPieces[index - others];
        PaintMonoRows(piece, std::min(piece.end, bandEnd), bounds.left, bounds.right, writer);
        end = piece.end;
      } else {
        Piece& piece = s.pieces[index];
        PaintPieceRows(piece, &s.edges[piece.firstEdge], std::min(piece.end, bandEnd), bounds.left, bounds.right,
                       painter);
        end = piece.end;
      }
      if (end > bandEnd) s.active[kept++] = index;
    }
    s.active.resize(kept);
  }
}

}  // namespace

void PaintStrokePieces(const PixelOutline& outline, Painter& painter) {
  if (!painter.Ready()) return;
  static thread_local PieceScratch scratch;
  try {
    if (painter.Surface32() && !painter.Clip() && painter.Masks().andMask == 0 && HasSse2())
      PaintEach(outline, painter,
                StoreWriter{painter.Surface32(), painter.Masks().xorMask & 0x00FFFFFFu, HasPrefetchW()}, scratch);
    else if (painter.Surface32() && !painter.Clip())
      PaintEach(outline, painter, DirectSpanWriter(painter), scratch);
    else
      PaintEach(outline, painter, PainterSpanWriter(painter), scratch);
  } catch (const std::bad_alloc&) {
    // Too little memory for the order of bands: piece after piece instead,
    // and the tips row by row from their table (when it could be made).
    if (scratch.tipWidth == outline.tipWidth)
      for (const POINT& centre : outline.tipCentres) {
        TipPiece tip;
        if (TakeTip(centre, scratch.tipRows, painter.Bounds(), tip))
          PaintTipRows(tip, tip.end, painter.Bounds().left, painter.Bounds().right, PainterSpanWriter(painter));
      }
    for (const auto* list : {&outline.points, &outline.crossingPoints}) {
      const std::vector<int>& counts = list == &outline.points ? outline.counts : outline.crossingCounts;
      size_t at = 0;
      for (int count : counts) {
        raster::ScanPolygons(list->data() + at, &count, 1, WINDING, painter.Bounds(),
                             [&painter](const raster::Span& span) { painter.Span(span.y, span.x0, span.x1); });
        at += static_cast<size_t>(count);
      }
    }
  }
  if (scratch.Bytes() > kKeptScratchBytes) scratch = PieceScratch();
}

bool FillStrokeOutline(const PixelOutline& outline, Painter& painter) {
  Scratch& scratch = ThreadScratch();
  bool ok = false;
  try {
    if (!outline.tipCentres.empty()) {
      // Tips given by their centres join the simple pieces as their rows'
      // rectangles (the rectangles wind as every simple piece does).
      PixelOutline whole;
      whole.points = outline.points;
      whole.counts = outline.counts;
      whole.crossingPoints = outline.crossingPoints;
      whole.crossingCounts = outline.crossingCounts;
      const std::vector<TipRow> rows = RoundPenTip(outline.tipWidth);
      // Corners beyond the 32-bit range move to its ends, far off any
      // surface, so that the pixels within the bounds stay the same.
      auto at = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
      for (const POINT& c : outline.tipCentres)
        for (const TipRow& r : rows) {
          const LONG x0 = at(int64_t{c.x} + r.x0), x1 = at(int64_t{c.x} + r.x1), y0 = at(int64_t{c.y} + r.dy),
                     y1 = at(int64_t{c.y} + r.dy + 1);
          if (y0 == y1) continue;
          const POINT corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
          whole.points.insert(whole.points.end(), corners, corners + 4);
          whole.counts.push_back(4);
        }
      ok = Fill(whole, painter, scratch);
    } else {
      ok = Fill(outline, painter, scratch);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  scratch.Trim();
  return ok;
}

}  // namespace gdi
