// The records that draw bitmaps or make objects of them: EMR_BITBLT (with a
// source DIB, and without one as PatBlt), EMR_STRETCHBLT, EMR_STRETCHDIBITS,
// EMR_SETDIBITSTODEVICE, EMR_ALPHABLEND, EMR_MASKBLT (whose mask is a second
// DIB, checked as the source is), EMR_CREATEDIBPATTERNBRUSHPT, EMR_CREATEMONOBRUSH,
// and the palette records (EMR_CREATEPALETTE, EMR_SELECTPALETTE,
// EMR_SETPALETTEENTRIES, EMR_RESIZEPALETTE, EMR_REALIZEPALETTE), which on
// true-colour surfaces change no pixel and only keep the object table right.
//
// A record's DIB lies inside the record: offBmiSrc/cbBmiSrc and
// offBitsSrc/cbBitsSrc are checked against the record's size, the header
// is read within its cbBmiSrc bytes, and the rows the header needs must lie
// within cbBitsSrc; a record that fails any of these is passed over.
#include <string.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/dib_reader.h"
#include "gdi/emf_records.h"
#include "gdi/metafile_player.h"
#include "gdi/palette.h"
#include "gdi/rop3.h"

namespace gdi {
namespace {

// A DIB copied out of a record.
struct RecordDib {
  std::vector<uint8_t> info;
  std::vector<uint8_t> bits;
  DibFormat format;

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Reads the DIB at the record's offsets, its header within cbBmi bytes and
// at least `rows` rows (the DIB's height for -1) within cbBits.
bool ReadDib(const RecordView& record, DWORD offBmi, DWORD cbBmi, DWORD offBits, DWORD cbBits, UINT usage,
             RecordDib& out, int64_t rows = -1) {
  if (!record.ReadArray(offBmi, cbBmi, out.info) || !record.ReadArray(offBits, cbBits, out.bits)) return false;
  if (ReadDibFormat(out.info.data(), out.info.size(), usage, out.format) != DibRefusal::None) return false;
  if (rows < 0) rows = out.format.height;
  return out.format.BitsFor(static_cast<uint64_t>(rows)) <= out.bits.size();
}

// A memory DC holding a bitmap made from a record's DIB, its logical units
// mapped onto the DIB's pixels by `xform`, its background colour
// `background`. The DIB plays in its own colours, a 1-bit one's by its
// colour table (the recorder puts there what a monochrome source paints),
// not in the playing DC's text and background colours: it is made 32-bit.
// With `keepAlpha` a 32-bit BI_RGB DIB keeps its alpha bytes, for
// AlphaBlend's per-pixel alpha.
class SourceDc {
 public:
  SourceDc(const RecordDib& dib, const XFORM& xform, COLORREF background, bool keepAlpha = false) {
    DibRefusal refusal;
    std::unique_ptr<Bitmap> bitmap =
        DibToBitmap(dib.format, dib.format.height, dib.bits.data(), dib.bits.size(), /*keepMono=*/false, refusal);
    if (!bitmap) return;
    if (keepAlpha && dib.format.bitCount == 32 && !dib.format.bitFields) CopyAlpha(dib, *bitmap);
    m_bitmap = StoreNew<HBITMAP>(std::move(bitmap));
    m_dc = CreateCompatibleDC(nullptr);
    if (!m_bitmap || !m_dc) return;
    m_old = SelectObject(m_dc, m_bitmap);
    SetBkColor(m_dc, background);
    m_ready = m_old && SetGraphicsMode(m_dc, GM_ADVANCED) && SetWorldTransform(m_dc, &xform);
  }
  ~SourceDc() {
    if (m_dc) {
      if (m_old) SelectObject(m_dc, m_old);
      DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
  }
  SourceDc(const SourceDc&) = delete;
  SourceDc& operator=(const SourceDc&) = delete;

  HDC dc() const { return m_ready ? m_dc : nullptr; }

 private:
  // The DIB's rows were read within its bits before the bitmap was made.
  static void CopyAlpha(const RecordDib& dib, Bitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
      const int memoryRow = dib.format.topDown ? y : bitmap.height - 1 - y;
      const uint8_t* row = dib.bits.data() + static_cast<size_t>(memoryRow) * dib.format.stride;
      uint8_t* out = bitmap.Row(y);
      for (int x = 0; x < bitmap.width; ++x) out[x * 4 + 3] = row[x * 4 + 3];
    }
  }

  HBITMAP m_bitmap = nullptr;
  HDC m_dc = nullptr;
  HGDIOBJ m_old = nullptr;
  bool m_ready = false;
};

bool NoDib(DWORD cbBmi, DWORD cbBits) { return cbBmi == 0 && cbBits == 0; }

// EMR_BITBLT and EMR_STRETCHBLT, which share their first 100 bytes.
bool Blt(MetafilePlayer& player, const RecordView& record, bool stretch) {
  emf::BitBltRecord r;
  if (!record.Read(0, r)) return false;
  LONG cxSrc = r.cxDest, cySrc = r.cyDest;
  if (stretch && (!record.Read(offsetof(emf::StretchBltRecord, cxSrc), cxSrc) ||
                  !record.Read(offsetof(emf::StretchBltRecord, cySrc), cySrc)))
    return false;
  const bool usesSource = Rop3UsesSource(Rop3Table(r.rop));
  if (!usesSource) {
    if (!NoDib(r.cbBmiSrc, r.cbBitsSrc)) return false;
    return PatBlt(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, r.rop);
  }
  RecordDib dib;
  if (!ReadDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.usageSrc, dib)) return false;
  SourceDc source(dib, r.xformSrc, r.bkColorSrc);
  if (!source.dc()) return false;
  if (!stretch) return BitBlt(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, source.dc(), r.xSrc, r.ySrc, r.rop);
  return StretchBlt(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, source.dc(), r.xSrc, r.ySrc, cxSrc, cySrc,
                    r.rop);
}

// EMR_ALPHABLEND: EMR_STRETCHBLT's layout with the BLENDFUNCTION in its
// rop field.
bool AlphaBlendRecord(MetafilePlayer& player, const RecordView& record) {
  emf::StretchBltRecord r;
  if (!record.Read(0, r)) return false;
  RecordDib dib;
  if (!ReadDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.usageSrc, dib)) return false;
  SourceDc source(dib, r.xformSrc, r.bkColorSrc, /*keepAlpha=*/true);
  if (!source.dc()) return false;
  BLENDFUNCTION blend;
  memcpy(&blend, &r.rop, sizeof blend);
  return AlphaBlend(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, source.dc(), r.xSrc, r.ySrc, r.cxSrc, r.cySrc,
                    blend);
}

// A mask bitmap made from a record's 1-bit DIB, deleted with this.
class MaskBitmap {
 public:
  explicit MaskBitmap(const RecordDib& dib) {
    DibRefusal refusal;
    std::unique_ptr<Bitmap> bitmap =
        DibToBitmap(dib.format, dib.format.height, dib.bits.data(), dib.bits.size(), /*keepMono=*/true, refusal);
    if (bitmap && bitmap->bitsPerPixel == 1) m_bitmap = StoreNew<HBITMAP>(std::move(bitmap));
  }
  ~MaskBitmap() {
    if (m_bitmap) DeleteObject(m_bitmap);
  }
  MaskBitmap(const MaskBitmap&) = delete;
  MaskBitmap& operator=(const MaskBitmap&) = delete;

  HBITMAP get() const { return m_bitmap; }

 private:
  HBITMAP m_bitmap = nullptr;
};

// EMR_MASKBLT: the source DIB when either ROP3 of the ROP4 reads one, the
// mask DIB (1 bit per pixel) when the call had a mask.
bool MaskBltRecord(MetafilePlayer& player, const RecordView& record) {
  emf::MaskBltRecord r;
  if (!record.Read(0, r)) return false;
  const bool hasMask = !NoDib(r.cbBmiMask, r.cbBitsMask);
  RecordDib maskDib;
  if (hasMask && (!ReadDib(record, r.offBmiMask, r.cbBmiMask, r.offBitsMask, r.cbBitsMask, r.usageMask, maskDib) ||
                  maskDib.format.bitCount != 1))
    return false;
  std::unique_ptr<MaskBitmap> mask;
  if (hasMask) {
    mask = std::make_unique<MaskBitmap>(maskDib);
    if (!mask->get()) return false;
  }
  const HBITMAP maskHandle = mask ? mask->get() : nullptr;
  const bool usesSource = Rop3UsesSource(Rop3Table(r.rop)) || (hasMask && Rop3UsesSource(Rop3Table(r.rop >> 8)));
  if (!usesSource) {
    if (!NoDib(r.cbBmiSrc, r.cbBitsSrc)) return false;
    return MaskBlt(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, nullptr, 0, 0, maskHandle, r.xMask, r.yMask,
                   r.rop);
  }
  RecordDib dib;
  if (!ReadDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.usageSrc, dib)) return false;
  SourceDc source(dib, r.xformSrc, r.bkColorSrc);
  if (!source.dc()) return false;
  return MaskBlt(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, source.dc(), r.xSrc, r.ySrc, maskHandle, r.xMask,
                 r.yMask, r.rop);
}

bool StretchDibRecord(MetafilePlayer& player, const RecordView& record) {
  emf::StretchDIBitsRecord r;
  if (!record.Read(0, r)) return false;
  if (!Rop3UsesSource(Rop3Table(r.rop))) {
    return StretchDIBits(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, r.xSrc, r.ySrc, r.cxSrc, r.cySrc, nullptr,
                         nullptr, r.usageSrc, r.rop) != 0;
  }
  RecordDib dib;
  if (!ReadDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.usageSrc, dib)) return false;
  return StretchDIBits(player.Dc(), r.xDest, r.yDest, r.cxDest, r.cyDest, r.xSrc, r.ySrc, r.cxSrc, r.cySrc,
                       dib.bits.data(), dib.Info(), r.usageSrc, r.rop) != 0;
}

bool SetDibRecord(MetafilePlayer& player, const RecordView& record) {
  emf::SetDIBitsToDeviceRecord r;
  RecordDib dib;
  if (!record.Read(0, r) || r.cxSrc < 0 || r.cySrc < 0) return false;
  // The bits hold the scan lines the record gives, cut to the DIB.
  if (!ReadDib(record, r.offBmiSrc, r.cbBmiSrc, r.offBitsSrc, r.cbBitsSrc, r.usageSrc, dib, 0)) return false;
  if (r.iStartScan >= static_cast<DWORD>(dib.format.height)) return false;
  const uint64_t band = std::min<uint64_t>(r.cScans, static_cast<uint64_t>(dib.format.height) - r.iStartScan);
  if (dib.format.BitsFor(band) > dib.bits.size()) return false;
  return SetDIBitsToDevice(player.Dc(), r.xDest, r.yDest, static_cast<DWORD>(r.cxSrc), static_cast<DWORD>(r.cySrc),
                           r.xSrc, r.ySrc, r.iStartScan, r.cScans, dib.bits.data(), dib.Info(), r.usageSrc) != 0;
}

// The DIB of a mono brush record. Its bits are painted in the DC's text
// (0) and background (1) colours, so a table is not needed: a header
// without one (DIB_PAL_INDICES, as recorders write it) is read with a
// black and white table put after it.
bool ReadMonoBrushDib(const RecordView& record, const emf::DibBrushRecord& r, RecordDib& out) {
  if (r.usage != DIB_PAL_INDICES) return ReadDib(record, r.offBmi, r.cbBmi, r.offBits, r.cbBits, r.usage, out);
  if (!record.ReadArray(r.offBmi, r.cbBmi, out.info) || !record.ReadArray(r.offBits, r.cbBits, out.bits)) return false;
  const uint8_t table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
  out.info.insert(out.info.end(), std::begin(table), std::end(table));
  if (ReadDibFormat(out.info.data(), out.info.size(), DIB_RGB_COLORS, out.format) != DibRefusal::None) return false;
  return out.format.bitCount == 1 && out.format.colors.size() == 2 &&
         out.format.BitsFor(static_cast<uint64_t>(out.format.height)) <= out.bits.size();
}

// EMR_CREATEDIBPATTERNBRUSHPT: the DIB's own colours; EMR_CREATEMONOBRUSH:
// a 1-bit DIB whose bits are painted in the DC's text (0) and background
// (1) colours.
bool DibBrushRecord(MetafilePlayer& player, const RecordView& record, bool mono) {
  emf::DibBrushRecord r;
  RecordDib dib;
  if (!record.Read(0, r)) return false;
  if (!(mono ? ReadMonoBrushDib(record, r, dib)
             : ReadDib(record, r.offBmi, r.cbBmi, r.offBits, r.cbBits, r.usage, dib)))
    return false;
  if (mono && dib.format.bitCount != 1) return false;
  DibRefusal refusal;
  std::unique_ptr<Bitmap> bitmap =
      DibToBitmap(dib.format, dib.format.height, dib.bits.data(), dib.bits.size(), mono, refusal);
  if (!bitmap) return false;
  return player.Store(r.ihBrush, MakePatternBrush(*bitmap, nullptr));
}

Palette* PaletteAt(const MetafilePlayer& player, uint32_t index) {
  return Lookup<Palette>(player.Object(index), ObjectKind::Palette);
}

bool PaletteRecord(MetafilePlayer& player, const RecordView& record) {
  switch (record.Type()) {
    case EMR_CREATEPALETTE: {
      emf::CreatePaletteRecord r;
      auto palette = std::make_unique<Palette>();
      if (!record.Read(0, r) || r.version != 0x300 || !record.ReadArray(sizeof r, r.numEntries, palette->entries))
        return false;
      return player.Store(r.ihPal, StoreNew<HPALETTE>(std::move(palette)));
    }
    case EMR_SELECTPALETTE: {
      emf::ValueRecord r;
      return record.Read(0, r) &&
             (r.value == (ENHMETA_STOCK_OBJECT | DEFAULT_PALETTE) || PaletteAt(player, r.value) != nullptr);
    }
    case EMR_SETPALETTEENTRIES: {
      emf::SetPaletteEntriesRecord r;
      std::vector<uint32_t> entries;
      if (!record.Read(0, r) || !record.ReadArray(sizeof r, r.numEntries, entries)) return false;
      Palette* palette = PaletteAt(player, r.ihPal);
      if (!palette || r.start > palette->entries.size() || entries.size() > palette->entries.size() - r.start)
        return false;
      std::copy(entries.begin(), entries.end(), palette->entries.begin() + r.start);
      return true;
    }
    case EMR_RESIZEPALETTE: {
      emf::PairRecord r;
      if (!record.Read(0, r)) return false;
      Palette* palette = PaletteAt(player, static_cast<uint32_t>(r.first));
      if (!palette || static_cast<uint32_t>(r.second) > kMaxPaletteEntries) return false;
      palette->entries.resize(static_cast<uint32_t>(r.second), 0);
      return true;
    }
    default:  // EMR_REALIZEPALETTE: nothing to map on a true-colour surface
      return true;
  }
}

}  // namespace

bool PlayBitmapRecord(MetafilePlayer& player, const RecordView& record) {
  switch (record.Type()) {
    case EMR_BITBLT:
      return Blt(player, record, false);
    case EMR_STRETCHBLT:
      return Blt(player, record, true);
    case EMR_STRETCHDIBITS:
      return StretchDibRecord(player, record);
    case EMR_SETDIBITSTODEVICE:
      return SetDibRecord(player, record);
    case EMR_ALPHABLEND:
      return AlphaBlendRecord(player, record);
    case EMR_MASKBLT:
      return MaskBltRecord(player, record);
    case EMR_CREATEDIBPATTERNBRUSHPT:
      return DibBrushRecord(player, record, false);
    case EMR_CREATEMONOBRUSH:
      return DibBrushRecord(player, record, true);
    default:
      return PaletteRecord(player, record);
  }
}

}  // namespace gdi
