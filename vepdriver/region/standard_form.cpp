// QM_StandardClipRgn: rewriting a chain in place in the standard form.
#include "region/chain_form.h"
#include "region/region_paths.h"
#include "vepdriver.h"

namespace {

BOOL Standardise(QM_ClipRgn* chain, CRect* box) {
  if (chain == nullptr) {
    if (box != nullptr) box->SetRectEmpty();
    return FALSE;
  }
  region::RegionPaths area;
  QM_ClipRgn* standard = nullptr;
  // On failure the chain is left as it was: it still describes the region.
  if (!region::ChainRegion(chain, area) || !region::ChainFromRegion(area, standard)) return FALSE;

  // The caller keeps the first element, so it takes over the standard
  // chain's first polygon; every later element is replaced.
  VEPDriver::QM_DeleteRgn(chain->next);
  QM_Free(chain->points);
  chain->mode = 1;
  if (standard != nullptr) {
    chain->next = standard->next;
    chain->count = standard->count;
    chain->points = standard->points;
    QM_Free(standard);
  } else {
    chain->next = nullptr;
    chain->count = 0;
    chain->points = nullptr;
  }
  RECT bounds;
  region::RegionBounds(area, bounds);
  if (box != nullptr) *box = bounds;
  return region::IsSingleRectRegion(area) ? TRUE : FALSE;
}

}  // namespace

namespace VEPDriver {

BOOL QM_StandardClipRgn(QM_ClipRgn* chain, CRect* box) {
  try {
    return Standardise(chain, box);
  } catch (...) {  // out of memory before the chain was touched
    return FALSE;
  }
}

}  // namespace VEPDriver
