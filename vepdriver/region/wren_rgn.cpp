// CWrenRgn: a region object holding a normalised region and, on demand,
// its standard chain.
#include <new>

#include "region/chain_form.h"
#include "region/region_kind.h"
#include "region/region_paths.h"
#include "vepdriver.h"

struct CWrenRgn::Impl {
  region::RegionPaths region;
  QM_ClipRgn* chain = nullptr;  // standard form of region, made on demand
  bool chainMade = false;

  void Changed() {
    VEPDriver::QM_DeleteRgn(chain);
    chain = nullptr;
    chainMade = false;
  }
};

CWrenRgn::CWrenRgn() : m_impl(new (std::nothrow) Impl) {}

CWrenRgn::CWrenRgn(const QM_ClipRgn* chain) : m_impl(new (std::nothrow) Impl) {
  if (m_impl != nullptr && !region::ChainRegion(chain, m_impl->region)) m_impl->region.clear();
}

CWrenRgn::~CWrenRgn() {
  if (m_impl != nullptr) m_impl->Changed();
  delete m_impl;
}

int CWrenRgn::CreatePolygonRgn(const POINT* points, int count, int mode) {
  if (m_impl == nullptr) return 0;
  m_impl->Changed();
  m_impl->region.clear();
  if (count < 0 || (count > 0 && points == nullptr)) return 0;
  // WINDING (2) fills by the non-zero rule; 0, ALTERNATE (1) and anything
  // else by the even-odd rule, as GDI's ALTERNATE does.
  const auto fill = mode == 2 ? region::PolygonFill::NonZero : region::PolygonFill::EvenOdd;
  if (!region::PolygonRegion(points, count, fill, m_impl->region)) {
    m_impl->region.clear();
    return 0;
  }
  return region::RegionKind(m_impl->region);
}

int CWrenRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  if (m_impl == nullptr) return 0;
  m_impl->Changed();
  region::RectRegion(left, top, right, bottom, m_impl->region);
  return region::RegionKind(m_impl->region);
}

int CWrenRgn::CombineRgn(CWrenRgn* a, CWrenRgn* b, int mode) {
  if (m_impl == nullptr || a == nullptr || a->m_impl == nullptr) return 0;
  if (mode < 1 || mode > 5) return 0;
  if (mode == 5) {
    if (a != this) {
      region::RegionPaths copy = a->m_impl->region;
      m_impl->Changed();
      m_impl->region.swap(copy);
    }
    return region::RegionKind(m_impl->region);
  }
  if (b == nullptr || b->m_impl == nullptr) return 0;
  static const region::RegionOp kOps[] = {region::RegionOp::Intersect, region::RegionOp::Union,
                                          region::RegionOp::Xor, region::RegionOp::Difference};
  region::RegionPaths result;
  if (!region::CombineRegions(a->m_impl->region, b->m_impl->region, kOps[mode - 1], result)) return 0;
  m_impl->Changed();
  m_impl->region.swap(result);
  return region::RegionKind(m_impl->region);
}

int CWrenRgn::GetRgnBox(RECT* rect) {
  if (m_impl == nullptr) return 0;
  RECT box;
  region::RegionBounds(m_impl->region, box);
  if (rect != nullptr) *rect = box;
  return region::RegionKind(m_impl->region);
}

QM_ClipRgn* CWrenRgn::GetClipRgnRef() {
  if (m_impl == nullptr) return nullptr;
  if (!m_impl->chainMade) {
    region::ChainFromRegion(m_impl->region, m_impl->chain);
    m_impl->chainMade = true;
  }
  return m_impl->chain;
}
