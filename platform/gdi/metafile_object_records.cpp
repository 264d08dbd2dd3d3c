// The records that make, select and delete the metafile's objects: pens
// (EMR_CREATEPEN, with or without the extended style bits, EMR_EXTCREATEPEN
// with a solid, hatched or null brush),
// brushes of a solid colour, a hatch or none (EMR_CREATEBRUSHINDIRECT),
// fonts (EMR_EXTCREATEFONTINDIRECTW: its LOGFONTW, with or without the
// names and design vector after it), EMR_SELECTOBJECT of a table index or
// a stock object, EMR_DELETEOBJECT.
// A pattern brush or pen names its pattern by a DIB in the record, not by
// a handle: those records are passed over here, never read as handles.
#include <vector>

#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"

namespace gdi {
namespace {

constexpr size_t kExtPenStyles = sizeof(emf::ExtCreatePenRecord);

bool BrushByValue(UINT style) { return style == BS_SOLID || style == BS_NULL || style == BS_HATCHED; }

// An EMR_CREATEPEN whose style holds a pen type, end cap or join, or a
// user or alternate style (as a recorder writes an ExtCreatePen pen of a
// solid brush), makes that pen with
// ExtCreatePen: a solid brush of the pen's colour, its width (1 for a
// cosmetic pen, the only width ExtCreatePen takes for one). Such a record
// has no style entries: a user style is drawn solid, and so is an
// alternate style on a geometric pen, which has none of its own.
HPEN ExtendedPen(DWORD style, LONG width, COLORREF color) {
  const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  const DWORD line = style & PS_STYLE_MASK;
  if (line == PS_USERSTYLE || (line == PS_ALTERNATE && geometric)) style = (style & ~PS_STYLE_MASK) | PS_SOLID;
  LOGBRUSH brush = {BS_SOLID, color, 0};
  return ExtCreatePen(style, geometric ? static_cast<DWORD>(width) : 1, &brush, 0, nullptr);
}

bool CreatePenRecord(MetafilePlayer& player, const RecordView& record) {
  emf::CreatePenRecord r;
  if (!record.Read(0, r)) return false;
  const DWORD style = r.pen.lopnStyle;
  const DWORD line = style & PS_STYLE_MASK;
  const bool extended =
      (style & (PS_TYPE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)) != 0 || line == PS_USERSTYLE || line == PS_ALTERNATE;
  HPEN pen = extended ? ExtendedPen(style, r.pen.lopnWidth.x, r.pen.lopnColor)
                      : CreatePen(static_cast<int>(style), r.pen.lopnWidth.x, r.pen.lopnColor);
  return player.Store(r.ihPen, pen);
}

bool ExtCreatePenRecord(MetafilePlayer& player, const RecordView& record) {
  emf::ExtCreatePenRecord r;
  if (!record.Read(0, r) || !BrushByValue(r.brushStyle)) return false;
  std::vector<DWORD> styles;
  if (!record.ReadArray(kExtPenStyles, r.numEntries, styles)) return false;
  LOGBRUSH brush = {r.brushStyle, r.color, static_cast<ULONG_PTR>(r.hatch)};
  HPEN pen = ExtCreatePen(r.penStyle, r.width, &brush, r.numEntries, styles.empty() ? nullptr : styles.data());
  return player.Store(r.ihPen, pen);
}

bool CreateBrushRecord(MetafilePlayer& player, const RecordView& record) {
  emf::CreateBrushIndirectRecord r;
  if (!record.Read(0, r) || !BrushByValue(r.brush.style)) return false;
  LOGBRUSH brush = {r.brush.style, r.brush.color, static_cast<ULONG_PTR>(r.brush.hatch)};
  return player.Store(r.ihBrush, CreateBrushIndirect(&brush));
}

bool CreateFontRecord(MetafilePlayer& player, const RecordView& record) {
  DWORD index;
  LOGFONTW font;
  if (!record.Read(offsetof(emf::ExtCreateFontRecord, ihFont), index) ||
      !record.Read(offsetof(emf::ExtCreateFontRecord, font), font))
    return false;
  return player.Store(index, CreateFontIndirectW(&font));
}

bool SelectRecord(MetafilePlayer& player, const RecordView& record) {
  emf::ValueRecord r;
  if (!record.Read(0, r)) return false;
  HGDIOBJ object = (r.value & ENHMETA_STOCK_OBJECT) ? GetStockObject(static_cast<int>(r.value & ~ENHMETA_STOCK_OBJECT))
                                                    : player.Object(r.value);
  return object && SelectObject(player.Dc(), object);
}

}  // namespace

bool PlayObjectRecord(MetafilePlayer& player, const RecordView& record) {
  switch (record.Type()) {
    case EMR_CREATEPEN:
      return CreatePenRecord(player, record);
    case EMR_EXTCREATEPEN:
      return ExtCreatePenRecord(player, record);
    case EMR_CREATEBRUSHINDIRECT:
      return CreateBrushRecord(player, record);
    case EMR_EXTCREATEFONTINDIRECTW:
      return CreateFontRecord(player, record);
    case EMR_SELECTOBJECT:
      return SelectRecord(player, record);
    case EMR_DELETEOBJECT: {
      emf::ValueRecord r;
      return record.Read(0, r) && player.Delete(r.value);
    }
    default:
      return false;
  }
}

}  // namespace gdi
