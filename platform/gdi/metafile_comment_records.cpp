// EMR_GDICOMMENT: cbData bytes of a comment, inside the record. Comments
// draw nothing: public ones (an identifier of GDICOMMENT_IDENTIFIER and a
// type), EMF+ ones (an identifier of "EMF+" and EMF+ records) and private
// ones all play as nothing, with one exception. A file whose first EMF+
// record is an EmfPlusHeader without the dual flag (bit 0 of its flags)
// draws in EMF+ records only, which this player does not play: that
// comment is passed over, so that the playing says it did not draw all.
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

constexpr uint32_t kEmfPlusIdentifier = 0x2B464D45;  // "EMF+"
constexpr uint16_t kEmfPlusHeader = 0x4001;
constexpr uint16_t kEmfPlusDual = 0x0001;
// The EMR, cbData, then the comment.
constexpr uint64_t kCommentAt = 12;

}  // namespace

bool PlayCommentRecord(MetafilePlayer&, const RecordView& record) {
  uint32_t size;
  if (!record.Read(8, size) || !record.Holds(kCommentAt, size, 1)) return false;
  uint32_t identifier;
  if (size < 4 || !record.Read(kCommentAt, identifier) || identifier != kEmfPlusIdentifier) return true;
  uint16_t type, flags;
  if (size < 8 || !record.Read(kCommentAt + 4, type) || !record.Read(kCommentAt + 6, flags)) return true;
  return type != kEmfPlusHeader || (flags & kEmfPlusDual) != 0;
}

}  // namespace gdi
