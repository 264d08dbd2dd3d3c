// The colour management records: EMR_SETICMMODE, EMR_SETCOLORADJUSTMENT,
// EMR_CREATECOLORSPACE, EMR_CREATECOLORSPACEW, EMR_SETCOLORSPACE and
// EMR_DELETECOLORSPACE. Our surfaces hold plain RGB with no colour profile
// and stretch without the halftone's colour adjustment, so none of them
// changes a pixel: each plays as nothing once its fields are all inside the
// record.
#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

// LOGCOLORSPACEA and LOGCOLORSPACEW: 68 bytes of fields, then a file name
// of 260 characters.
constexpr uint64_t kLogColorSpaceA = 68 + 260;
constexpr uint64_t kLogColorSpaceW = 68 + 260 * 2;

}  // namespace

bool PlayColourRecord(MetafilePlayer&, const RecordView& record) {
  const uint64_t afterEmr = sizeof(EMR);
  switch (record.Type()) {
    case EMR_SETICMMODE:
    case EMR_SETCOLORSPACE:
    case EMR_DELETECOLORSPACE:
      return record.Holds(afterEmr, 1, 4);
    case EMR_SETCOLORADJUSTMENT:
      return record.Holds(afterEmr, 1, emf::kColorAdjustmentBytes);
    case EMR_CREATECOLORSPACE:
      return record.Holds(afterEmr, 1, 4 + kLogColorSpaceA);
    case EMR_CREATECOLORSPACEW: {
      // ihCS, the LOGCOLORSPACEW, dwFlags, cbData, then cbData bytes.
      const uint64_t cbDataAt = afterEmr + 4 + kLogColorSpaceW + 4;
      uint32_t cbData;
      return record.Read(cbDataAt, cbData) && record.Holds(cbDataAt + 4, cbData, 1);
    }
    default:
      return false;
  }
}

}  // namespace gdi
