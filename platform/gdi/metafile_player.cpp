// The player's object table, its SaveDC count and start clip, and the
// dispatch of each record type to the family that plays it.
#include "gdi/metafile_player.h"

#include <algorithm>

#include "gdi/clip.h"
#include "gdi/device_context.h"

namespace gdi {
namespace {

using Family = bool (*)(MetafilePlayer&, const RecordView&);

// The header and EMR_EOF frame the records and draw nothing.
bool PlayNothing(MetafilePlayer&, const RecordView&) { return true; }

struct Route {
  DWORD type;
  Family family;
};

constexpr Route kRoutes[] = {
    {EMR_HEADER, PlayNothing},
    {EMR_EOF, PlayNothing},
    {EMR_GDICOMMENT, PlayCommentRecord},
    {EMR_SETMAPMODE, PlayStateRecord},
    {EMR_SETWINDOWEXTEX, PlayStateRecord},
    {EMR_SETWINDOWORGEX, PlayStateRecord},
    {EMR_SETVIEWPORTEXTEX, PlayStateRecord},
    {EMR_SETVIEWPORTORGEX, PlayStateRecord},
    {EMR_SETBRUSHORGEX, PlayStateRecord},
    {EMR_SETWORLDTRANSFORM, PlayStateRecord},
    {EMR_MODIFYWORLDTRANSFORM, PlayStateRecord},
    {EMR_SAVEDC, PlayStateRecord},
    {EMR_RESTOREDC, PlayStateRecord},
    {EMR_SETROP2, PlayStateRecord},
    {EMR_SETPOLYFILLMODE, PlayStateRecord},
    {EMR_SETBKMODE, PlayStateRecord},
    {EMR_SETBKCOLOR, PlayStateRecord},
    {EMR_SETTEXTCOLOR, PlayStateRecord},
    {EMR_SETTEXTALIGN, PlayStateRecord},
    {EMR_SETSTRETCHBLTMODE, PlayStateRecord},
    {EMR_SETARCDIRECTION, PlayStateRecord},
    {EMR_SETMITERLIMIT, PlayStateRecord},
    {EMR_CREATEPEN, PlayObjectRecord},
    {EMR_EXTCREATEPEN, PlayObjectRecord},
    {EMR_CREATEBRUSHINDIRECT, PlayObjectRecord},
    {EMR_EXTCREATEFONTINDIRECTW, PlayObjectRecord},
    {EMR_SELECTOBJECT, PlayObjectRecord},
    {EMR_DELETEOBJECT, PlayObjectRecord},
    {EMR_MOVETOEX, PlayDrawingRecord},
    {EMR_LINETO, PlayDrawingRecord},
    {EMR_POLYLINE, PlayDrawingRecord},
    {EMR_POLYGON, PlayDrawingRecord},
    {EMR_POLYBEZIER, PlayDrawingRecord},
    {EMR_POLYBEZIERTO, PlayDrawingRecord},
    {EMR_POLYLINETO, PlayDrawingRecord},
    {EMR_POLYPOLYLINE, PlayDrawingRecord},
    {EMR_POLYPOLYGON, PlayDrawingRecord},
    {EMR_POLYLINE16, PlayDrawingRecord},
    {EMR_POLYGON16, PlayDrawingRecord},
    {EMR_POLYBEZIER16, PlayDrawingRecord},
    {EMR_POLYBEZIERTO16, PlayDrawingRecord},
    {EMR_POLYLINETO16, PlayDrawingRecord},
    {EMR_POLYPOLYLINE16, PlayDrawingRecord},
    {EMR_POLYPOLYGON16, PlayDrawingRecord},
    {EMR_RECTANGLE, PlayDrawingRecord},
    {EMR_ELLIPSE, PlayDrawingRecord},
    {EMR_ROUNDRECT, PlayDrawingRecord},
    {EMR_ARC, PlayDrawingRecord},
    {EMR_ARCTO, PlayDrawingRecord},
    {EMR_CHORD, PlayDrawingRecord},
    {EMR_PIE, PlayDrawingRecord},
    {EMR_SETPIXELV, PlayDrawingRecord},
    {EMR_BEGINPATH, PlayDrawingRecord},
    {EMR_ENDPATH, PlayDrawingRecord},
    {EMR_CLOSEFIGURE, PlayDrawingRecord},
    {EMR_FILLPATH, PlayDrawingRecord},
    {EMR_STROKEPATH, PlayDrawingRecord},
    {EMR_STROKEANDFILLPATH, PlayDrawingRecord},
    {EMR_FLATTENPATH, PlayDrawingRecord},
    {EMR_ABORTPATH, PlayDrawingRecord},
    {EMR_SELECTCLIPPATH, PlayClipRecord},
    {EMR_INTERSECTCLIPRECT, PlayClipRecord},
    {EMR_EXCLUDECLIPRECT, PlayClipRecord},
    {EMR_OFFSETCLIPRGN, PlayClipRecord},
    {EMR_EXTSELECTCLIPRGN, PlayClipRecord},
    // Bitmaps, the brushes made of them, palettes.
    {EMR_BITBLT, PlayBitmapRecord},
    {EMR_STRETCHBLT, PlayBitmapRecord},
    {EMR_STRETCHDIBITS, PlayBitmapRecord},
    {EMR_SETDIBITSTODEVICE, PlayBitmapRecord},
    {EMR_ALPHABLEND, PlayBitmapRecord},
    {EMR_MASKBLT, PlayBitmapRecord},
    {EMR_CREATEDIBPATTERNBRUSHPT, PlayBitmapRecord},
    {EMR_CREATEMONOBRUSH, PlayBitmapRecord},
    {EMR_CREATEPALETTE, PlayBitmapRecord},
    {EMR_SELECTPALETTE, PlayBitmapRecord},
    {EMR_SETPALETTEENTRIES, PlayBitmapRecord},
    {EMR_RESIZEPALETTE, PlayBitmapRecord},
    {EMR_REALIZEPALETTE, PlayBitmapRecord},
    // Text.
    {EMR_EXTTEXTOUTW, PlayTextRecord},
    {EMR_EXTTEXTOUTA, PlayTextRecord},
    {EMR_POLYTEXTOUTW, PlayTextRecord},
    {EMR_POLYTEXTOUTA, PlayTextRecord},
    {EMR_SMALLTEXTOUT, PlayTextRecord},
    // Regions, scaling, layout and colour management, more drawing.
    {EMR_FILLRGN, PlayRegionRecord},
    {EMR_FRAMERGN, PlayRegionRecord},
    {EMR_INVERTRGN, PlayRegionRecord},
    {EMR_PAINTRGN, PlayRegionRecord},
    {EMR_SCALEWINDOWEXTEX, PlayPageRecord},
    {EMR_SCALEVIEWPORTEXTEX, PlayPageRecord},
    {EMR_SETMETARGN, PlayPageRecord},
    {EMR_SETLAYOUT, PlayPageRecord},
    {EMR_SETICMMODE, PlayColourRecord},
    {EMR_SETCOLORADJUSTMENT, PlayColourRecord},
    {EMR_CREATECOLORSPACE, PlayColourRecord},
    {EMR_CREATECOLORSPACEW, PlayColourRecord},
    {EMR_SETCOLORSPACE, PlayColourRecord},
    {EMR_DELETECOLORSPACE, PlayColourRecord},
    {EMR_ANGLEARC, PlayCurveRecord},
    {EMR_EXTFLOODFILL, PlayCurveRecord},
    {EMR_POLYDRAW, PlayCurveRecord},
    {EMR_POLYDRAW16, PlayCurveRecord},
};

// The players of the playings in progress on this thread, newest last.
thread_local std::vector<MetafilePlayer*> t_active;

}  // namespace

MetafilePlayer::MetafilePlayer(HDC dc, HANDLETABLE* table, UINT handles, bool withinPlaying)
    : m_dc(dc),
      m_objects(table ? table->objectHandle : nullptr),
      m_handles(table ? handles : 0),
      m_withinPlaying(withinPlaying) {
  DeviceContext* context = LookupDC(dc);
  if (context && withinPlaying) m_startClip = context->state.clip;
  t_active.push_back(this);
}

MetafilePlayer::~MetafilePlayer() { t_active.erase(std::find(t_active.begin(), t_active.end(), this)); }

MetafilePlayer* MetafilePlayer::Active(HDC dc, const HANDLETABLE* table) {
  for (auto it = t_active.rbegin(); it != t_active.rend(); ++it)
    if ((*it)->m_dc == dc && (*it)->m_objects == table->objectHandle) return *it;
  return nullptr;
}

bool MetafilePlayer::Play(const RecordView& record) {
  for (const Route& route : kRoutes)
    if (route.type == record.Type()) return route.family(*this, record);
  return false;
}

HGDIOBJ MetafilePlayer::Object(uint32_t index) const {
  if (index == 0 || index >= m_handles) return nullptr;
  return m_objects[index];
}

bool MetafilePlayer::Store(uint32_t index, HGDIOBJ object) {
  if (index == 0 || index >= m_handles || !object) {
    if (object) DeleteObject(object);
    return false;
  }
  if (m_objects[index]) Delete(index);
  m_objects[index] = object;
  return true;
}

bool MetafilePlayer::Delete(uint32_t index) {
  HGDIOBJ object = Object(index);
  if (!object) return false;
  m_objects[index] = nullptr;
  if (!DeleteObject(object)) m_putOff.push_back(object);
  return true;
}

bool MetafilePlayer::MayRestore(int levels) {
  if (levels <= 0) return false;
  return !m_withinPlaying || levels <= m_saves;
}

void MetafilePlayer::KeepClipInside() {
  if (!m_startClip) return;
  if (DeviceContext* context = LookupDC(m_dc)) CombineClip(*context, m_startClip.get(), RGN_AND);
}

void MetafilePlayer::SetMetaRegion() {
  if (!m_withinPlaying) return;
  DeviceContext* context = LookupDC(m_dc);
  if (context && context->state.clip) m_startClip = context->state.clip;
}

void MetafilePlayer::DeleteObjects() {
  for (UINT i = 1; i < m_handles; ++i)
    if (m_objects[i]) {
      DeleteObject(m_objects[i]);
      m_objects[i] = nullptr;
    }
  for (HGDIOBJ object : m_putOff) DeleteObject(object);
  m_putOff.clear();
}

}  // namespace gdi
