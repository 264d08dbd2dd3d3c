// The companion library VEPDriver: region chains and region objects, line
// clipping against regions, path collection, DIB utilities and the host
// application's folder.
//
// Memory: every chain that the library makes (QM_CreateRectRgnData,
// QM_CloneRgnData, QM_StandardClipRgn) is built of elements that are each a
// separate block from QM_Alloc, with a points array that is another
// separate block from QM_Alloc (or null when the count is 0). QM_DeleteRgn
// frees, for every element reached through the next links, its points and
// then the element, so a chain may be spliced from elements of several
// library-made chains and still be released in one call.
#pragma once

#include "afxwin.h"

#define VEPDRIVER_API __attribute__((visibility("default")))

// One polygon of a region description. A chain's first element is the
// base polygon; each later element is combined with the area before it by
// its mode: 1 copy (replaces it), 2 difference, 3 union, 4 exclusive or,
// any other value intersection. The first element's mode is not used.
// Each polygon is filled by the even-odd rule (GDI's ALTERNATE). A later
// element with fewer than 3 points, or null points, is left out of the
// combination, as GDI leaves out a polygon region it cannot make; such a
// first element starts from an empty area. Points on a region's boundary
// belong to it.
//
// Standard form (what GetClipRgnRef returns and QM_StandardClipRgn
// writes): polygons without holes that do not overlap and whose union is
// the region, so each can be drawn as one filled Polygon, under either fill
// rule, and all of them together make one clip path.
//  - Points are integer points. Where edges cross between integer points,
//    the crossing is rounded to a nearby integer point (and the edges near
//    it bent through such points where rounding alone would let polygons
//    overlap), so there the union is the region to within a unit; a part
//    narrower than that may go. A region whose corners are all corners of
//    the chain's polygons (no crossings to round), thin parts included, is
//    written exactly, as is every part of a region that lies away from
//    rounded crossings. (That holds for chains up to about 5 million units
//    across. In wider ones the sweep underneath cannot tell a corner from
//    an edge passing closer to it than about width / 2^46 units, so parts
//    that thin may be lost or come out overlapping a neighbour.)
//  - Every outer ring of the region is one element. A hole is joined to
//    its outer ring by a cut: a straight segment through the inside from
//    the hole's rightmost vertex to a vertex of the ring that it can see,
//    walked there and back. Outlines follow the region's own boundary
//    except for one cut per hole.
//  - An island inside a hole is an element of its own.
//  - The first element's mode is 1, every later one's 3 (union), so the
//    chain read by its modes describes the same region.
//  - Apart from the ends of cuts, which each element passes twice, no
//    point is repeated. A one-rectangle region is one element of 4 points.
//  - An empty region: GetClipRgnRef gives null; QM_StandardClipRgn leaves
//    the first element with count 0, null points and no next element.
struct QM_ClipRgn {
  int mode;
  QM_ClipRgn* next;
  int count;
  POINT* points;
};
static_assert(sizeof(QM_ClipRgn) == 16);
static_assert(offsetof(QM_ClipRgn, mode) == 0 && offsetof(QM_ClipRgn, next) == 4 && offsetof(QM_ClipRgn, count) == 8 &&
              offsetof(QM_ClipRgn, points) == 12);

// Allocation of blocks that the library hands out or takes back.
// QM_Alloc(0) still gives a distinct block; null means out of memory.
// QM_Free(nullptr) does nothing.
VEPDRIVER_API void* QM_Alloc(size_t bytes);
VEPDRIVER_API void QM_Free(void* block);

// A list of blocks. QM_ClipLine appends one block per piece: an int count
// followed directly by that many POINTs, allocated with QM_Alloc.
class VEPDRIVER_API I_QM_PointerArray {
 public:
  virtual ~I_QM_PointerArray();
  virtual int GetCount() const = 0;
  virtual void* GetData(int index) const = 0;
  virtual void Add(void* block) = 0;
  // Frees every block with the deleter and empties the list.
  virtual void Clear() = 0;
};

typedef void* (*QM_BlockCreator)(size_t bytes);
typedef void (*QM_BlockDeleter)(void* block);

class VEPDRIVER_API QM_PointerArray : public I_QM_PointerArray {
 public:
  // initialSize: capacity to reserve; creator: unused by the module (null);
  // deleter: how Clear and the destructor release each block.
  QM_PointerArray(int initialSize, QM_BlockCreator creator, QM_BlockDeleter deleter);
  ~QM_PointerArray() override;
  QM_PointerArray(const QM_PointerArray&) = delete;
  QM_PointerArray& operator=(const QM_PointerArray&) = delete;

  int GetCount() const override;
  // The block at index, or null when index is out of range.
  void* GetData(int index) const override;
  // Appends a block (null is ignored). When the list cannot grow, the
  // block is released with the deleter instead of being leaked.
  void Add(void* block) override;
  void Clear() override;

 private:
  void** m_blocks;
  int m_count;
  int m_capacity;
  QM_BlockDeleter m_deleter;
};

// One collected figure of a path: its own copy of the points, the count
// and the kind byte given to AddPoints.
struct QM_RegionEntry {
  POINT* points;
  int count;
  BYTE kind;
};

// Collects the figures of a path. The first two words delimit the array
// of entry pointers (begin, end), one entry per AddPoints call since the
// last Clear, in call order; readers walk them directly.
class VEPDRIVER_API QM_Region {
 public:
  QM_Region();
  ~QM_Region();
  QM_Region(const QM_Region&) = delete;
  QM_Region& operator=(const QM_Region&) = delete;

  // Releases every entry and its points; the collection is then empty.
  void Clear();
  // Copies count points as a new entry; `closed` is the figure flag the
  // callers pass as 1, `kind` the instruction kind byte. Returns 1. A
  // negative or zero count or null points still appends an entry, with
  // count 0 and null points, and returns 0; when memory runs out nothing
  // is appended and the result is 0.
  int AddPoints(const POINT* points, int count, int closed, BYTE kind);
  // Marks the end of a collected path (Clear resets the mark).
  void EndData();
  // Non-zero when the collection holds at least one entry with points.
  int IsHaveData() const;

  QM_RegionEntry** m_begin;
  QM_RegionEntry** m_end;
  QM_RegionEntry** m_capacityEnd;
  int m_ended;
};
static_assert(offsetof(QM_Region, m_begin) == 0 && offsetof(QM_Region, m_end) == 4);

// A region object over a chain. Results of the region functions are GDI's
// region kinds: 1 empty, 2 one rectangle, 3 anything else; 0 an error.
class VEPDRIVER_API CWrenRgn {
 public:
  // An empty region.
  CWrenRgn();
  // The region that a chain describes (null: empty). The chain is read
  // here and not kept: the caller keeps and frees it.
  explicit CWrenRgn(const QM_ClipRgn* chain);
  virtual ~CWrenRgn();
  CWrenRgn(const CWrenRgn&) = delete;
  CWrenRgn& operator=(const CWrenRgn&) = delete;

  // The polygon's area; mode 2 (WINDING) fills by the non-zero rule, 0 and
  // any other mode by the even-odd rule, so a self-intersecting polygon
  // covers what GDI's ALTERNATE fill paints. Fewer than 3 points: empty.
  // Returns 1 (not a kind: the polygon is only normalised when it is next
  // used); a negative count, or null points with a positive count, give an
  // empty region and 0.
  int CreatePolygonRgn(const POINT* points, int count, int mode);
  // The rectangle between the two corners, given either way round.
  int CreateRectRgn(int left, int top, int right, int bottom);
  // This region becomes a combined with b; GDI's numbering: 1 RGN_AND,
  // 2 RGN_OR, 3 RGN_XOR, 4 RGN_DIFF (a minus b), 5 RGN_COPY (b unused).
  // a or b may be this region. A null source, or a mode outside 1..5,
  // gives 0 and leaves this region as it was.
  int CombineRgn(CWrenRgn* a, CWrenRgn* b, int mode);
  // The kind, and the bounding box in rect ((0, 0, 0, 0) when empty).
  int GetRgnBox(RECT* rect);
  // The region as a chain in the library's standard form (see QM_ClipRgn);
  // owned by the region object and valid until it changes or is
  // destroyed. Null for an empty region.
  QM_ClipRgn* GetClipRgnRef();

 private:
  struct Impl;
  Impl* m_impl;
};

namespace VEPDriver {

// Non-zero when the four points are the corners of an axis-aligned
// rectangle with sides of non-zero length, in order round it from any
// corner in either direction; the rectangle (left < right, top < bottom)
// is then stored in rect. Otherwise 0 and rect untouched.
VEPDRIVER_API BOOL IsRect(const POINT* points, CRect* rect);
// The bounding rectangle of the points, its right and bottom the largest
// coordinates themselves (bounds inclusive). 0, rect untouched, for null
// points or rect or a count below 1.
VEPDRIVER_API BOOL QM_GetPointsRect(const POINT* points, int count, CRect* rect);
// A new one-element chain (mode 1) of the rectangle spanned by the two
// corners, whichever way round they are given: 4 points (left, top),
// (right, top), (right, bottom), (left, bottom). Null when out of memory.
VEPDRIVER_API QM_ClipRgn* QM_CreateRectRgnData(POINT topLeft, POINT bottomRight);
// A deep copy made of library blocks, element by element; an element with
// a count below 1 or null points is copied as an element without points.
// Null for a null chain or when out of memory (nothing is then leaked).
VEPDRIVER_API QM_ClipRgn* QM_CloneRgnData(const QM_ClipRgn* chain);
// Releases a chain made of library blocks; null does nothing.
VEPDRIVER_API void QM_DeleteRgn(QM_ClipRgn* chain);
// Rewrites a library-made chain in the standard form of the region it
// describes. The first element stays where it is (the caller holds it);
// its points and every later element are replaced, the replaced blocks
// freed. box (may be null) receives the region's bounding box, (0, 0, 0,
// 0) when empty. Non-zero when the region is one rectangle. A null chain
// gives 0; when memory runs out the chain is left as it was and 0 is
// returned.
VEPDRIVER_API BOOL QM_StandardClipRgn(QM_ClipRgn* chain, CRect* box);
// A rectangle wholly inside the region (closed: its sides may lie on the
// boundary): the rectangle itself for a one-rectangle region, the largest
// inscribed rectangle for a region whose sides are all horizontal or
// vertical (up to 1024 distinct vertex heights and 4096 distinct side
// positions; beyond that a smaller one), a large one for other regions.
// 0, rect untouched, when the region is empty or no rectangle was found.
VEPDRIVER_API BOOL QM_GetRgnMinRect(const QM_ClipRgn* chain, CRect* rect);

}  // namespace VEPDriver

// Appends to pieces the parts of the open polyline that lie in the region,
// in the polyline's order and direction, each as one QM_Alloc block: an
// int count (2 or more) followed by that many POINTs. The boundary belongs
// to the region: a part running along it is kept (and joins the parts
// inside next to it), a part that only touches it at single points gives
// no piece. A side that polygons of the chain share with the region on
// neither side of it (as an exclusive or of two polygons sharing a side
// leaves it) is not boundary. Cut points are rounded to the nearest integer point; repeated
// consecutive points are passed over. Returns the number of pieces
// appended; 0 for a null chain, points or array or a count below 2. The
// prepared form of the last region used is kept and used again while the
// chain's contents stay the same.
VEPDRIVER_API int QM_ClipLine(const QM_ClipRgn* chain, const POINT* points, int count, I_QM_PointerArray* pieces);

// DIB utilities. A header is read only when biSize is at least 40.
//
// The byte size of the pixel array. Uncompressed (BI_RGB at 1, 4, 8, 16,
// 24 or 32 bits, BI_BITFIELDS at 16 or 32): rows of biWidth pixels padded
// to 4 bytes, times |biHeight|, computed from the geometry whatever
// biSizeImage says, since that is what GDI reads. Compressed (RLE, JPEG,
// PNG): biSizeImage. 0 for a null or too short header, a width below 1, a
// height of 0, an unknown format, or a size beyond 32 bits.
VEPDRIVER_API DWORD QM_GetDIBPixelSize(const BITMAPINFOHEADER* header);
// The number of 4-byte entries between the header and the pixels. Up to 8
// bits: biClrUsed when it is from 1 to 2^biBitCount, else 2^biBitCount.
// More bits: biClrUsed (at most 256 counted), plus the 3 masks that follow
// a 40-byte header for BI_BITFIELDS at 16 or 32 bits (larger headers hold
// them inside). 0 for a null or too short header and for biBitCount 0.
VEPDRIVER_API int QM_GetDIBColorCount(const BITMAPINFOHEADER* header);
// Direction 1: reverses the order of the rows of an uncompressed pixel
// array in place (QM_GetDIBPixelSize bytes). FALSE, with nothing changed,
// for null arguments, another direction or a header it cannot size.
VEPDRIVER_API BOOL QM_MirrorBitmapDibBits(void* bits, const BITMAPINFO* info, int direction);
// Writes a .bmp file: the 14-byte file header, the info header (biSize
// bytes: 40, 52, 56, 108 or 124), QM_GetDIBColorCount entries and
// QM_GetDIBPixelSize pixel bytes. FALSE for null arguments, another header
// size, pixels that cannot be sized or a file that cannot be written (a
// part-written file is deleted).
VEPDRIVER_API BOOL QM_SaveBmp(LPCWSTR path, const BITMAPINFO* info, const void* bits);

// The folder of the running host executable, without a trailing separator.
VEPDRIVER_API CString WrenGetAppFullPath();

VEPDRIVER_API LONG TruncateToLong(double value);
