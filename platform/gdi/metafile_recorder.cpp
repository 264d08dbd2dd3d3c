// The records of a metafile DC's calls, its object table and where its
// drawing reaches; at the end, the whole metafile.
#include "gdi/metafile_recorder.h"

#include <math.h>
#include <string.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "gdi/bit_block_transfer.h"
#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/coordinate_transform.h"
#include "gdi/dib_reader.h"
#include "gdi/emf_records.h"
#include "gdi/figure_drawing.h"
#include "gdi/font.h"
#include "gdi/path_building.h"
#include "gdi/pen.h"
#include "gdi/rop3.h"
#include "gdi/stock_objects.h"

namespace gdi {
namespace {

// The largest object table a header can count (nHandles is 16 bits and
// counts the reserved entry 0 too).
constexpr uint32_t kMaxObjects = 65534;
// No call takes more points than fit 31 bits of bytes (as the drawing
// calls themselves refuse).
constexpr long long kMaxPoints = 0x0FFFFFFF;
// The description, if there is one, starts right at this offset. Finish uses the same constant for
// the header's nSize, for offDescription and for the total size, so the three agree.
constexpr size_t kHeaderBytes = sizeof(ENHMETAHEADER);

// ---- Writing records ---------------------------------------------------------

template <typename T>
void Put(std::vector<uint8_t>& bytes, const T& value) {
  // Appends the value's bytes as they lie in memory, so the record structs must have exactly the
  // layout of the file format and hold no pointers. Nothing is aligned here; EndRecord does the
  // padding.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

// The size is 0 only until EndRecord writes the real one, which is known once the variable part
// has been appended.
EMR Emr(DWORD type) { return {type, 0}; }

// Ends the record that starts at `start`: pads it to 4 bytes and writes its
// size.
void EndRecord(PendingRecords& out, size_t start) {
  while ((out.bytes.size() - start) % 4 != 0) out.bytes.push_back(0);
  // The size counts from the record's own start and includes the padding. A comment record of 5
  // data bytes has 8 + 4 + 5 = 17 bytes and is padded to 20. `start` is an offset rather than a
  // pointer because the vector may move while it grows.
  const uint32_t size = static_cast<uint32_t>(out.bytes.size() - start);
  memcpy(&out.bytes[start + offsetof(EMR, nSize)], &size, sizeof size);
  // Commit ignores a PendingRecords whose count is 0, so bytes appended without a matching
  // EndRecord would be dropped.
  ++out.count;
}

// A record of a fixed layout.
template <typename Record>
void AddRecord(PendingRecords& out, const Record& record) {
  // The start is wherever the bytes end now, not 0: one call may put several records into the same
  // PendingRecords, such as a creation followed by a selection.
  const size_t start = out.bytes.size();
  Put(out.bytes, record);
  EndRecord(out, start);
}

// The range of a SHORT, which is what each coordinate of a 16-bit poly record holds.
bool FitsShort(LONG v) { return v >= -32768 && v <= 32767; }

// A record has one type for its whole point array, so a single coordinate outside the range, such
// as 40000, keeps every point in 32 bits.
bool AllFitShort(const POINT* points, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!FitsShort(points[i].x) || !FitsShort(points[i].y)) return false;
  return true;
}

// Takes 4 bytes a point as shorts and 8 otherwise. `asShorts` must be the answer of AllFitShort
// for the same points, since the casts would cut off larger values, and the record's type must
// have been chosen by the same flag.
void PutPoints(std::vector<uint8_t>& bytes, const POINT* points, size_t count, bool asShorts) {
  for (size_t i = 0; i < count; ++i) {
    if (asShorts) {
      Put(bytes, POINTS{static_cast<SHORT>(points[i].x), static_cast<SHORT>(points[i].y)});
    } else {
      Put(bytes, points[i]);
    }
  }
}

// The 16-bit form of a 32-bit poly record type.
DWORD ShortForm(DWORD type) {
  // A type without a case comes back unchanged, while the callers pick the width of the points by
  // AllFitShort alone. A new poly type therefore needs its pair here before Poly or
  // PolyPolyRecords may be given it.
  switch (type) {
    case EMR_POLYBEZIER:
      return EMR_POLYBEZIER16;
    case EMR_POLYGON:
      return EMR_POLYGON16;
    case EMR_POLYLINE:
      return EMR_POLYLINE16;
    case EMR_POLYBEZIERTO:
      return EMR_POLYBEZIERTO16;
    case EMR_POLYLINETO:
      return EMR_POLYLINETO16;
    case EMR_POLYPOLYLINE:
      return EMR_POLYPOLYLINE16;
    case EMR_POLYPOLYGON:
      return EMR_POLYPOLYGON16;
    default:
      return type;
  }
}

// Inclusive bounds of logical points, and of one more point when given.
RECTL LogicalBounds(const POINT* points, size_t count, const POINT* also) {
  // Without `also` the first point is read unconditionally, so `count` must then be at least 1;
  // the callers return before this on an empty array. Points (10, 5) and (3, 8) give {3, 5, 10,
  // 8}.
  RECTL r =
      also ? RECTL{also->x, also->y, also->x, also->y} : RECTL{points[0].x, points[0].y, points[0].x, points[0].y};
  for (size_t i = 0; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}

// ---- Where drawing reaches -----------------------------------------------------

LONG Rounded(double v) {
  // Halves go up, for negative values too: 2.5 gives 3 and -2.5 gives -2. The limits are tested
  // before the cast because converting a double outside the range of LONG is undefined.
  v = floor(v + 0.5);
  if (!(v >= INT32_MIN)) return INT32_MIN;  // also for NaN
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<LONG>(v);
}

// The box of points in device space.
class DeviceExtent {
 public:
  // The transform is taken once, here. Later changes to the DC's mapping do not affect an extent
  // that already exists, and points in device space bypass the transform through AddDevice.
  explicit DeviceExtent(const DeviceContext& dc) : m_toDevice(LogicalToDevice(dc.state)) {}

  void AddLogical(double x, double y) {
    double dx, dy;
    m_toDevice.Apply(x, y, dx, dy);
    AddDevice(dx, dy);
  }
  void AddDevice(double x, double y) {
    // The first point sets all four edges. Without this case the initial zero box would join in
    // and pull every extent to the device origin.
    if (!m_any) {
      m_box = {Rounded(x), Rounded(y), Rounded(x), Rounded(y)};
      m_any = true;
      return;
    }
    m_box.left = std::min(m_box.left, Rounded(x));
    m_box.top = std::min(m_box.top, Rounded(y));
    m_box.right = std::max(m_box.right, Rounded(x));
    m_box.bottom = std::max(m_box.bottom, Rounded(y));
  }
  // Tells an extent without points from one whose only point is (0, 0); Box looks the same for
  // both.
  bool Any() const { return m_any; }
  const RECT& Box() const { return m_box; }

 private:
  Affine m_toDevice;
  bool m_any = false;
  RECT m_box = {0, 0, 0, 0};
};

// Half the selected pen's device width, rounded up; 0 for a cosmetic or a
// null pen.
LONG PenReach(const DeviceContext& dc) {
  // Both kinds of pen are held by the class Pen but looked up under separate kinds, so the second
  // lookup is needed for pens made with ExtCreatePen. A device width of 3 gives a reach of 2, one
  // of 4 also 2.
  const Pen* pen = Lookup<Pen>(dc.state.pen, ObjectKind::Pen);
  if (!pen) pen = Lookup<Pen>(dc.state.pen, ObjectKind::ExtPen);
  if (!pen || pen->IsNull()) return 0;
  const double width = DevicePenWidth(dc);
  return width > 0 ? static_cast<LONG>(ceil(width / 2)) : 0;
}

// The sum is made in 64 bits and clamped, so an edge already at INT32_MAX stays there instead of
// wrapping to the other side of the device.
LONG Widened(LONG v, LONG by) {
  int64_t w = static_cast<int64_t>(v) + by;
  return static_cast<LONG>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

// Marks what a drawing reaches: the box, with a stroke half the pen's width
// further. Drawing inside an open path reaches nothing yet.
void Reach(PendingRecords& out, const DeviceContext& dc, RECT box, bool stroked) {
  // The empty test comes before the widening, or a wide pen would turn an empty box into one that
  // covers pixels. A box of a single pixel has left equal to right and passes. For a path the
  // extent is marked later, by UsePath.
  if (PathIsOpen(dc) || box.right < box.left || box.bottom < box.top) return;
  if (stroked) {
    const LONG by = PenReach(dc);
    box = {Widened(box.left, -by), Widened(box.top, -by), Widened(box.right, by), Widened(box.bottom, by)};
  }
  // The box is replaced, not merged, so one PendingRecords carries the reach of one drawing. Code
  // that draws twice in one call has to join the boxes before it calls this.
  out.draws = true;
  out.reach = box;
}

// The device pixels of a shape's logical box: in GM_COMPATIBLE the mapped
// box without its right and bottom edges, as the shape is laid out; in
// GM_ADVANCED the box of its four mapped corners.
RECT ShapeBox(const DeviceContext& dc, int left, int top, int right, int bottom) {
  // DeviceExtent orders the corners, so a box given backwards or mapped with a flipped axis works
  // too. With MM_TEXT the box 0, 0, 10, 10 gives {0, 0, 9, 9}. A box of no width gives a right
  // edge one less than its left, which Reach then drops.
  DeviceExtent e(dc);
  e.AddLogical(left, top);
  e.AddLogical(right, bottom);
  if (dc.state.graphicsMode != GM_ADVANCED) {
    RECT r = e.Box();
    return {r.left, r.top, Widened(r.right, -1), Widened(r.bottom, -1)};
  }
  // With a rotation or a shear the two corners already added need not hold the extremes, so the
  // other two are added as well. Here no pixel is taken off the right and bottom.
  e.AddLogical(right, top);
  e.AddLogical(left, bottom);
  return e.Box();
}

// The box a shape's record stores, right and bottom included, as records
// are played in GM_ADVANCED. In GM_ADVANCED the box as given. In
// GM_COMPATIBLE the call leaves out the device pixels of the box's right
// and bottom edges: the box is ordered and the edge that reaches the
// device's right (bottom) comes in to the last pixel drawn, in whole
// logical units, nearest first. Without scaling (MM_TEXT) that is the
// ordered box with right and bottom one less.
RECTL StoredBox(const DeviceContext& dc, int left, int top, int right, int bottom) {
  // Callers pass the call's own coordinates and store the result in the record only. Where the
  // shape reaches on the device is worked out separately, by ShapeBox, from the same coordinates.
  if (dc.state.graphicsMode == GM_ADVANCED) return {left, top, right, bottom};
  RECTL box = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  const Affine a = LogicalToDevice(dc.state);  // GM_COMPATIBLE: no rotation or shear
  auto pullIn = [](double scale, double offset, LONG& low, LONG& high) {
    // A zero scale maps the whole axis to one place and could not be divided by below, so the edge
    // stays as it is.
    if (scale == 0) return;
    // With a negative scale the low logical edge is the one that lands furthest right or down, so
    // that one is pulled in. For scale -1, offset 0 and the box 0 to 10, the low edge maps to 0,
    // its last pixel is -1, and it becomes 1.
    LONG& edge = scale > 0 ? high : low;  // the one that maps to the far device side
    // Maps the edge, steps back one device pixel and maps that back to logical units. At scale 1
    // the edge 10 becomes 9. At scale 0.5 it maps to 5, the last pixel is 4, and the edge becomes
    // 8.
    const double lastPixel = floor(edge * scale + offset + 0.5) - 1;
    edge = Rounded((lastPixel - offset) / scale);
  };
  // Each axis needs only its own scale and offset, because the transform has no cross terms in
  // this mode.
  pullIn(a.m11, a.dx, box.left, box.right);
  pullIn(a.m22, a.dy, box.top, box.bottom);
  return box;
}

// ---- Objects ---------------------------------------------------------------------

// The GetStockObject index of a stock object, or -1.
int StockIndexOf(HGDIOBJ object) {
  // Finds the object by comparing handles over the whole range of GetStockObject indices.
  // AddSelection asks only for objects that already say they are stock, and gives up on -1.
  for (int i = 0; i <= DC_PEN; ++i)
    if (StockObject(i) == object) return i;
  return -1;
}

// A DIB of `width` x `height` pixels after a record's fixed part: the
// BITMAPINFO (for a 1-bit one with `monoColors`, by default black and
// white) and the bits, rows bottom-up padded to 4 bytes. `value(x, y)`
// gives 0 or 1 for a 1-bit DIB, else 0x00RRGGBB. Sets the offsets and
// sizes as the record counts them.
constexpr RGBQUAD kBlackAndWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
// The record's fixed part must already be in `bytes`, as the offsets count from `recordStart` to
// wherever the bytes end now. They are only handed back: the caller writes them into the record
// afterwards. A 10 x 2 one-bit DIB has rows of 4 bytes, 8 bytes of bits and a cbBmi of 48; at 32
// bits the same size has rows of 40 bytes and a cbBmi of 40.
template <typename Value>
void PutDib(std::vector<uint8_t>& bytes, size_t recordStart, int width, int height, bool mono, Value value,
            DWORD& offBmi, DWORD& cbBmi, DWORD& offBits, DWORD& cbBits, const RGBQUAD* monoColors = kBlackAndWhite) {
  // Sizes are checked before anything is appended, with the product made in 64 bits so that it
  // cannot wrap before the comparison. A refused size is reported as std::bad_alloc, the same way
  // as running out of memory.
  const int rowBytes = RowBytes(width, mono ? 1 : 32, 4);
  if (width <= 0 || height <= 0 || rowBytes <= 0 || static_cast<uint64_t>(rowBytes) * height > kMaxSurfaceBytes)
    throw std::bad_alloc();
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(mono ? 1 : 32);
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(rowBytes) * static_cast<DWORD>(height);
  offBmi = static_cast<DWORD>(bytes.size() - recordStart);
  Put(bytes, header);
  if (mono) {
    Put(bytes, RGBQUAD{monoColors[0].rgbBlue, monoColors[0].rgbGreen, monoColors[0].rgbRed, 0});
    Put(bytes, RGBQUAD{monoColors[1].rgbBlue, monoColors[1].rgbGreen, monoColors[1].rgbRed, 0});
  }
  cbBmi = static_cast<DWORD>(bytes.size() - recordStart) - offBmi;
  offBits = static_cast<DWORD>(bytes.size() - recordStart);
  cbBits = header.biSizeImage;
  const size_t first = bytes.size();
  // The zero fill matters: the 1-bit loop only sets bits and does not clear any, and the padding
  // at the end of each row is not written at all.
  bytes.resize(first + header.biSizeImage, 0);
  for (int row = 0; row < height; ++row) {
    // Taken after the resize, since growing the vector may move its bytes. Nothing in the loop may
    // append to `bytes`.
    uint8_t* line = &bytes[first + static_cast<size_t>(row) * rowBytes];
    // A positive biHeight means the bottom row comes first. With a height of 3, the stored rows 0,
    // 1 and 2 are the picture's rows 2, 1 and 0.
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      if (mono) {
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in the second byte.
        if (value(x, y)) line[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      } else {
        // A word 0x00RRGGBB lies in little-endian memory as blue, green, red, 0, which is the
        // order of a 32-bit BI_RGB pixel.
        const uint32_t v = value(x, y);
        memcpy(line + static_cast<size_t>(x) * 4, &v, 4);
      }
    }
  }
}

// The creation record of a pen, brush or font under `index`. Refuses a
// pattern pen whose bitmap is gone.
void AddCreation(PendingRecords& out, const GdiObject& object, uint32_t index) {
  // Appends nothing for other kinds of object, so callers must pass only pens, brushes and fonts.
  // `start` is kept for the two cases that append a DIB and then write its offsets back into the
  // fixed part.
  const size_t start = out.bytes.size();
  switch (object.kind()) {
    case ObjectKind::Pen: {
      const Pen& p = static_cast<const Pen&>(object);
      // A LOGPEN holds its width as a POINT of which only x counts, hence the 0.
      AddRecord(out, emf::CreatePenRecord{Emr(EMR_CREATEPEN), index, LOGPEN{p.style, {p.width, 0}, p.color}});
      return;
    }
    case ObjectKind::ExtPen: {
      const Pen& p = static_cast<const Pen&>(object);
      emf::ExtCreatePenRecord r = {};
      r.emr = Emr(EMR_EXTCREATEPEN);
      r.ihPen = index;
      r.penStyle = p.style;
      r.width = static_cast<DWORD>(p.width);
      r.brushStyle = p.brush.lbStyle;
      r.color = p.brush.lbColor;
      // lbHatch holds a hatch style only for BS_HATCHED. For a pattern it is a bitmap handle,
      // which would mean nothing once the metafile is played elsewhere.
      r.hatch = p.brush.lbStyle == BS_HATCHED ? static_cast<DWORD>(p.brush.lbHatch) : 0;
      r.numEntries = static_cast<DWORD>(p.userStyle.size());
      const Bitmap* pattern = nullptr;
      if (p.brush.lbStyle == BS_PATTERN) {
        // The pattern goes into the record as a DIB: a brush of a packed
        // DIB (BS_DIBPATTERNPT) in RGB colours.
        pattern = Lookup<Bitmap>(reinterpret_cast<HBITMAP>(p.brush.lbHatch), ObjectKind::Bitmap);
        // Leaves before any byte is appended. The refusal code passes through AddToTable up to the
        // result, so that the caller can tell this failure from a call that simply records
        // nothing.
        if (!pattern) {
          out.refusal = ERROR_INVALID_HANDLE;
          return;
        }
        r.brushStyle = BS_DIBPATTERNPT;
        r.color = DIB_RGB_COLORS;
      }
      Put(out.bytes, r);
      // The dash lengths follow the fixed part directly and the DIB comes after them, so each
      // entry moves offBmi 4 bytes further.
      for (DWORD entry : p.userStyle) Put(out.bytes, entry);
      if (pattern) {
        DWORD offBmi, cbBmi, offBits, cbBits;
        PutDib(
            out.bytes, start, pattern->width, pattern->height, false,
            [pattern](int x, int y) {
              // A COLORREF has red in its lowest byte while the DIB word has blue there, so the
              // two are swapped: RGB(255, 0, 0) is 0x000000FF as a COLORREF and 0x00FF0000 here.
              const COLORREF c = pattern->ColorOf(pattern->GetValue(x, y));
              return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
            },
            offBmi, cbBmi, offBits, cbBits);
        // The fixed part was copied into the bytes before the DIB was laid out, so the fields are
        // filled in there; setting them in `r` now would have no effect.
        memcpy(&out.bytes[start + offsetof(emf::ExtCreatePenRecord, offBmi)], &offBmi, 4);
        memcpy(&out.bytes[start + offsetof(emf::ExtCreatePenRecord, cbBmi)], &cbBmi, 4);
        memcpy(&out.bytes[start + offsetof(emf::ExtCreatePenRecord, offBits)], &offBits, 4);
        memcpy(&out.bytes[start + offsetof(emf::ExtCreatePenRecord, cbBits)], &cbBits, 4);
      }
      EndRecord(out, start);
      return;
    }
    case ObjectKind::Brush: {
      const Brush& b = static_cast<const Brush&>(object);
      if (b.log.lbStyle != BS_PATTERN) {
        // As with pens, lbHatch is only a number worth storing when the brush is hatched.
        DWORD hatch = b.log.lbStyle == BS_HATCHED ? static_cast<DWORD>(b.log.lbHatch) : 0;
        AddRecord(out, emf::CreateBrushIndirectRecord{Emr(EMR_CREATEBRUSHINDIRECT), index,
                                                      emf::LogBrush32{b.log.lbStyle, b.log.lbColor, hatch}});
        return;
      }
      // A pattern brush keeps its pattern: 1 and 0 for a monochrome one
      // (painted in the background and text colours), else 0x00RRGGBB.
      emf::DibBrushRecord r = {};
      r.emr = Emr(b.patternMono ? EMR_CREATEMONOBRUSH : EMR_CREATEDIBPATTERNBRUSHPT);
      r.ihBrush = index;
      r.usage = DIB_RGB_COLORS;
      Put(out.bytes, r);
      DWORD offBmi, cbBmi, offBits, cbBits;
      // The brush's pattern is stored row by row from the top, patternWidth values to a row;
      // PutDib turns the rows bottom-up.
      PutDib(
          out.bytes, start, b.patternWidth, b.patternHeight, b.patternMono,
          [&b](int x, int y) { return b.pattern[static_cast<size_t>(y) * b.patternWidth + x]; }, offBmi, cbBmi, offBits,
          cbBits);
      memcpy(&out.bytes[start + offsetof(emf::DibBrushRecord, offBmi)], &offBmi, 4);
      memcpy(&out.bytes[start + offsetof(emf::DibBrushRecord, cbBmi)], &cbBmi, 4);
      memcpy(&out.bytes[start + offsetof(emf::DibBrushRecord, offBits)], &offBits, 4);
      memcpy(&out.bytes[start + offsetof(emf::DibBrushRecord, cbBits)], &cbBits, 4);
      EndRecord(out, start);
      return;
    }
    case ObjectKind::Font: {
      emf::ExtCreateFontRecord r = {};
      r.emr = Emr(EMR_EXTCREATEFONTINDIRECTW);
      r.ihFont = index;
      r.font = static_cast<const Font&>(object).log;
      r.designVectorSignature = emf::kDesignVectorSignature;
      AddRecord(out, r);
      return;
    }
    default:
      return;
  }
}

// ---- The recorders alive, for DeleteObject ---------------------------------------

struct Registry {
  // The mutex guards the list of recorders, and ForgetObject holds it while it calls Commit.
  // Commit must therefore not take it as well, since a std::mutex cannot be locked twice by one
  // thread.
  std::mutex mutex;
  std::vector<MetafileRecorder*> recorders;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every static destructor that may delete a DC
  return *r;
}

}  // namespace

// The registry keeps the plain address of the recorder, so a recorder has to stay where it was
// built until its destructor takes the address out again.
MetafileRecorder::MetafileRecorder(MetafileSetup setup) : m_setup(std::move(setup)) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.recorders.push_back(this);
}

// Waits for a ForgetObject under way, so that its loop does not meet a recorder that is half
// destroyed.
MetafileRecorder::~MetafileRecorder() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.recorders.erase(std::remove(r.recorders.begin(), r.recorders.end(), this), r.recorders.end());
}

// ---- State ---------------------------------------------------------------------------

PendingRecords MetafileRecorder::Bare(DWORD type) const {
  // Like the other const methods that return PendingRecords, this only builds the bytes. The
  // recorder's table, records and bounds stay as they are until the result is given to Commit.
  PendingRecords out;
  AddRecord(out, Emr(type));
  return out;
}

PendingRecords MetafileRecorder::Value(DWORD type, uint32_t value) const {
  PendingRecords out;
  AddRecord(out, emf::ValueRecord{Emr(type), value});
  return out;
}

PendingRecords MetafileRecorder::Pair(DWORD type, LONG first, LONG second) const {
  PendingRecords out;
  AddRecord(out, emf::PairRecord{Emr(type), first, second});
  return out;
}

// Stores the rectangle exactly as given; unlike the boxes of shapes it does not go through
// StoredBox.
PendingRecords MetafileRecorder::ClipRect(DWORD type, int left, int top, int right, int bottom) const {
  PendingRecords out;
  AddRecord(out, emf::RectRecord{Emr(type), RECTL{left, top, right, bottom}});
  return out;
}

PendingRecords MetafileRecorder::RestoreDC(const DeviceContext& dc, int savedDC) const {
  // A level given from the oldest save counts back from the newest instead.
  const long long depth = static_cast<long long>(dc.saved.size());
  // Must be asked before the DC is restored, while `saved` still has its full depth. With 3 saves,
  // level 1 becomes -3 and level 3 becomes -1. Level 4 gives 0 and is refused, as is a savedDC of
  // 0.
  const long long relative = savedDC > 0 ? savedDC - depth - 1 : savedDC;
  if (relative >= 0 || relative < -depth) return {};  // RestoreDC refuses it
  return Value(EMR_RESTOREDC, static_cast<uint32_t>(static_cast<int32_t>(relative)));
}

// `origin` is the origin before the move, and the record holds the resulting absolute origin, so
// `type` has to be a record that sets one. Moving (5, 5) by (10, -3) stores (15, 2). The sums are
// unsigned because overflow of signed values is undefined.
PendingRecords MetafileRecorder::OffsetOrigin(DWORD type, const POINT& origin, int x, int y) const {
  // As the offset moves the origin: in whole 32-bit steps.
  return Pair(type, static_cast<LONG>(static_cast<uint32_t>(origin.x) + static_cast<uint32_t>(x)),
              static_cast<LONG>(static_cast<uint32_t>(origin.y) + static_cast<uint32_t>(y)));
}

PendingRecords MetafileRecorder::ScaleExtent(DWORD type, int xNum, int xDenom, int yNum, int yDenom) const {
  PendingRecords out;
  AddRecord(out, emf::ScaleExtentRecord{Emr(type), xNum, xDenom, yNum, yDenom});
  return out;
}

PendingRecords MetafileRecorder::MiterLimit(FLOAT limit) const {
  PendingRecords out;
  AddRecord(out, emf::MiterLimitRecord{Emr(EMR_SETMITERLIMIT), limit});
  return out;
}

// Without a transform the result is empty, which Commit ignores.
PendingRecords MetafileRecorder::SetWorldTransform(const XFORM* xform) const {
  PendingRecords out;
  if (xform) AddRecord(out, emf::SetWorldTransformRecord{Emr(EMR_SETWORLDTRANSFORM), *xform});
  return out;
}

PendingRecords MetafileRecorder::ModifyWorldTransform(const XFORM* xform, DWORD mode) const {
  PendingRecords out;
  // MWT_IDENTITY takes no transform; the record then holds the identity.
  const XFORM identity = {1, 0, 0, 1, 0, 0};
  // The other modes need a transform, so a null one gives an empty result and nothing is recorded.
  if (!xform && mode != MWT_IDENTITY) return out;
  AddRecord(out, emf::ModifyWorldTransformRecord{Emr(EMR_MODIFYWORLDTRANSFORM), xform ? *xform : identity, mode});
  return out;
}

// ---- Objects and clipping ------------------------------------------------------------

uint32_t MetafileRecorder::IndexOf(HGDIOBJ object) const {
  // Slot i of the table is handle index i + 1, because index 0 is reserved for the metafile
  // itself. That also leaves 0 free to mean "not in the table". `object` must not be null: freed
  // slots hold null and would match.
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i] == object) return static_cast<uint32_t>(i + 1);
  return 0;
}

uint32_t MetafileRecorder::FreeIndex() const {
  // The lowest slot freed by ForgetObject is used again before the table grows. With no free slot
  // the next index is one past the end, and 0 once all 65534 are taken. Nothing is reserved here;
  // Commit fills the slot.
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (!m_objects[i]) return static_cast<uint32_t>(i + 1);
  return m_objects.size() < kMaxObjects ? static_cast<uint32_t>(m_objects.size() + 1) : 0;
}

bool MetafileRecorder::AddSelection(PendingRecords& out, HGDIOBJ object) const {
  // False with no refusal set means the object is gone or of a kind a metafile does not select
  // this way, such as a bitmap. False with a refusal set means the object could not be put into
  // the table.
  const GdiObject* o = LookupObject(object);
  if (!o) return false;
  switch (o->kind()) {
    case ObjectKind::Pen:
    case ObjectKind::ExtPen:
    case ObjectKind::Brush:
    case ObjectKind::Font:
      break;
    default:
      return false;
  }
  if (o->IsStock()) {
    const int stock = StockIndexOf(object);
    if (stock < 0) return false;
    // A stock object needs neither a table slot nor a creation record. The flag is the top bit, so
    // BLACK_PEN, index 7, is stored as 0x80000007.
    AddRecord(out, emf::ValueRecord{Emr(EMR_SELECTOBJECT), ENHMETA_STOCK_OBJECT | static_cast<uint32_t>(stock)});
    return true;
  }
  // This may append the creation record, which has to come before the selection: the player must
  // have made the object under the index before a record names it.
  const uint32_t index = AddToTable(out, object);
  if (!index) return false;
  AddRecord(out, emf::ValueRecord{Emr(EMR_SELECTOBJECT), index});
  return true;
}

uint32_t MetafileRecorder::AddToTable(PendingRecords& out, HGDIOBJ object) const {
  const GdiObject* o = LookupObject(object);
  if (!o) return 0;
  uint32_t index = IndexOf(object);
  if (index) return index;
  // The table itself does not change until Commit, so a second new object would be given the same
  // free index as the first, and PendingRecords has room for only one added object.
  if (out.addedObject) return 0;  // one new object a call
  index = FreeIndex();
  // A full table is an error of the call and sets the refusal, unlike an object that cannot be
  // found, which just gives 0.
  if (!index) {
    out.refusal = ERROR_NOT_ENOUGH_MEMORY;
    return 0;
  }
  AddCreation(out, *o, index);
  if (out.refusal != ERROR_SUCCESS) return 0;
  // Commit enters the object into the table together with its creation record. If the caller drops
  // the result instead, the index stays free and nothing refers to it.
  out.addedObject = object;
  out.addedIndex = index;
  return index;
}

PendingRecords MetafileRecorder::SelectObject(HGDIOBJ object) const {
  PendingRecords out;
  // An object that cannot be selected into a metafile gives an empty result. When the refusal is
  // set, the result is returned so that the caller sees the code.
  if (!AddSelection(out, object) && out.refusal == ERROR_SUCCESS) return {};
  return out;
}

PendingRecords MetafileRecorder::SelectClipRegion(HRGN region, int mode) const {
  PendingRecords out;
  const size_t start = out.bytes.size();
  DWORD dataSize = 0;
  // A null region is still recorded, as a record with no region data. For a real one the first
  // GetRegionData call only asks for the size, which the fixed part must state before the data
  // follows.
  if (region) {
    dataSize = GetRegionData(region, 0, nullptr);
    if (dataSize == 0) return {};  // not a region: the call refuses it
  }
  Put(out.bytes, emf::ExtSelectClipRgnRecord{Emr(EMR_EXTSELECTCLIPRGN), dataSize, static_cast<DWORD>(mode)});
  if (region) {
    const size_t at = out.bytes.size();
    out.bytes.resize(at + dataSize);
    // The address is taken after the resize, which may have moved the bytes. If the second call
    // does not deliver the size announced, the whole record is given up rather than stored with
    // wrong data.
    if (GetRegionData(region, dataSize, reinterpret_cast<LPRGNDATA>(&out.bytes[at])) != dataSize) return {};
  }
  EndRecord(out, start);
  return out;
}

void MetafileRecorder::ForgetObject(HGDIOBJ object) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Deleting an object concerns each live recorder that has it in its table; the index can differ
  // from one to the next.
  for (MetafileRecorder* recorder : r.recorders) {
    const uint32_t index = recorder->IndexOf(object);
    if (!index) continue;
    // Frees the slot for a later object. The deletion record goes in at once, so it stands before
    // any creation record that uses the index again.
    recorder->m_objects[index - 1] = nullptr;
    try {
      PendingRecords out;
      AddRecord(out, emf::ValueRecord{Emr(EMR_DELETEOBJECT), index});
      recorder->Commit(std::move(out));
    } catch (const std::bad_alloc&) {
      // The slot is already cleared but the metafile lacks the deletion record, so a later reuse
      // of the index would not play correctly. Spoiling the recorder makes Finish fail instead of
      // handing out such a file.
      recorder->m_spoiled = true;
    }
  }
}

// ---- Drawing ---------------------------------------------------------------------------

PendingRecords MetafileRecorder::LineTo(const DeviceContext& dc, int x, int y) const {
  PendingRecords out;
  AddRecord(out, emf::PairRecord{Emr(EMR_LINETO), x, y});
  DeviceExtent e(dc);
  // The line starts at the current position, so this must run before the call moves it. The record
  // stores only the end point, as the player keeps a current position of its own.
  e.AddLogical(dc.state.currentPos.x, dc.state.currentPos.y);
  e.AddLogical(x, y);
  Reach(out, dc, e.Box(), true);
  return out;
}

PendingRecords MetafileRecorder::Poly(const DeviceContext& dc, DWORD type, const POINT* points, long long count) const {
  PendingRecords out;
  // Null or empty input gives an empty result. At the limit, 0x0FFFFFFF points of 8 bytes are
  // 0x7FFFFFF8 bytes, which together with the fixed part still fit the record's 32-bit size.
  if (!points || count < 1 || count > kMaxPoints) return out;
  const size_t n = static_cast<size_t>(count);
  // These two types begin at the current position. It counts in the record's bounds and in the
  // reach but is not among the stored points.
  const bool fromCurrent = type == EMR_POLYLINETO || type == EMR_POLYBEZIERTO;
  const bool asShorts = AllFitShort(points, n);
  out.bytes.reserve(sizeof(emf::PolyRecord) + n * (asShorts ? sizeof(POINTS) : sizeof(POINT)) + 4);
  const size_t start = out.bytes.size();
  Put(out.bytes,
      emf::PolyRecord{Emr(asShorts ? ShortForm(type) : type),
                      LogicalBounds(points, n, fromCurrent ? &dc.state.currentPos : nullptr), static_cast<DWORD>(n)});
  PutPoints(out.bytes, points, n, asShorts);
  EndRecord(out, start);
  DeviceExtent e(dc);
  if (fromCurrent) e.AddLogical(dc.state.currentPos.x, dc.state.currentPos.y);
  // For Bézier types the control points are added like the others. A curve stays within the box of
  // its control points, so the extent can be larger than the curve but does not cut it off.
  for (size_t i = 0; i < n; ++i) e.AddLogical(points[i].x, points[i].y);
  Reach(out, dc, e.Box(), true);
  return out;
}

namespace {

// One body serves both widths of count. Each count is widened to 64 bits first, so an INT of -1 is
// refused as negative and a DWORD of 0xFFFFFFFF as too large.
template <typename Count>
PendingRecords PolyPolyRecords(const DeviceContext& dc, DWORD type, const POINT* points, const Count* counts,
                               long long groups) {
  PendingRecords out;
  if (!points || !counts || groups < 1 || groups > kMaxPoints) return out;
  long long total = 0;
  for (long long i = 0; i < groups; ++i) {
    const long long c = static_cast<long long>(counts[i]);
    // The total is compared after every addition, so it cannot run far past the limit however many
    // groups there are. Single groups of 0 points are let through.
    if (c < 0 || c > kMaxPoints || (total += c) > kMaxPoints) return out;
  }
  // When all groups are empty there is no first point for LogicalBounds to start from.
  if (total < 1) return out;
  const size_t n = static_cast<size_t>(total);
  const bool asShorts = AllFitShort(points, n);
  const size_t start = out.bytes.size();
  Put(out.bytes, emf::PolyPolyRecord{Emr(asShorts ? ShortForm(type) : type), LogicalBounds(points, n, nullptr),
                                     static_cast<DWORD>(groups), static_cast<DWORD>(n)});
  // The counts stand between the fixed part and the points, always as 32-bit values even when the
  // points are shorts.
  for (long long i = 0; i < groups; ++i) Put(out.bytes, static_cast<DWORD>(counts[i]));
  PutPoints(out.bytes, points, n, asShorts);
  EndRecord(out, start);
  DeviceExtent e(dc);
  for (size_t i = 0; i < n; ++i) e.AddLogical(points[i].x, points[i].y);
  Reach(out, dc, e.Box(), true);
  return out;
}

}  // namespace

// The two overloads exist because PolyPolyline takes its counts as DWORD and PolyPolygon as INT.
PendingRecords MetafileRecorder::PolyPoly(const DeviceContext& dc, DWORD type, const POINT* points, const DWORD* counts,
                                          long long groups) const {
  return PolyPolyRecords(dc, type, points, counts, groups);
}

PendingRecords MetafileRecorder::PolyPoly(const DeviceContext& dc, DWORD type, const POINT* points, const INT* counts,
                                          long long groups) const {
  return PolyPolyRecords(dc, type, points, counts, groups);
}

PendingRecords MetafileRecorder::Box(const DeviceContext& dc, DWORD type, int left, int top, int right,
                                     int bottom) const {
  PendingRecords out;
  // The stored box and the reach come from the same arguments in different units: logical for the
  // player, device pixels for the metafile's bounds. With MM_TEXT, 0, 0, 10, 10 stores {0, 0, 9,
  // 9} and reaches the same pixels, widened by the pen.
  AddRecord(out, emf::RectRecord{Emr(type), StoredBox(dc, left, top, right, bottom)});
  Reach(out, dc, ShapeBox(dc, left, top, right, bottom), true);
  return out;
}

PendingRecords MetafileRecorder::RoundRect(const DeviceContext& dc, int left, int top, int right, int bottom, int width,
                                           int height) const {
  PendingRecords out;
  // Only the box is adjusted for the left-out edges; the corner ellipse's width and height are
  // stored as given.
  AddRecord(out,
            emf::RoundRectRecord{Emr(EMR_ROUNDRECT), StoredBox(dc, left, top, right, bottom), SIZEL{width, height}});
  Reach(out, dc, ShapeBox(dc, left, top, right, bottom), true);
  return out;
}

PendingRecords MetafileRecorder::Arc(const DeviceContext& dc, DWORD type, int left, int top, int right, int bottom,
                                     int xStart, int yStart, int xEnd, int yEnd) const {
  PendingRecords out;
  AddRecord(out, emf::ArcRecord{Emr(type), StoredBox(dc, left, top, right, bottom), POINTL{xStart, yStart},
                                POINTL{xEnd, yEnd}});
  // The reach is the box of the whole ellipse, whichever part of it the two radial points select.
  RECT box = ShapeBox(dc, left, top, right, bottom);
  if (type == EMR_ARCTO) {
    // The line from the current position to the arc's start is drawn too.
    DeviceExtent e(dc);
    // The box is in device pixels already and must not be mapped again, while the current position
    // is logical.
    e.AddDevice(box.left, box.top);
    e.AddDevice(box.right, box.bottom);
    e.AddLogical(dc.state.currentPos.x, dc.state.currentPos.y);
    box = e.Box();
  }
  Reach(out, dc, box, true);
  return out;
}

PendingRecords MetafileRecorder::Pixel(const DeviceContext& dc, int x, int y, COLORREF color) const {
  PendingRecords out;
  AddRecord(out, emf::SetPixelVRecord{Emr(EMR_SETPIXELV), POINTL{x, y}, color});
  DeviceExtent e(dc);
  e.AddLogical(x, y);
  // A pixel is not stroked, so the selected pen's width does not widen the box.
  Reach(out, dc, e.Box(), false);
  return out;
}

namespace {

// The logical bounds of the rectangle from (x, y), width by height (either
// may be negative), right and bottom included; marks the device pixels it
// covers as reached.
RECTL BltArea(PendingRecords& out, const DeviceContext& dc, int x, int y, int width, int height) {
  // The far edges are summed in 64 bits, since x + width can leave the range of int. From x = 10
  // with a width of -4 the rectangle runs from 6 to 10, and its inclusive bounds are 6 to 9.
  const int64_t x2 = static_cast<int64_t>(x) + width, y2 = static_cast<int64_t>(y) + height;
  const int64_t left = std::min<int64_t>(x, x2), right = std::max<int64_t>(x, x2);
  const int64_t top = std::min<int64_t>(y, y2), bottom = std::max<int64_t>(y, y2);
  auto fit = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  const RECTL bounds = {fit(left), fit(top), fit(right - 1), fit(bottom - 1)};
  // Nothing is drawn, so nothing is marked. On an axis whose extent is 0 the bounds returned have
  // their far edge one less than the near one, the form of an empty rectangle.
  if (width == 0 || height == 0) return bounds;
  DeviceExtent e(dc);
  e.AddLogical(static_cast<double>(left), static_cast<double>(top));
  e.AddLogical(static_cast<double>(right), static_cast<double>(top));
  e.AddLogical(static_cast<double>(right), static_cast<double>(bottom));
  e.AddLogical(static_cast<double>(left), static_cast<double>(bottom));
  RECT box = e.Box();
  // The far edges are exclusive, so the last pixel is one before them. The four corners were
  // mapped because under a rotation any of them may be the outermost.
  Reach(out, dc, {box.left, box.top, Widened(box.right, -1), Widened(box.bottom, -1)}, false);
  return bounds;
}

// EMR_BITBLT of the brush alone over the logical rectangle from (x, y),
// width by height (either may be negative).
void AddPatternBlt(PendingRecords& out, const DeviceContext& dc, int x, int y, int width, int height, DWORD rop) {
  // The offsets and sizes of the source DIB stay 0, which tells a player that the record has no
  // source bitmap.
  emf::BitBltRecord r = {};
  r.emr = Emr(EMR_BITBLT);
  r.bounds = BltArea(out, dc, x, y, width, height);
  r.xDest = x;
  r.yDest = y;
  r.cxDest = width;
  r.cyDest = height;
  r.rop = rop;
  r.xformSrc = {1, 0, 0, 1, 0, 0};
  AddRecord(out, r);
}

}  // namespace

// The format has no record of its own for PatBlt; it is stored as EMR_BITBLT without a source.
PendingRecords MetafileRecorder::PatBlt(const DeviceContext& dc, int x, int y, int width, int height, DWORD rop) const {
  PendingRecords out;
  AddPatternBlt(out, dc, x, y, width, height, rop);
  return out;
}

PendingRecords MetafileRecorder::FillRect(const DeviceContext& dc, const RECT* rect, HBRUSH brush) const {
  PendingRecords out;
  if (!rect || !Lookup<Brush>(brush, ObjectKind::Brush)) return out;
  // Subtracted in 64 bits: a rectangle from -1 to INT32_MAX is 2^31 wide, which no longer fits the
  // record's 32-bit extent, so such a rectangle is not recorded.
  const int64_t width = static_cast<int64_t>(rect->right) - rect->left;
  const int64_t height = static_cast<int64_t>(rect->bottom) - rect->top;
  if (width > INT32_MAX || width < INT32_MIN || height > INT32_MAX || height < INT32_MIN) return out;
  // The brush stands in for the DC's for the one blt.
  if (!AddSelection(out, brush)) return out.refusal != ERROR_SUCCESS ? out : PendingRecords{};
  AddPatternBlt(out, dc, rect->left, rect->top, static_cast<int>(width), static_cast<int>(height), PATCOPY);
  // Selects the DC's own brush again, or the records after this one would play with the fill's
  // brush. Should this step fail, the fill is dropped with it, so the result holds the whole
  // sequence or none of it.
  if (!AddSelection(out, dc.state.brush)) return out.refusal != ERROR_SUCCESS ? out : PendingRecords{};
  return out;
}

PendingRecords MetafileRecorder::UsePath(const DeviceContext& dc, DWORD type) const {
  PendingRecords out;
  const PathData& path = dc.state.path;
  // The path must still be in the DC, so this has to run before the call that paints the path and
  // discards it.
  if (path.state != PathData::State::Closed) return out;  // the call refuses it
  // The path is kept in device pixels; the record's bounds are logical.
  DeviceExtent device(dc);
  for (const POINT& p : path.points) device.AddDevice(p.x, p.y);
  // The empty form of bounds, right and bottom one less than left and top. It stays when the path
  // has no points or the transform cannot be inverted.
  RECTL bounds = {0, 0, -1, -1};
  Affine toLogical;
  if (device.Any() && LogicalToDevice(dc.state).Invert(toLogical)) {
    const RECT& b = device.Box();
    double xs[4], ys[4];
    // The device box is mapped back corner by corner and its extremes taken, since under a
    // rotation its sides do not stay parallel to the logical axes.
    toLogical.Apply(b.left, b.top, xs[0], ys[0]);
    toLogical.Apply(b.right, b.top, xs[1], ys[1]);
    toLogical.Apply(b.right, b.bottom, xs[2], ys[2]);
    toLogical.Apply(b.left, b.bottom, xs[3], ys[3]);
    bounds = {Rounded(*std::min_element(xs, xs + 4)), Rounded(*std::min_element(ys, ys + 4)),
              Rounded(*std::max_element(xs, xs + 4)), Rounded(*std::max_element(ys, ys + 4))};
  }
  AddRecord(out, emf::RectRecord{Emr(type), bounds});
  // Filling alone does not use the pen; the other path records stroke, so their reach is widened
  // by it.
  if (device.Any()) Reach(out, dc, device.Box(), type != EMR_FILLPATH);
  return out;
}

PendingRecords MetafileRecorder::Comment(UINT size, const BYTE* data) const {
  PendingRecords out;
  // The limit leaves room for the fixed part: 0x7FFFFFF0 bytes of data and 12 of type and sizes
  // make 0x7FFFFFFC, still within 31 bits.
  if ((!data && size) || size > 0x7FFFFFF0) return out;  // the call refuses it
  const size_t start = out.bytes.size();
  Put(out.bytes, Emr(EMR_GDICOMMENT));
  // The exact number of data bytes, without padding. For 5 bytes this is 5 while the record's size
  // is 20, so a reader can tell the data from the padding.
  Put(out.bytes, static_cast<DWORD>(size));
  if (size) out.bytes.insert(out.bytes.end(), data, data + size);
  EndRecord(out, start);
  return out;
}

PendingRecords MetafileRecorder::FloodFill(int x, int y, COLORREF color, UINT type) const {
  PendingRecords out;
  // Marks no reach, so the metafile's bounds do not grow by it: how far a flood fill spreads
  // depends on the pixels it meets.
  AddRecord(out, emf::ExtFloodFillRecord{Emr(EMR_EXTFLOODFILL), POINTL{x, y}, color, type});
  return out;
}

PendingRecords MetafileRecorder::AngleArc(const DeviceContext& dc, int x, int y, DWORD radius, FLOAT startAngle,
                                          FLOAT sweepAngle) const {
  PendingRecords out;
  AddRecord(out, emf::AngleArcRecord{Emr(EMR_ANGLEARC), POINTL{x, y}, radius, startAngle, sweepAngle});
  DeviceExtent e(dc);
  // The call also draws a line from the current position to the start of the arc, so that point
  // belongs to the extent.
  e.AddLogical(dc.state.currentPos.x, dc.state.currentPos.y);
  // As a double, the radius can be subtracted without wrapping. For x = 5 and a radius of 10 the
  // left edge is -5, where unsigned arithmetic would give a huge value. The box is that of the
  // full circle, whatever the sweep.
  const double r = radius;
  e.AddLogical(x - r, y - r);
  e.AddLogical(x + r, y - r);
  e.AddLogical(x + r, y + r);
  e.AddLogical(x - r, y + r);
  Reach(out, dc, e.Box(), true);
  return out;
}

PendingRecords MetafileRecorder::PolyDraw(const DeviceContext& dc, const POINT* points, const BYTE* types,
                                          long long count) const {
  PendingRecords out;
  if (!points || !types || count < 1 || count > kMaxPoints) return out;
  const size_t n = static_cast<size_t>(count);
  const bool asShorts = AllFitShort(points, n);
  const size_t start = out.bytes.size();
  // Picks its own 16-bit type because ShortForm has no case for PolyDraw. The current position is
  // in the bounds, since a figure that does not begin with a move starts there.
  Put(out.bytes, emf::PolyRecord{Emr(asShorts ? EMR_POLYDRAW16 : EMR_POLYDRAW),
                                 LogicalBounds(points, n, &dc.state.currentPos), static_cast<DWORD>(n)});
  PutPoints(out.bytes, points, n, asShorts);
  // One byte a point, so this record can need padding: 3 points as shorts make 28 + 12 + 3 = 43
  // bytes, padded to 44.
  out.bytes.insert(out.bytes.end(), types, types + n);
  EndRecord(out, start);
  DeviceExtent e(dc);
  e.AddLogical(dc.state.currentPos.x, dc.state.currentPos.y);
  for (size_t i = 0; i < n; ++i) e.AddLogical(points[i].x, points[i].y);
  Reach(out, dc, e.Box(), true);
  return out;
}

PendingRecords MetafileRecorder::RegionPaint(const DeviceContext& dc, DWORD type, HRGN region, HBRUSH brush, int width,
                                             int height) const {
  PendingRecords out;
  const DWORD dataSize = GetRegionData(region, 0, nullptr);
  if (dataSize == 0) return out;  // not a region: the call refuses it
  // Only these two records name a brush. The other region records use whichever brush the DC has
  // when they play.
  const bool withBrush = type == EMR_FILLRGN || type == EMR_FRAMERGN;
  if (withBrush && !Lookup<Brush>(brush, ObjectKind::Brush)) return out;
  if (type == EMR_FRAMERGN && (width <= 0 || height <= 0)) return out;
  // The record names the brush by its table index, so it is added to the table but not selected,
  // and the DC's brush needs no restoring. If the brush is new, its creation record is now the
  // first thing in `out`.
  const uint32_t brushIndex = withBrush ? AddToTable(out, brush) : 0;
  if (withBrush && !brushIndex) return out.refusal != ERROR_SUCCESS ? out : PendingRecords{};
  RECT box;
  GetRgnBox(region, &box);
  DeviceExtent e(dc);
  // An empty region adds no corners: its record is still written, with empty bounds, but it marks
  // no reach.
  if (box.right > box.left && box.bottom > box.top) {
    e.AddLogical(box.left, box.top);
    e.AddLogical(box.right, box.top);
    e.AddLogical(box.right, box.bottom);
    e.AddLogical(box.left, box.bottom);
  }
  RECTL bounds = {0, 0, -1, -1};
  // A region's box leaves out its right and bottom edges, so the last pixel is one less. With
  // MM_TEXT a box from 0 to 10 gives 0 to 9.
  if (e.Any()) bounds = {e.Box().left, e.Box().top, Widened(e.Box().right, -1), Widened(e.Box().bottom, -1)};
  // Must be taken after AddToTable, which may have put a creation record first. EndRecord would
  // otherwise write this record's size over that one's.
  const size_t start = out.bytes.size();
  switch (type) {
    case EMR_FILLRGN:
      Put(out.bytes, emf::FillRgnRecord{Emr(type), bounds, dataSize, brushIndex});
      break;
    case EMR_FRAMERGN:
      Put(out.bytes, emf::FrameRgnRecord{Emr(type), bounds, dataSize, brushIndex, SIZEL{width, height}});
      break;
    default:
      Put(out.bytes, emf::RegionRecord{Emr(type), bounds, dataSize});
      break;
  }
  const size_t at = out.bytes.size();
  out.bytes.resize(at + dataSize);
  // A size other than the one announced gives up everything, including a brush creation already
  // built; the brush then stays out of the table.
  if (GetRegionData(region, dataSize, reinterpret_cast<LPRGNDATA>(&out.bytes[at])) != dataSize) return {};
  EndRecord(out, start);
  if (e.Any()) Reach(out, dc, RECT{bounds.left, bounds.top, bounds.right, bounds.bottom}, false);
  return out;
}

// ---- The metafile ------------------------------------------------------------------------

void MetafileRecorder::Commit(PendingRecords&& records) {
  // An empty result, from a refused call or one that records nothing, has a count of 0 and leaves
  // the recorder untouched. Once spoiled, the recorder takes nothing more.
  if (records.count == 0 || m_spoiled) return;
  try {
    if (records.addedObject) {
      // FreeIndex gives a freed slot or the one just past the end, so the table grows by one slot
      // at most.
      if (m_objects.size() < records.addedIndex) m_objects.resize(records.addedIndex, nullptr);
      m_objects[records.addedIndex - 1] = records.addedObject;
    }
    m_records.insert(m_records.end(), records.bytes.begin(), records.bytes.end());
  } catch (const std::bad_alloc&) {
    // The table may already hold an object whose creation record did not make it into the records.
    // Nothing here clears the flag again, and Finish fails from then on.
    m_spoiled = true;
    return;
  }
  m_count += records.count;
  if (!records.draws) return;
  // The first drawing sets the bounds by itself; joining it with the initial box would bring in an
  // area nobody drew on.
  if (!m_drawn) {
    m_bounds = records.reach;
    m_drawn = true;
    return;
  }
  m_bounds = {std::min(m_bounds.left, records.reach.left), std::min(m_bounds.top, records.reach.top),
              std::max(m_bounds.right, records.reach.right), std::max(m_bounds.bottom, records.reach.bottom)};
}

bool MetafileRecorder::Finish(std::vector<uint8_t>& out, DWORD& error) const {
  // Set before the first check so that each early return reports it. Only the very end replaces it
  // with success.
  error = ERROR_NOT_ENOUGH_MEMORY;
  if (m_spoiled) return false;
  const DeviceInfo& d = m_setup.reference;
  // Padded to whole DWORDs so that the first record after the header is aligned: 5 characters take
  // 10 bytes, padded to 12.
  const size_t descriptionBytes = (m_setup.description.size() * sizeof(WCHAR) + 3) / 4 * 4;
  // Summed in 64 bits, because the header stores the file's size in 32 and a larger metafile has
  // to be refused, not wrapped.
  const uint64_t total = uint64_t{kHeaderBytes} + descriptionBytes + m_records.size() + sizeof(emf::EofRecord);
  if (total > UINT32_MAX) return false;

  ENHMETAHEADER h = {};
  h.iType = EMR_HEADER;
  h.nSize = static_cast<DWORD>(kHeaderBytes + descriptionBytes);
  h.rclBounds = m_drawn ? RECTL{m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom} : RECTL{0, 0, -1, -1};
  // A frame given at setup wins over the drawn bounds. Without either, the frame is empty like the
  // bounds.
  if (m_setup.hasFrame) {
    h.rclFrame = {m_setup.frame.left, m_setup.frame.top, m_setup.frame.right, m_setup.frame.bottom};
  } else if (m_drawn) {
    // The bounds in 0.01 mm at the reference device's millimetres per pixel.
    auto x = [&](LONG v) { return static_cast<LONG>(lround(v * 100.0 * d.horzSizeMm / std::max(d.horzRes, 1))); };
    // For 320 mm over 1280 pixels a pixel is 25 units, so pixel 40 becomes 1000. The factor 100.0
    // makes the product a double, which keeps it from overflowing, and std::max keeps a resolution
    // of 0 from being divided by.
    auto y = [&](LONG v) { return static_cast<LONG>(lround(v * 100.0 * d.vertSizeMm / std::max(d.vertRes, 1))); };
    h.rclFrame = {x(m_bounds.left), y(m_bounds.top), x(m_bounds.right), y(m_bounds.bottom)};
  } else {
    h.rclFrame = {0, 0, -1, -1};
  }
  h.dSignature = ENHMETA_SIGNATURE;
  h.nVersion = 0x00010000;
  h.nBytes = static_cast<DWORD>(total);
  // The header and the closing EMR_EOF count as records too, but do not pass through Commit.
  h.nRecords = m_count + 2;
  // One more than the slots, for the reserved index 0. With the table at its limit of 65534 this
  // is 65535, the most 16 bits hold.
  h.nHandles = static_cast<WORD>(m_objects.size() + 1);
  h.nDescription = static_cast<DWORD>(m_setup.description.size());
  h.offDescription = m_setup.description.empty() ? 0 : static_cast<DWORD>(kHeaderBytes);
  h.szlDevice = {d.horzRes, d.vertRes};
  h.szlMillimeters = {d.horzSizeMm, d.vertSizeMm};
  // Derived from the DPI and not from the size in millimetres: 1920 pixels at 96 DPI give 508000
  // micrometres.
  h.szlMicrometers = {static_cast<LONG>(lround(d.horzRes * 25400.0 / std::max(d.dpiX, 1))),
                      static_cast<LONG>(lround(d.vertRes * 25400.0 / std::max(d.dpiY, 1)))};
  try {
    out.clear();
    // Reserves the exact final size, so the appends below need no further allocation. If memory
    // runs out it is here, with `out` still empty.
    out.reserve(static_cast<size_t>(total));
    Put(out, h);
    const uint8_t* text = reinterpret_cast<const uint8_t*>(m_setup.description.data());
    out.insert(out.end(), text, text + m_setup.description.size() * sizeof(WCHAR));
    // Fills the description up to its padded length, so that the records begin exactly where the
    // header's nSize says.
    out.resize(kHeaderBytes + descriptionBytes, 0);
    out.insert(out.end(), m_records.begin(), m_records.end());
    const DWORD eofSize = sizeof(emf::EofRecord);
    // The last field repeats the record's size, which lets a reader find the start of this record
    // from the end of the file.
    Put(out, emf::EofRecord{EMR{EMR_EOF, eofSize}, 0, 16, eofSize});
  } catch (const std::bad_alloc&) {
    return false;
  }
  error = ERROR_SUCCESS;
  return true;
}

// ---- Bitmaps ---------------------------------------------------------------------

namespace {

// Writes `dibOffset` .. the four DIB fields of a record that starts at
// `start`, at `fields` (offBmi, cbBmi, offBits, cbBits in a row).
void SetDibFields(PendingRecords& out, size_t start, size_t fields, DWORD offBmi, DWORD cbBmi, DWORD offBits,
                  DWORD cbBits) {
  // Written as one block, so the four fields must be adjacent and in this order in each record
  // struct whose offset is passed as `fields`.
  const DWORD values[4] = {offBmi, cbBmi, offBits, cbBits};
  memcpy(&out.bytes[start + fields], values, sizeof values);
}

// Copies a DIB as given after the record's fixed part: `infoBytes` of
// header and table, then `bitsBytes` of rows.
void CopyDib(PendingRecords& out, size_t start, size_t fields, const void* info, uint64_t infoBytes, const void* bits,
             uint64_t bitsBytes) {
  if (infoBytes + bitsBytes > kMaxSurfaceBytes) throw std::bad_alloc();
  const DWORD offBmi = static_cast<DWORD>(out.bytes.size() - start);
  const uint8_t* i = static_cast<const uint8_t*>(info);
  out.bytes.insert(out.bytes.end(), i, i + infoBytes);
  while ((out.bytes.size() - start) % 4 != 0) out.bytes.push_back(0);
  // The bits start on a 4-byte boundary of the record, while cbBmi keeps the unpadded size. A
  // 12-byte core header with two 3-byte colours is 18 bytes, so two zero bytes come before the
  // bits.
  const DWORD offBits = static_cast<DWORD>(out.bytes.size() - start);
  const uint8_t* b = static_cast<const uint8_t*>(bits);
  out.bytes.insert(out.bytes.end(), b, b + bitsBytes);
  SetDibFields(out, start, fields, offBmi, static_cast<DWORD>(infoBytes), offBits, static_cast<DWORD>(bitsBytes));
}

// The source rectangle's pixels that lie on the source's surface, as a DIB
// after the record's fixed part (32-bit BI_RGB, or 1-bit with the
// surface's two colours), and the transform from the source's logical
// units to the DIB's pixels. False when no pixel of the rectangle is on
// the surface (the transfer then draws nothing).
// The colour table of a 1-bit source's DIB. A DIB plays in its table's
// colours, while a monochrome bitmap (not a DIB section) paints the
// destination's text colour for 0 and background colour for 1: its table
// holds those two, as they stand when the call is recorded, so that the
// record plays what the call draws. A DIB section keeps its own table.
void SourceTable(const Bitmap& surface, const DeviceContext& destination, RGBQUAD table[2]) {
  if (surface.isDibSection) {
    table[0] = surface.colors[0];
    table[1] = surface.colors[1];
    return;
  }
  // Ordered by pixel value: 0 takes the text colour and 1 the background colour. They come from
  // the destination DC, not from the source that holds the bitmap.
  const COLORREF colours[2] = {destination.state.textColor, destination.state.bkColor};
  for (int i = 0; i < 2; ++i)
    table[i] = RGBQUAD{GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]), 0};
}

// `forAlpha`: the pixels as AlphaBlend reads them, 32-bit words with their
// alpha bytes and a 1-bit surface in its own two colours.
bool PutSourceDib(PendingRecords& out, size_t start, size_t fields, const DeviceContext& destination,
                  const DeviceContext& source, int sx, int sy, int sw, int sh, XFORM& xform, bool forAlpha = false) {
  const Bitmap* surface = source.Surface();
  AxisPixels ax, ay;
  if (!surface || !DeviceArea(source.state, sx, sy, sw, sh, ax, ay)) return false;
  // Clips the requested pixels to the surface. An area that starts at -3 and is 10 pixels wide
  // keeps columns 0 to 6.
  const long long left = std::max<long long>(ax.first, 0),
                  right = std::min<long long>(ax.first + ax.count, surface->width);
  const long long top = std::max<long long>(ay.first, 0),
                  bottom = std::min<long long>(ay.first + ay.count, surface->height);
  if (left >= right || top >= bottom) return false;
  Affine a = LogicalToDevice(source.state);
  // The DIB's first pixel is the surface's pixel (left, top), so the transform is shifted by as
  // much. With left = 5 and no scaling, logical x = 8 is column 3 of the DIB. The record's source
  // coordinates can thus stay as the call gave them.
  a.dx -= static_cast<double>(left);
  a.dy -= static_cast<double>(top);
  xform = ToXform(a);
  const bool mono = surface->bitsPerPixel == 1;
  // The surface's own colours, which stay in use for AlphaBlend. For a deeper surface PutDib does
  // not write a table at all.
  RGBQUAD table[2] = {surface->colors[0], surface->colors[1]};
  if (mono && !forAlpha) SourceTable(*surface, destination, table);
  DWORD offBmi, cbBmi, offBits, cbBits;
  auto value = [&](int x, int y) -> uint32_t {
    const int px = static_cast<int>(left) + x, py = static_cast<int>(top) + y;
    if (mono) return surface->GetValue(px, py);
    // Goes through the colour unless the alpha bytes are wanted and exist. A surface of another
    // depth has none, so its words get 0 in the top byte.
    if (!forAlpha || surface->bitsPerPixel != 32) {
      const COLORREF c = surface->ColorOf(surface->GetValue(px, py));
      return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    }
    uint32_t word;
    memcpy(&word, surface->Row(py) + static_cast<size_t>(px) * 4, 4);
    return word;
  };
  PutDib(out.bytes, start, static_cast<int>(right - left), static_cast<int>(bottom - top), mono, value, offBmi, cbBmi,
         offBits, cbBits, table);
  SetDibFields(out, start, fields, offBmi, cbBmi, offBits, cbBits);
  return true;
}

// The whole of a monochrome mask as a 1-bit DIB after the record's fixed
// part, its bits as they stand (1 choosing the foreground ROP3).
void PutMaskDib(PendingRecords& out, size_t start, size_t fields, const Bitmap& mask) {
  DWORD offBmi, cbBmi, offBits, cbBits;
  // The mask goes in whole, not clipped to the part used, so xMask and yMask can be stored as the
  // call gave them.
  PutDib(
      out.bytes, start, mask.width, mask.height, /*mono=*/true, [&](int x, int y) { return mask.GetValue(x, y); },
      offBmi, cbBmi, offBits, cbBits);
  SetDibFields(out, start, fields, offBmi, cbBmi, offBits, cbBits);
}

}  // namespace

PendingRecords MetafileRecorder::Blt(const DeviceContext& dc, bool stretch, int x, int y, int width, int height,
                                     HDC sourceDc, int sx, int sy, int sw, int sh, DWORD rop) const {
  PendingRecords out;
  // A raster operation without a source is stored as a pattern blt, even for a stretch. The source
  // DC is then not looked up, so it may be null.
  if (!Rop3UsesSource(Rop3Table(rop))) {
    AddPatternBlt(out, dc, x, y, width, height, rop);
    return out;
  }
  const DeviceContext* source = LookupDC(sourceDc);
  if (!source || source->IsMetafile()) return out;  // the call refuses it
  const size_t start = out.bytes.size();
  emf::StretchBltRecord r = {};
  r.emr = Emr(stretch ? EMR_STRETCHBLT : EMR_BITBLT);
  // Marks the reach in `out` before it is known whether the source has any pixels. If it has none,
  // an empty PendingRecords is returned in place of `out`, so the mark is lost with it.
  r.bounds = BltArea(out, dc, x, y, width, height);
  r.xDest = x;
  r.yDest = y;
  r.cxDest = width;
  r.cyDest = height;
  r.rop = rop;
  r.xSrc = sx;
  r.ySrc = sy;
  r.bkColorSrc = source->state.bkColor;
  r.usageSrc = DIB_RGB_COLORS;
  r.cxSrc = sw;
  r.cySrc = sh;
  // EMR_BITBLT is EMR_STRETCHBLT without the source's extents.
  const size_t fixed = stretch ? sizeof(emf::StretchBltRecord) : sizeof(emf::BitBltRecord);
  // Copies only the leading `fixed` bytes of `r`, which for EMR_BITBLT leaves off the source
  // extents at the end. The fields before them have the same offsets in both records, so the code
  // below patches both alike. For EMR_BITBLT, sw and sh still choose which pixels are stored.
  out.bytes.resize(start + fixed);
  memcpy(&out.bytes[start], &r, fixed);
  XFORM xform;
  if (!PutSourceDib(out, start, offsetof(emf::StretchBltRecord, offBmiSrc), dc, *source, sx, sy, sw, sh, xform))
    return PendingRecords{};
  // Known only now, because the transform depends on how the source was clipped.
  memcpy(&out.bytes[start + offsetof(emf::StretchBltRecord, xformSrc)], &xform, sizeof xform);
  EndRecord(out, start);
  return out;
}

PendingRecords MetafileRecorder::AlphaBlend(const DeviceContext& dc, int x, int y, int width, int height, HDC sourceDc,
                                            int sx, int sy, int sw, int sh, BLENDFUNCTION blend) const {
  PendingRecords out;
  const DeviceContext* source = LookupDC(sourceDc);
  if (!source || source->IsMetafile()) return out;  // the call refuses it
  const size_t start = out.bytes.size();
  emf::StretchBltRecord r = {};
  r.emr = Emr(EMR_ALPHABLEND);
  r.bounds = BltArea(out, dc, x, y, width, height);
  r.xDest = x;
  r.yDest = y;
  r.cxDest = width;
  r.cyDest = height;
  // The record has the layout of a stretch blt, with the four bytes of the BLENDFUNCTION where the
  // raster operation would be.
  memcpy(&r.rop, &blend, sizeof r.rop);
  r.xSrc = sx;
  r.ySrc = sy;
  r.bkColorSrc = source->state.bkColor;
  r.usageSrc = DIB_RGB_COLORS;
  r.cxSrc = sw;
  r.cySrc = sh;
  Put(out.bytes, r);
  XFORM xform;
  // Asks for the raw 32-bit words, since going through colours would lose the alpha bytes the
  // blend needs.
  if (!PutSourceDib(out, start, offsetof(emf::StretchBltRecord, offBmiSrc), dc, *source, sx, sy, sw, sh, xform,
                    /*forAlpha=*/true))
    return PendingRecords{};
  memcpy(&out.bytes[start + offsetof(emf::StretchBltRecord, xformSrc)], &xform, sizeof xform);
  EndRecord(out, start);
  return out;
}

PendingRecords MetafileRecorder::MaskBlt(const DeviceContext& dc, int x, int y, int width, int height, HDC sourceDc,
                                         int sx, int sy, HBITMAP maskHandle, int mx, int my, DWORD rop4) const {
  PendingRecords out;
  const Bitmap* mask = maskHandle ? Lookup<Bitmap>(maskHandle, ObjectKind::Bitmap) : nullptr;
  // A call without a mask goes on; a handle that is not a 1-bit bitmap gives an empty result.
  if (maskHandle && (!mask || mask->bitsPerPixel != 1)) return out;  // the call refuses it
  // The background operation sits in the top byte, and shifting by 8 moves it to where the
  // foreground one is read. In 0xF0CC0020 the foreground is 0xCC and the background 0xF0. Without
  // a mask the background operation is not used, so it cannot call for a source.
  const bool usesSource = Rop3UsesSource(Rop3Table(rop4)) || (mask && Rop3UsesSource(Rop3Table(rop4 >> 8)));
  const DeviceContext* source = usesSource ? LookupDC(sourceDc) : nullptr;
  if (usesSource && (!source || source->IsMetafile())) return out;
  const size_t start = out.bytes.size();
  emf::MaskBltRecord r = {};
  r.emr = Emr(EMR_MASKBLT);
  r.bounds = BltArea(out, dc, x, y, width, height);
  r.xDest = x;
  r.yDest = y;
  r.cxDest = width;
  r.cyDest = height;
  r.rop = rop4;
  r.xSrc = sx;
  r.ySrc = sy;
  r.xformSrc = XFORM{1, 0, 0, 1, 0, 0};
  r.usageSrc = DIB_RGB_COLORS;
  r.xMask = mx;
  r.yMask = my;
  r.usageMask = DIB_RGB_COLORS;
  if (source) r.bkColorSrc = source->state.bkColor;
  Put(out.bytes, r);
  if (source) {
    XFORM xform;
    // MaskBlt does not stretch, so the destination's width and height serve as the source's
    // extents too.
    if (!PutSourceDib(out, start, offsetof(emf::MaskBltRecord, offBmiSrc), dc, *source, sx, sy, width, height, xform))
      return PendingRecords{};
    memcpy(&out.bytes[start + offsetof(emf::MaskBltRecord, xformSrc)], &xform, sizeof xform);
  }
  // Comes after the source DIB, if there is one; its offsets still count from the start of the
  // record.
  if (mask) PutMaskDib(out, start, offsetof(emf::MaskBltRecord, offBmiMask), *mask);
  EndRecord(out, start);
  return out;
}

PendingRecords MetafileRecorder::StretchDIBits(const DeviceContext& dc, int x, int y, int width, int height, int sx,
                                               int sy, int sw, int sh, const void* bits, const BITMAPINFO* info,
                                               UINT usage, DWORD rop) const {
  PendingRecords out;
  DibFormat format;
  const bool usesSource = Rop3UsesSource(Rop3Table(rop));
  // For an operation without a source the bits and the header are not looked at, and the record
  // goes out without a DIB. `format` is filled only when there is a source, so it may be used only
  // under the same condition.
  if (usesSource && (!bits || ReadDibFormat(info, kInfoAsItsHeaderSays, usage, format) != DibRefusal::None)) return out;
  const size_t start = out.bytes.size();
  emf::StretchDIBitsRecord r = {};
  r.emr = Emr(EMR_STRETCHDIBITS);
  r.bounds = BltArea(out, dc, x, y, width, height);
  r.xDest = x;
  r.yDest = y;
  r.xSrc = sx;
  r.ySrc = sy;
  r.cxSrc = sw;
  r.cySrc = sh;
  r.usageSrc = usage;
  r.rop = rop;
  r.cxDest = width;
  r.cyDest = height;
  Put(out.bytes, r);
  // The whole DIB is stored, not just the source rectangle, so xSrc and ySrc keep their meaning.
  if (usesSource)
    CopyDib(out, start, offsetof(emf::StretchDIBitsRecord, offBmiSrc), info, format.infoBytes, bits,
            format.BitsFor(format.height));
  EndRecord(out, start);
  return out;
}

PendingRecords MetafileRecorder::SetDIBitsToDevice(const DeviceContext& dc, int x, int y, DWORD width, DWORD height,
                                                   int sx, int sy, UINT startScan, UINT scanLines, const void* bits,
                                                   const BITMAPINFO* info, UINT usage) const {
  PendingRecords out;
  DibFormat format;
  if (!bits || ReadDibFormat(info, kInfoAsItsHeaderSays, usage, format) != DibRefusal::None) return out;
  // The extents arrive unsigned but are stored as LONG, hence the limits. A first scan at or
  // beyond the DIB's height leaves no row to draw and would make the subtraction below wrap.
  if (width > INT32_MAX || height > INT32_MAX || startScan >= static_cast<UINT>(format.height) || scanLines == 0)
    return out;
  // Rows beyond the end of the DIB are not counted: with a height of 100, a first scan of 90 and
  // 20 scan lines, 10 remain.
  const uint64_t band = std::min<uint64_t>(scanLines, static_cast<uint64_t>(format.height) - startScan);
  const size_t start = out.bytes.size();
  emf::SetDIBitsToDeviceRecord r = {};
  r.emr = Emr(EMR_SETDIBITSTODEVICE);
  r.xDest = x;
  r.yDest = y;
  r.xSrc = sx;
  r.ySrc = sy;
  r.cxSrc = static_cast<LONG>(width);
  r.cySrc = static_cast<LONG>(height);
  r.usageSrc = usage;
  r.iStartScan = startScan;
  r.cScans = static_cast<DWORD>(band);
  // Only the origin is mapped; the pixels go one to one.
  DeviceExtent e(dc);
  e.AddLogical(x, y);
  const RECT corner = e.Box();
  // Summed in 64 bits, since x + width - 1 can pass INT32_MAX.
  r.bounds = {x, y, static_cast<LONG>(std::min<int64_t>(int64_t{x} + width - 1, INT32_MAX)),
              static_cast<LONG>(std::min<int64_t>(int64_t{y} + height - 1, INT32_MAX))};
  if (width > 0 && height > 0)
    Reach(out, dc,
          {corner.left, corner.top, Widened(corner.left, static_cast<LONG>(width) - 1),
           Widened(corner.top, static_cast<LONG>(height) - 1)},
          false);
  Put(out.bytes, r);
  // `bits` holds only the rows of the band, so the size copied comes from the band and not from
  // the DIB's full height. The header is stored as given, and iStartScan and cScans say which rows
  // the bits are.
  CopyDib(out, start, offsetof(emf::SetDIBitsToDeviceRecord, offBmiSrc), info, format.infoBytes, bits,
          format.BitsFor(band));
  EndRecord(out, start);
  return out;
}

}  // namespace gdi
