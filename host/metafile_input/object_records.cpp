/*
 * Carries out the records that change the world transform and those that create and select drawing
 * objects. CreateObject fills slots of m_objects, and SelectObject copies a slot or a stock object
 * into m_state, where the drawing records find it. Because the state holds copies, refilling a
 * slot later leaves the current selection as it was. A handler answers null when the record was
 * applied or merely noted as unconverted, and a message when its fields cannot be used.
 */
#include "host/metafile_input/metafile_conversion.h"

#include "host/metafile_input/metafile_record_layouts.h"

namespace metafile_input::conversion {

const char* Converter::Transform(const Record& r) {
  TransformRecordLayout t = {};
  // SetWorldTransform ends after its XFORM, 8 + 24 = 32 bytes; the layout's 36 include the mode
  // that only ModifyWorldTransform carries, so asking for 36 here would refuse good records.
  const size_t needed = r.type == EMR_SETWORLDTRANSFORM ? 32 : sizeof t;
  if (r.size < needed) return "too short for its transform";
  std::memcpy(&t, r.bytes, needed);
  const Affine x = Affine::From(t.xform);
  const bool usable = std::isfinite(x.m11) && std::isfinite(x.m12) && std::isfinite(x.m21) && std::isfinite(x.m22) &&
                      std::isfinite(x.dx) && std::isfinite(x.dy) && x.Invertible();
  // A transform GDI refuses (one that cannot be undone) leaves the old one.
  if (r.type == EMR_SETWORLDTRANSFORM) {
    if (usable) m_state.world = x;
    m_state.graphicsMode = GM_ADVANCED;
    return nullptr;
  }
  switch (t.mode) {
    case MWT_IDENTITY:
      m_state.world = Affine{};
      break;
    case MWT_LEFTMULTIPLY:
      // The record's matrix acts on a point first and the old world after it; the right multiply
      // below is the reverse. With a scale by 2 and an old shift of 10, x = 3 becomes 16 here and
      // 26 there.
      if (usable) m_state.world = x.Then(m_state.world);
      break;
    case MWT_RIGHTMULTIPLY:
      if (usable) m_state.world = m_state.world.Then(x);
      break;
    case 4:  // MWT_SET
      if (usable) m_state.world = x;
      break;
    default:
      return "unknown transform mode";
  }
  if (t.mode != MWT_IDENTITY) m_state.graphicsMode = GM_ADVANCED;
  return nullptr;
}

const char* Converter::SelectObject(uint32_t index) {
  // The top bit marks a stock object, whose number is in the other 31 bits: 0x80000007 is
  // BLACK_PEN. Stock objects use no slot of the table.
  if (index & 0x80000000u) {
    switch (index & 0x7FFFFFFFu) {
      case WHITE_BRUSH:
        m_state.brush = SolidBrush(RGB(255, 255, 255));
        return nullptr;
      case LTGRAY_BRUSH:
        m_state.brush = SolidBrush(RGB(192, 192, 192));
        return nullptr;
      case GRAY_BRUSH:
        m_state.brush = SolidBrush(RGB(128, 128, 128));
        return nullptr;
      case DKGRAY_BRUSH:
        m_state.brush = SolidBrush(RGB(64, 64, 64));
        return nullptr;
      case BLACK_BRUSH:
        m_state.brush = SolidBrush(0);
        return nullptr;
      case NULL_BRUSH:
        m_state.brush = {true, {BS_NULL, 0, 0}};
        return nullptr;
      case WHITE_PEN:
        m_state.pen = {false, true, PS_SOLID, 0, RGB(255, 255, 255), {}};
        return nullptr;
      case BLACK_PEN:
        m_state.pen = {false, true, PS_SOLID, 0, 0, {}};
        return nullptr;
      case NULL_PEN:
        m_state.pen = {true, true, PS_NULL, 0, 0, {}};
        return nullptr;
      default:
        if ((index & 0x7FFFFFFFu) >= OEM_FIXED_FONT && (index & 0x7FFFFFFFu) <= DEFAULT_GUI_FONT) {
          m_state.font = DefaultFont();
          return nullptr;
        }
        // Other stock numbers, DC_PEN for one, are noted and the current selection stays.
        Unconverted(EMR_SELECTOBJECT);
        return nullptr;
    }
  }
  // Slot 0 is refused because GDI's handle table keeps it for the metafile itself; usable indices
  // run from 1 to size - 1.
  if (index == 0 || index >= m_objects.size()) return "object index outside the object table";
  const MetafileObject& object = m_objects[index];
  if (const auto* pen = std::get_if<MetafilePen>(&object))
    m_state.pen = *pen;
  else if (const auto* brush = std::get_if<MetafileBrush>(&object))
    m_state.brush = *brush;
  else if (const auto* font = std::get_if<LOGFONTW>(&object))
    m_state.font = *font;
  else
    return "no object at that index";
  return nullptr;
}

const char* Converter::CreateObject(uint32_t index, MetafileObject object) {
  if (index == 0 || index >= m_objects.size()) return "object index outside the object table";
  m_objects[index] = std::move(object);
  return nullptr;
}

const char* Converter::ExtCreatePen(const Record& r) {
  ExtCreatePenRecordLayout c;
  if (!r.Read(c)) return "too short for its pen";
  // This also bounds the resize below: a damaged count cannot ask for more entries than the record
  // holds.
  if (!r.Holds(sizeof c, c.numEntries, 4)) return "style entries past the record's end";
  if (c.cbBmi && !r.Holds(c.offBmi, c.cbBmi, 1)) return "pattern past the record's end";
  if (c.cbBits && !r.Holds(c.offBits, c.cbBits, 1)) return "pattern bits past the record's end";
  MetafilePen pen;
  pen.style = c.style;
  pen.null = (c.style & PS_STYLE_MASK) == PS_NULL || c.brushStyle == BS_NULL;
  pen.cosmetic = (c.style & PS_TYPE_MASK) == PS_COSMETIC;
  pen.width = c.width;
  pen.color = c.color & 0x00FFFFFF;
  pen.entries.resize(c.numEntries);
  if (c.numEntries) std::memcpy(pen.entries.data(), r.bytes + sizeof c, c.numEntries * 4u);
  if (c.brushStyle != BS_SOLID && c.brushStyle != BS_NULL) Unconverted(r.type);  // drawn in the brush's colour
  return CreateObject(c.index, pen);
}

}  // namespace metafile_input::conversion
