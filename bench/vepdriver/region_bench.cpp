// Cutting lines and polygons to inside-clip regions, beside the same
// Clipper operations called directly in the same run (the library's
// overhead is the difference), and the cost of preparing a region.
#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>
#include <random>
#include <vector>

#include "vepdriver.h"

namespace {

struct Scene {
  std::vector<std::vector<POINT>> polygons;  // the recorded region's polygons
  std::vector<int> modes;
};

// An L: a bar and a foot on a 10000 x 10000 page.
Scene LShape() {
  return {{{{0, 0}, {4000, 0}, {4000, 10000}, {0, 10000}}, {{0, 6000}, {10000, 6000}, {10000, 10000}, {0, 10000}}},
          {1, 3}};
}

// 500 diamonds of random size scattered over the page, united.
Scene Diamonds() {
  std::mt19937 random(500);
  std::uniform_int_distribution<int> centre(0, 10000), radius(150, 600);
  Scene s;
  for (int i = 0; i < 500; ++i) {
    const int x = centre(random), y = centre(random), r = radius(random);
    s.polygons.push_back({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}});
    s.modes.push_back(i == 0 ? 1 : 3);
  }
  return s;
}

// The chain the player keeps: the page rectangle, then the recorded
// region intersected with it, in standard form.
QM_ClipRgn* PlayerChain(const Scene& s) {
  QM_ClipRgn* chain = VEPDriver::QM_CreateRectRgnData({-1, -1}, {10001, 10001});
  QM_ClipRgn** link = &chain->next;
  for (size_t i = 0; i < s.polygons.size(); ++i) {
    QM_ClipRgn element = {i == 0 ? 0 : s.modes[i], nullptr, 4, const_cast<POINT*>(s.polygons[i].data())};
    *link = VEPDriver::QM_CloneRgnData(&element);
    link = &(*link)->next;
  }
  CRect box;
  VEPDriver::QM_StandardClipRgn(chain, &box);
  return chain;
}

QM_ClipRgn* RawChain(const Scene& s) {
  QM_ClipRgn* chain = VEPDriver::QM_CreateRectRgnData({-1, -1}, {10001, 10001});
  QM_ClipRgn** link = &chain->next;
  for (size_t i = 0; i < s.polygons.size(); ++i) {
    QM_ClipRgn element = {i == 0 ? 0 : s.modes[i], nullptr, 4, const_cast<POINT*>(s.polygons[i].data())};
    *link = VEPDriver::QM_CloneRgnData(&element);
    link = &(*link)->next;
  }
  return chain;
}

// The region as Clipper paths, made by Clipper itself.
ClipperLib::Paths ClipperRegion(const Scene& s) {
  ClipperLib::Paths polys;
  for (const auto& p : s.polygons) {
    ClipperLib::Path path;
    for (const POINT& q : p) path.emplace_back(q.x, q.y);
    polys.push_back(path);
  }
  ClipperLib::Clipper c;
  c.AddPaths(polys, ClipperLib::ptSubject, true);
  ClipperLib::Paths out;
  c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

// 500 rectangles of random size scattered over the page, united: a
// rectilinear region for the inside rectangle's exact search.
Scene Rectangles() {
  std::mt19937 random(501);
  std::uniform_int_distribution<int> corner(0, 10000), size(100, 900);
  Scene s;
  for (int i = 0; i < 500; ++i) {
    const int x = corner(random), y = corner(random), w = size(random), h = size(random);
    s.polygons.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    s.modes.push_back(i == 0 ? 1 : 3);
  }
  return s;
}

std::vector<POINT> RandomWalk(int segments) {
  std::mt19937 random(100000);
  std::uniform_int_distribution<int> step(-150, 150);
  std::vector<POINT> pts{{5000, 5000}};
  for (int i = 0; i < segments; ++i) {
    POINT p = pts.back();
    p.x = std::min(10500L, std::max(-500L, p.x + step(random)));
    p.y = std::min(10500L, std::max(-500L, p.y + step(random)));
    pts.push_back(p);
  }
  return pts;
}

std::vector<POINT> StarPolygon(int vertices) {
  std::mt19937 random(10000);
  std::uniform_real_distribution<double> radius(2000, 5200);
  std::vector<POINT> pts;
  for (int i = 0; i < vertices; ++i) {
    const double a = 2 * M_PI * i / vertices, r = radius(random);
    pts.push_back({static_cast<LONG>(5000 + r * std::cos(a)), static_cast<LONG>(5000 + r * std::sin(a))});
  }
  return pts;
}

ClipperLib::Path PathOf(const std::vector<POINT>& pts) {
  ClipperLib::Path path;
  for (const POINT& p : pts) path.emplace_back(p.x, p.y);
  return path;
}

Scene SceneOf(int which) { return which == 0 ? LShape() : which == 1 ? Diamonds() : Rectangles(); }
const char* NameOf(int which) { return which == 0 ? "L" : which == 1 ? "500 diamonds" : "500 rectangles"; }

void ClipLine_Library(benchmark::State& state) {
  const Scene scene = SceneOf(static_cast<int>(state.range(0)));
  QM_ClipRgn* chain = PlayerChain(scene);
  const std::vector<POINT> line = RandomWalk(100000);
  QM_PointerArray pieces(0, nullptr, QM_Free);
  for (auto _ : state) {
    QM_ClipLine(chain, line.data(), static_cast<int>(line.size()), &pieces);
    benchmark::DoNotOptimize(pieces.GetCount());
    state.counters["pieces"] = pieces.GetCount();
    pieces.Clear();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  state.SetLabel(std::string(NameOf(static_cast<int>(state.range(0)))) + ", segments");
  VEPDriver::QM_DeleteRgn(chain);
}

void ClipLine_ClipperDirect(benchmark::State& state) {
  const ClipperLib::Paths region = ClipperRegion(SceneOf(static_cast<int>(state.range(0))));
  const ClipperLib::Path line = PathOf(RandomWalk(100000));
  for (auto _ : state) {
    ClipperLib::Clipper c;
    c.AddPath(line, ClipperLib::ptSubject, false);
    c.AddPaths(region, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    c.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths open;
    ClipperLib::OpenPathsFromPolyTree(tree, open);
    state.counters["pieces"] = static_cast<double>(open.size());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  state.SetLabel(std::string(NameOf(static_cast<int>(state.range(0)))) + ", segments");
}

void ClipPolygon_Library(benchmark::State& state) {
  const Scene scene = SceneOf(static_cast<int>(state.range(0)));
  QM_ClipRgn* chain = PlayerChain(scene);
  CWrenRgn clip(chain);
  const std::vector<POINT> poly = StarPolygon(10000);
  for (auto _ : state) {
    // As the player draws a polygon: intersect, then walk the parts.
    CWrenRgn g;
    g.CreatePolygonRgn(poly.data(), static_cast<int>(poly.size()), 0);
    g.CombineRgn(&g, &clip, 1);
    int parts = 0;
    for (const QM_ClipRgn* e = g.GetClipRgnRef(); e != nullptr; e = e->next) parts += e->count >= 3;
    state.counters["parts"] = parts;
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  state.SetLabel(std::string(NameOf(static_cast<int>(state.range(0)))) + ", vertices");
  VEPDriver::QM_DeleteRgn(chain);
}

void ClipPolygon_ClipperDirect(benchmark::State& state) {
  const ClipperLib::Paths region = ClipperRegion(SceneOf(static_cast<int>(state.range(0))));
  const ClipperLib::Path poly = PathOf(StarPolygon(10000));
  for (auto _ : state) {
    ClipperLib::Clipper c;
    c.AddPath(poly, ClipperLib::ptSubject, true);
    c.AddPaths(region, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    state.counters["parts"] = static_cast<double>(out.size());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  state.SetLabel(std::string(NameOf(static_cast<int>(state.range(0)))) + ", vertices");
}

void MinRect(benchmark::State& state) {
  QM_ClipRgn* chain = PlayerChain(SceneOf(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    CRect rc;
    benchmark::DoNotOptimize(VEPDriver::QM_GetRgnMinRect(chain, &rc));
    state.counters["area"] = static_cast<double>(rc.Width()) * rc.Height();
  }
  state.SetLabel(NameOf(static_cast<int>(state.range(0))));
  VEPDriver::QM_DeleteRgn(chain);
}

void StandardClipRgn(benchmark::State& state) {
  const Scene scene = SceneOf(static_cast<int>(state.range(0)));
  QM_ClipRgn* raw = RawChain(scene);
  for (auto _ : state) {
    QM_ClipRgn* chain = VEPDriver::QM_CloneRgnData(raw);  // the player clones the recorded chain too
    CRect box;
    benchmark::DoNotOptimize(VEPDriver::QM_StandardClipRgn(chain, &box));
    VEPDriver::QM_DeleteRgn(chain);
  }
  state.SetLabel(NameOf(static_cast<int>(state.range(0))));
  VEPDriver::QM_DeleteRgn(raw);
}

// The one Clipper union that any evaluation of the recorded region needs.
void RegionUnion_ClipperDirect(benchmark::State& state) {
  const Scene scene = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ClipperRegion(scene).size());
  state.SetLabel(NameOf(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(ClipLine_Library)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipLine_ClipperDirect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipPolygon_Library)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ClipPolygon_ClipperDirect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MinRect)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(StandardClipRgn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(RegionUnion_ClipperDirect)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
