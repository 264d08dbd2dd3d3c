// Playing enhanced metafile records on a DC, one record at a time, through
// the DC's own GDI functions (so that a record draws exactly what the call
// it was recorded from draws).
//
// PlayEnhMetaFile and EnumEnhMetaFile play their records in GM_ADVANCED
// from the first (a shape's box is stored right and bottom included), and
// put the DC's own mode back at the end. A player holds what the records
// of one playing share: the DC, the
// metafile's object table (a HANDLETABLE of `handles` entries, entry 0 the
// metafile itself, entries 1 on the objects the records create), how many
// SaveDC records are still open (a RestoreDC record never goes back past
// the state the playing started from), and the clip the playing started
// with, which every clip record stays inside.
//
// Play checks each record before it reads a field: its size against its
// type's fixed part, counts times element sizes against the bytes left,
// object indices against the table. A record that fails a check, or whose
// call fails, is passed over and Play answers false; so does a record of a
// type the player does not play. The header and EMR_EOF play as nothing
// and answer true, and so do GDI comments (but the header comment of an
// EMF+ only file: gdi/metafile_comment_records.cpp), the palette records
// and EMR_REALIZEPALETTE, which change no pixel on a true-colour surface
// (the palettes they make and change are kept in the table all the same).
//
// Not played yet, and so passed over: EMR_SETTEXTJUSTIFICATION and
// EMR_SETMAPPERFLAGS, which our GDI has no call for; text records drawn by
// glyph index (ETO_GLYPH_INDEX) or stepping along y (ETO_PDY with a y
// advance); EMR_WIDENPATH, as our stroker gives no outline back as a path;
// EMR_SETLAYOUT of a layout other than 0, as our DCs have none;
// EMR_PLGBLT and EMR_TRANSPARENTBLT, which our GDI cannot draw yet;
// EMR_EXTCREATEPEN with a BS_DIBPATTERNPT brush, as our pens do not paint
// patterns; DIBs compressed (RLE, JPEG, PNG) or in palette indices
// (DIB_PAL_COLORS); and the records of no family above.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "gdi/metafile_record.h"
#include "raster/region.h"
#include "windows.h"

namespace gdi {

class MetafilePlayer {
 public:
  // `table` has `handles` entries. `withinPlaying`: RestoreDC records go
  // back only through the SaveDC records this player played, and the clip
  // stays inside the one the player found; without it (a record played on
  // its own) RestoreDC records and clip records act as they stand.
  MetafilePlayer(HDC dc, HANDLETABLE* table, UINT handles, bool withinPlaying);
  ~MetafilePlayer();
  MetafilePlayer(const MetafilePlayer&) = delete;
  MetafilePlayer& operator=(const MetafilePlayer&) = delete;

  // Plays one record; false when it was passed over.
  bool Play(const RecordView& record);

  // The player of a playing in progress on `dc` with `table`, or null.
  static MetafilePlayer* Active(HDC dc, const HANDLETABLE* table);

  // ---- For the record families ---------------------------------------------
  HDC Dc() const { return m_dc; }
  // The object at a table index (1 to handles - 1), null when the index is
  // outside the table or names nothing.
  HGDIOBJ Object(uint32_t index) const;
  // Stores a new object at `index`, deleting the one there; false (and the
  // object deleted) for an index outside the table or a null object.
  bool Store(uint32_t index, HGDIOBJ object);
  // Deletes the object at `index` and frees the entry; an object still
  // selected is deleted when the playing ends.
  bool Delete(uint32_t index);
  void SavedDC() { ++m_saves; }
  // Whether RestoreDC(-levels) stays inside this playing's saves; counts
  // them off when it does.
  bool MayRestore(int levels);
  void Restored(int levels) { m_saves -= levels; }
  // Keeps the DC's clip inside the clip the playing started with, or the
  // meta region once one is set.
  void KeepClipInside();
  // EMR_SETMETARGN: the DC's clip (inside the one the playing started with)
  // becomes the meta region that later clips stay inside. Nothing for a
  // record played on its own.
  void SetMetaRegion();

  // Deletes every object left in the table and every deletion put off.
  void DeleteObjects();

 private:
  HDC m_dc;
  HGDIOBJ* m_objects;
  UINT m_handles;
  bool m_withinPlaying;
  int m_saves = 0;
  std::shared_ptr<const raster::Region> m_startClip;  // null: none
  std::vector<HGDIOBJ> m_putOff;                      // deletions refused while selected
};

// Record families: each plays the records of its types (see the .cpp
// files), answering false for a record it passes over.
bool PlayStateRecord(MetafilePlayer& player, const RecordView& record);
bool PlayObjectRecord(MetafilePlayer& player, const RecordView& record);
bool PlayDrawingRecord(MetafilePlayer& player, const RecordView& record);
bool PlayClipRecord(MetafilePlayer& player, const RecordView& record);
bool PlayBitmapRecord(MetafilePlayer& player, const RecordView& record);
bool PlayTextRecord(MetafilePlayer& player, const RecordView& record);
bool PlayRegionRecord(MetafilePlayer& player, const RecordView& record);
bool PlayPageRecord(MetafilePlayer& player, const RecordView& record);
bool PlayColourRecord(MetafilePlayer& player, const RecordView& record);
bool PlayCurveRecord(MetafilePlayer& player, const RecordView& record);
bool PlayCommentRecord(MetafilePlayer& player, const RecordView& record);

}  // namespace gdi
