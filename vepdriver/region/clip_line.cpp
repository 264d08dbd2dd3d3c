// QM_ClipLine: the pieces of an open polyline that lie inside a region.
//
// Each segment is cut to the region (see LineClipRegion); consecutive
// inside parts that meet at a vertex of the polyline stay one piece, so
// the pieces come out in the polyline's order and direction. The region's
// boundary counts as inside: a piece running along an edge is kept, like
// the parts inside, and a polyline that only touches the region at single
// points gives no piece. Cut points are rounded to the nearest integer
// point.
//
// The player cuts many polylines against one region, so the prepared form
// of the last region is kept and used again while the chain's contents are
// unchanged.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "region/chain.h"
#include "region/line_clip_region.h"
#include "region/region_paths.h"
#include "vepdriver.h"

namespace {

// The last region prepared, known by a flat copy of its chain's contents.
struct PreparedRegionCache {
  std::mutex lock;
  std::vector<int32_t> key;
  region::LineClipRegion region;
  bool valid = false;
};

PreparedRegionCache& Cache() {
  static PreparedRegionCache* cache = new PreparedRegionCache;  // lives as long as the process
  return *cache;
}

void KeyOf(const QM_ClipRgn* chain, std::vector<int32_t>& key) {
  key.clear();
  for (const QM_ClipRgn* e = chain; e != nullptr; e = e->next) {
    const int n = region::UsableCount(*e);
    key.push_back(e->mode);
    key.push_back(n);
    for (int i = 0; i < n; ++i) {
      key.push_back(e->points[i].x);
      key.push_back(e->points[i].y);
    }
  }
}

POINT PointAt(const POINT& p, const POINT& q, long double t) {
  if (t <= 0) return p;
  if (t >= 1) return q;
  const long double x = p.x + t * (static_cast<long double>(q.x) - p.x);
  const long double y = p.y + t * (static_cast<long double>(q.y) - p.y);
  return POINT{static_cast<LONG>(std::llround(x)), static_cast<LONG>(std::llround(y))};
}

class PieceWriter {
 public:
  explicit PieceWriter(I_QM_PointerArray* out) : m_out(out) {}
  void Start(const POINT& p) {
    Flush();
    m_points.push_back(p);
  }
  void Add(const POINT& p) {
    if (m_points.back().x != p.x || m_points.back().y != p.y) m_points.push_back(p);
  }
  bool Open() const { return !m_points.empty(); }
  void Flush() {
    if (m_points.size() >= 2) {
      const size_t n = m_points.size();
      if (n <= static_cast<size_t>(INT32_MAX) && n <= (SIZE_MAX - sizeof(int)) / sizeof(POINT)) {
        void* block = QM_Alloc(sizeof(int) + n * sizeof(POINT));
        if (block != nullptr) {
          const int count = static_cast<int>(n);
          std::memcpy(block, &count, sizeof count);
          std::memcpy(static_cast<char*>(block) + sizeof(int), m_points.data(), n * sizeof(POINT));
          m_out->Add(block);
          ++m_pieces;
        }
      }
    }
    m_points.clear();
  }
  int pieces() const { return m_pieces; }

 private:
  I_QM_PointerArray* m_out;
  std::vector<POINT> m_points;
  int m_pieces = 0;
};

int CutLine(const QM_ClipRgn* chain, const POINT* points, int count, I_QM_PointerArray* pieces) {
  if (pieces == nullptr || points == nullptr || count < 2 || chain == nullptr) return 0;
  PreparedRegionCache& cache = Cache();
  std::lock_guard<std::mutex> hold(cache.lock);
  std::vector<int32_t> key;
  KeyOf(chain, key);
  if (!cache.valid || key != cache.key) {
    region::RegionPaths area;
    cache.valid = false;
    if (!region::ChainRegion(chain, area)) return 0;
    cache.region.Build(area);
    cache.key.swap(key);
    cache.valid = true;
  }

  PieceWriter writer(pieces);
  std::vector<long double> ranges;
  bool continuing = false;  // the last segment's inside part reached its end
  for (int i = 0; i + 1 < count; ++i) {
    const POINT& p = points[i];
    const POINT& q = points[i + 1];
    if (p.x == q.x && p.y == q.y) continue;
    cache.region.InsideRanges(p.x, p.y, q.x, q.y, ranges);
    for (size_t r = 0; r < ranges.size(); r += 2) {
      const long double t0 = ranges[r], t1 = ranges[r + 1];
      if (!(continuing && t0 == 0 && writer.Open())) writer.Start(PointAt(p, q, t0));
      writer.Add(PointAt(p, q, t1));
      continuing = false;
    }
    continuing = !ranges.empty() && ranges.back() == 1;
    if (!continuing) writer.Flush();
  }
  writer.Flush();
  return writer.pieces();
}

}  // namespace

int QM_ClipLine(const QM_ClipRgn* chain, const POINT* points, int count, I_QM_PointerArray* pieces) {
  try {
    return CutLine(chain, points, count, pieces);
  } catch (...) {  // out of memory: the pieces appended so far stay
    return 0;
  }
}
