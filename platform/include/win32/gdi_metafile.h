// Enhanced metafiles: the header and record structures, the record types,
// and the functions that make, copy, read, write and delete metafile
// handles. Layouts and values are Win32's.
//
// A metafile handle holds the metafile's bytes. Every function that makes
// one from bytes (SetEnhMetaFileBits, GetEnhMetaFileW) checks them first and
// refuses, with null, anything that is not a whole metafile:
//  - the first record is an EMR_HEADER of at least 88 bytes, a multiple of
//    4, inside the bytes, with dSignature ENHMETA_SIGNATURE, nBytes equal to
//    the byte count, and its description (nDescription UTF-16 units at
//    offDescription) and pixel format (cbPixelFormat bytes at
//    offPixelFormat, in a header of 100 bytes or more) inside the header
//    record, after its fixed part;
//  - every later record has a type from EMR_MIN to EMR_MAX other than
//    EMR_HEADER, a size of at least 8 bytes and a multiple of 4, and lies
//    inside the bytes;
//  - the records fill the bytes exactly, and the last of them, and only
//    it, is an EMR_EOF of at least 20 bytes whose last field repeats its
//    size and whose palette entries (nPalEntries of 4 bytes at
//    offPalEntries) lie inside it, before that field.
// Nothing past the given byte count is read. Bytes that fail give
// ERROR_INVALID_DATA; a null buffer gives ERROR_INVALID_PARAMETER.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"
#include "win32/geometry.h"

#define ENHMETA_SIGNATURE 0x464D4520
// The object index of a stock object in EMR_SELECTOBJECT: this bit with
// the GetStockObject index.
#define ENHMETA_STOCK_OBJECT 0x80000000

// ---- Record types ----------------------------------------------------------
#define EMR_HEADER 1
#define EMR_EOF 14
#define EMR_MIN 1
#define EMR_MAX 122

typedef struct tagEMR {
  DWORD iType;
  DWORD nSize;  // bytes, a multiple of 4
} EMR, *PEMR;

typedef struct tagENHMETARECORD {
  DWORD iType;
  DWORD nSize;
  DWORD dParm[1];
} ENHMETARECORD, *PENHMETARECORD, *LPENHMETARECORD;

// The first record of every metafile. A header of 88 bytes ends at
// szlMillimeters; one of 100 bytes or more has the pixel format fields, one
// of 108 bytes or more szlMicrometers too.
typedef struct tagENHMETAHEADER {
  DWORD iType;       // EMR_HEADER
  DWORD nSize;       // the header record's bytes, description included
  RECTL rclBounds;   // device pixels drawn, right and bottom included
  RECTL rclFrame;    // the picture in 0.01 mm, right and bottom included
  DWORD dSignature;  // ENHMETA_SIGNATURE
  DWORD nVersion;    // 0x00010000
  DWORD nBytes;      // the whole metafile
  DWORD nRecords;    // records, header and EMR_EOF included
  WORD nHandles;     // object table entries, index 0 (reserved) included
  WORD sReserved;
  DWORD nDescription;    // UTF-16 units of the description, or 0
  DWORD offDescription;  // from the start of the header, or 0
  DWORD nPalEntries;
  SIZEL szlDevice;       // the reference device in pixels
  SIZEL szlMillimeters;  // the reference device in millimetres
  DWORD cbPixelFormat;
  DWORD offPixelFormat;
  DWORD bOpenGL;
  SIZEL szlMicrometers;  // the reference device in micrometres
} ENHMETAHEADER, *PENHMETAHEADER, *LPENHMETAHEADER;

#ifdef __cplusplus
static_assert(sizeof(EMR) == 8);
static_assert(sizeof(ENHMETAHEADER) == 108);
static_assert(offsetof(ENHMETAHEADER, rclBounds) == 8 && offsetof(ENHMETAHEADER, rclFrame) == 24);
static_assert(offsetof(ENHMETAHEADER, dSignature) == 40 && offsetof(ENHMETAHEADER, nVersion) == 44);
static_assert(offsetof(ENHMETAHEADER, nBytes) == 48 && offsetof(ENHMETAHEADER, nRecords) == 52);
static_assert(offsetof(ENHMETAHEADER, nHandles) == 56 && offsetof(ENHMETAHEADER, nDescription) == 60);
static_assert(offsetof(ENHMETAHEADER, offDescription) == 64 && offsetof(ENHMETAHEADER, nPalEntries) == 68);
static_assert(offsetof(ENHMETAHEADER, szlDevice) == 72 && offsetof(ENHMETAHEADER, szlMillimeters) == 80);
static_assert(offsetof(ENHMETAHEADER, cbPixelFormat) == 88 && offsetof(ENHMETAHEADER, szlMicrometers) == 100);
#endif

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

// With a null buffer, the metafile's size in bytes. Otherwise copies the
// bytes and returns their count when `size` holds them all, else 0 (nothing
// copied). 0 for a bad handle.
UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE data);
// A new metafile holding a copy of the `size` bytes at `data`, checked as
// set out above. Null on failure.
HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT size, const BYTE* data);
// A copy of the metafile: in memory for a null name, else written whole to
// the file (replacing one that is there) and kept in memory as well. Null
// when the file cannot be written, with the file's error code; no partial
// file is left and a file already there stays as it was.
HENHMETAFILE WINAPI CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR file);
// The metafile in the file, checked as set out above. Null with the file's
// error code (ERROR_FILE_NOT_FOUND, ...) when it cannot be read,
// ERROR_INVALID_DATA when its bytes are no metafile.
HENHMETAFILE WINAPI GetEnhMetaFileW(LPCWSTR file);
BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE metafile);
// With a null buffer, the size of the header record (description
// included). Otherwise copies the first min(size, that size) bytes of it
// and returns their count. 0 for a bad handle.
UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, LPENHMETAHEADER header);

WIN32_END_DECLS
#pragma GCC visibility pop
