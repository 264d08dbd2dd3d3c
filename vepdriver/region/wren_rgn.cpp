// CWrenRgn: a region object holding its region as Clipper rings and, on
// demand, its standard chain.
//
// A polygon made by CreatePolygonRgn is kept as its one ring and fill
// rule until something needs the normalised region, so that the player's
// usual sequence (make a polygon, intersect it with the clip region, read
// the chain) costs one Clipper operation.
#include <new>

#include "region/chain_form.h"
#include "region/region_kind.h"
#include "region/region_paths.h"
#include "vepdriver.h"

struct CWrenRgn::Impl {
  region::RegionPaths rings;
  // Normalised regions are filled non-zero; a kept polygon by its rule.
  region::PolygonFill fill = region::PolygonFill::NonZero;
  bool normalised = true;
  QM_ClipRgn* chain = nullptr;  // standard form, made on demand
  bool chainMade = false;

  void Changed() {
    VEPDriver::QM_DeleteRgn(chain);
    chain = nullptr;
    chainMade = false;
  }
  void Set(region::RegionPaths& normalisedRings) {
    Changed();
    rings.swap(normalisedRings);
    fill = region::PolygonFill::NonZero;
    normalised = true;
  }
  // False when Clipper failed; the region is then empty.
  bool Normalise() {
    if (normalised) return true;
    region::RegionPaths out;
    const bool ok = region::NormaliseRings(rings, fill, out);
    if (!ok) out.clear();
    Set(out);
    return ok;
  }
};

CWrenRgn::CWrenRgn() : m_impl(new (std::nothrow) Impl) {}

CWrenRgn::CWrenRgn(const QM_ClipRgn* chain) : m_impl(new (std::nothrow) Impl) {
  try {
    if (m_impl != nullptr && !region::ChainRegion(chain, m_impl->rings)) m_impl->rings.clear();
  } catch (...) {  // out of memory in a container
    if (m_impl != nullptr) m_impl->rings.clear();
  }
}

CWrenRgn::~CWrenRgn() {
  if (m_impl != nullptr) m_impl->Changed();
  delete m_impl;
}

int CWrenRgn::CreatePolygonRgn(const POINT* points, int count, int mode) {
  try {
    if (m_impl == nullptr) return 0;
    region::RegionPaths none;
    m_impl->Set(none);
    if (count < 0 || (count > 0 && points == nullptr)) return 0;
    if (count < 3) return 1;
    region::RegionPaths ring(1);
    ring[0].reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ring[0].emplace_back(points[i].x, points[i].y);
    m_impl->rings.swap(ring);
    // WINDING (2) fills by the non-zero rule; 0, ALTERNATE (1) and anything
    // else by the even-odd rule, as GDI's ALTERNATE does.
    m_impl->fill = mode == 2 ? region::PolygonFill::NonZero : region::PolygonFill::EvenOdd;
    m_impl->normalised = false;
    return 1;
  } catch (...) {  // out of memory in a container
    return 0;
  }
}

int CWrenRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  try {
    if (m_impl == nullptr) return 0;
    region::RegionPaths rect;
    region::RectRegion(left, top, right, bottom, rect);
    m_impl->Set(rect);
    return region::RegionKind(m_impl->rings);
  } catch (...) {  // out of memory in a container
    return 0;
  }
}

int CWrenRgn::CombineRgn(CWrenRgn* a, CWrenRgn* b, int mode) {
  try {
    if (m_impl == nullptr || a == nullptr || a->m_impl == nullptr) return 0;
    if (mode < 1 || mode > 5) return 0;
    if (mode == 5) {
      if (!a->m_impl->Normalise()) return 0;
      if (a != this) {
        region::RegionPaths copy = a->m_impl->rings;
        m_impl->Set(copy);
      }
      return region::RegionKind(m_impl->rings);
    }
    if (b == nullptr || b->m_impl == nullptr) return 0;
    static const region::RegionOp kOps[] = {region::RegionOp::Intersect, region::RegionOp::Union, region::RegionOp::Xor,
                                            region::RegionOp::Difference};
    region::RegionPaths result;
    if (!region::CombineFilled(a->m_impl->rings, a->m_impl->fill, b->m_impl->rings, b->m_impl->fill, kOps[mode - 1],
                               result))
      return 0;
    m_impl->Set(result);
    return region::RegionKind(m_impl->rings);
  } catch (...) {  // out of memory in a container
    return 0;
  }
}

int CWrenRgn::GetRgnBox(RECT* rect) {
  try {
    if (m_impl == nullptr) return 0;
    m_impl->Normalise();
    RECT box;
    region::RegionBounds(m_impl->rings, box);
    if (rect != nullptr) *rect = box;
    return region::RegionKind(m_impl->rings);
  } catch (...) {  // out of memory in a container
    return 0;
  }
}

QM_ClipRgn* CWrenRgn::GetClipRgnRef() {
  try {
    if (m_impl == nullptr) return nullptr;
    m_impl->Normalise();
    if (!m_impl->chainMade) {
      region::ChainFromRegion(m_impl->rings, m_impl->chain);
      m_impl->chainMade = true;
    }
    return m_impl->chain;
  } catch (...) {  // out of memory in a container
    return nullptr;
  }
}
