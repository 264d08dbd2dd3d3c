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
#define EMR_POLYBEZIER 2
#define EMR_POLYGON 3
#define EMR_POLYLINE 4
#define EMR_POLYBEZIERTO 5
#define EMR_POLYLINETO 6
#define EMR_POLYPOLYLINE 7
#define EMR_POLYPOLYGON 8
#define EMR_SETWINDOWEXTEX 9
#define EMR_SETWINDOWORGEX 10
#define EMR_SETVIEWPORTEXTEX 11
#define EMR_SETVIEWPORTORGEX 12
#define EMR_SETBRUSHORGEX 13
#define EMR_EOF 14
#define EMR_SETPIXELV 15
#define EMR_SETMAPMODE 17
#define EMR_SETBKMODE 18
#define EMR_SETPOLYFILLMODE 19
#define EMR_SETROP2 20
#define EMR_SETSTRETCHBLTMODE 21
#define EMR_SETTEXTALIGN 22
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_OFFSETCLIPRGN 26
#define EMR_MOVETOEX 27
#define EMR_EXCLUDECLIPRECT 29
#define EMR_INTERSECTCLIPRECT 30
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SETWORLDTRANSFORM 35
#define EMR_MODIFYWORLDTRANSFORM 36
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ROUNDRECT 44
#define EMR_ARC 45
#define EMR_CHORD 46
#define EMR_PIE 47
#define EMR_LINETO 54
#define EMR_ARCTO 55
#define EMR_SETARCDIRECTION 57
#define EMR_SETMITERLIMIT 58
#define EMR_BEGINPATH 59
#define EMR_ENDPATH 60
#define EMR_CLOSEFIGURE 61
#define EMR_FILLPATH 62
#define EMR_STROKEANDFILLPATH 63
#define EMR_STROKEPATH 64
#define EMR_FLATTENPATH 65
#define EMR_SELECTCLIPPATH 67
#define EMR_ABORTPATH 68
#define EMR_EXTSELECTCLIPRGN 75
#define EMR_BITBLT 76
#define EMR_EXTCREATEFONTINDIRECTW 82
#define EMR_POLYBEZIER16 85
#define EMR_POLYGON16 86
#define EMR_POLYLINE16 87
#define EMR_POLYBEZIERTO16 88
#define EMR_POLYLINETO16 89
#define EMR_POLYPOLYLINE16 90
#define EMR_POLYPOLYGON16 91
#define EMR_CREATEMONOBRUSH 93
#define EMR_CREATEDIBPATTERNBRUSHPT 94
#define EMR_EXTCREATEPEN 95
// Bitmaps and palettes.
#define EMR_SELECTPALETTE 48
#define EMR_CREATEPALETTE 49
#define EMR_SETPALETTEENTRIES 50
#define EMR_RESIZEPALETTE 51
#define EMR_REALIZEPALETTE 52
#define EMR_MASKBLT 78
#define EMR_STRETCHBLT 77
#define EMR_PLGBLT 79
#define EMR_SETDIBITSTODEVICE 80
#define EMR_STRETCHDIBITS 81
#define EMR_ALPHABLEND 114
#define EMR_TRANSPARENTBLT 116

// Text records.
#define EMR_SETMAPPERFLAGS 16
#define EMR_EXTTEXTOUTA 83
#define EMR_EXTTEXTOUTW 84
#define EMR_POLYTEXTOUTA 96
#define EMR_POLYTEXTOUTW 97
#define EMR_SMALLTEXTOUT 108
#define EMR_SETTEXTJUSTIFICATION 120

// Regions, scaling, layout and colour management, comments, and more
// drawing.
#define GDICOMMENT_IDENTIFIER 0x43494447
#define GDICOMMENT_WINDOWS_METAFILE 0x80000001
#define GDICOMMENT_BEGINGROUP 0x00000002
#define GDICOMMENT_ENDGROUP 0x00000003
#define GDICOMMENT_MULTIFORMATS 0x40000004
#define EMR_SETCOLORADJUSTMENT 23
#define EMR_SETMETARGN 28
#define EMR_SCALEVIEWPORTEXTEX 31
#define EMR_SCALEWINDOWEXTEX 32
#define EMR_ANGLEARC 41
#define EMR_EXTFLOODFILL 53
#define EMR_POLYDRAW 56
#define EMR_WIDENPATH 66
#define EMR_GDICOMMENT 70
#define EMR_FILLRGN 71
#define EMR_FRAMERGN 72
#define EMR_INVERTRGN 73
#define EMR_PAINTRGN 74
#define EMR_POLYDRAW16 92
#define EMR_SETICMMODE 98
#define EMR_CREATECOLORSPACE 99
#define EMR_SETCOLORSPACE 100
#define EMR_DELETECOLORSPACE 101
#define EMR_SETLAYOUT 115
#define EMR_CREATECOLORSPACEW 122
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

// The object table of a metafile being played: entry 0 is the metafile,
// entries 1 on hold the objects its records made (null: free).
typedef struct tagHANDLETABLE {
  HGDIOBJ objectHandle[1];
} HANDLETABLE, *PHANDLETABLE, *LPHANDLETABLE;

// Called by EnumEnhMetaFile for each record, in order: the DC given to it,
// the object table, the record, the table's entries, the caller's value.
// Nonzero goes on to the next record, 0 stops the enumeration.
typedef int(CALLBACK* ENHMFENUMPROC)(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM data);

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

// ---- Recording -------------------------------------------------------------
// A metafile DC: it draws no pixels and records the calls made on it as
// metafile records, in order (see platform/gdi/metafile_recorder.h for what
// each call records). It keeps its own state as any DC and answers
// GetDeviceCaps for `reference` (the display for null), whose size and
// resolution the header gives. `frame` is the picture's size in 0.01 mm,
// right and bottom included (null: computed from what is drawn); its left
// and top must be less than its right and bottom. `description` (may be
// null) is "application\0picture\0\0". With a file name (relative to the
// current directory as it is now) the metafile is written to that file when
// it is closed. Null on failure: ERROR_INVALID_HANDLE for a bad reference
// DC, ERROR_INVALID_PARAMETER for a frame refused, the error of a file name
// whose folder cannot be used.
HDC WINAPI CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description);
// Ends the recording and returns the metafile (written to the DC's file
// when it has one); the DC is deleted. Null for a DC that is not a
// metafile DC (ERROR_INVALID_HANDLE) or when the metafile cannot be made or
// written, the DC then staying as it was.
HENHMETAFILE WINAPI CloseEnhMetaFile(HDC dc);
// On a metafile DC, records the `size` bytes of `data` as an EMR_GDICOMMENT;
// on any other DC, does nothing. TRUE, or FALSE for null data with a size
// above 0 or a size above 2^31 - 16.
BOOL WINAPI GdiComment(HDC dc, UINT size, const BYTE* data);

// ---- Handles ---------------------------------------------------------------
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

// ---- Playing ---------------------------------------------------------------
// Plays the metafile's records on `dc`. The picture's frame (the header's
// rclFrame in 0.01 mm, made pixels of the reference device by szlDevice
// over szlMillimeters) is mapped onto `rect` (logical units of `dc`, its
// corners in either order: a flipped rectangle mirrors the picture), and
// that mapping is followed by the DC's own world and page transforms. The
// records play inside a SaveDC of the DC, starting from a DC's defaults
// (MM_TEXT, no world transform, GM_COMPATIBLE, the default colours, modes,
// pen, brush and font, no path, the current position at the origin) but
// under the DC's clip, which no record widens; the metafile's SaveDC and
// RestoreDC records nest inside and never restore past the playing's own
// state. Afterwards the DC is exactly as it was, and the objects the
// records made and left are deleted.
// A record is checked before any of its fields is read; a record that
// fails its checks, whose call fails, or of a type not played here (text,
// bitmaps and palettes so far) is passed over, and the rest play. TRUE when
// every record played; FALSE with ERROR_INVALID_DATA when one was passed
// over (EnumEnhMetaFile with PlayEnhMetaFileRecord tells which). FALSE for
// a bad DC or metafile handle (ERROR_INVALID_HANDLE), a null rectangle
// (ERROR_INVALID_PARAMETER), and a metafile DC, which cannot record a
// playing yet (ERROR_NOT_SUPPORTED).
// GDI comments play as nothing, public ones (GDICOMMENT_BEGINGROUP,
// GDICOMMENT_ENDGROUP, GDICOMMENT_MULTIFORMATS, ...) and EMF+ ones alike, so
// that a file of EMF+ and EMF records plays its EMF part; a file of EMF+
// records only, whose EMF+ header comment does not mark it dual, has its
// drawing in EMF+ records, which are not played: its header comment is
// passed over, so that the playing answers FALSE with ERROR_INVALID_DATA
// rather than TRUE for a picture it did not draw.
BOOL WINAPI PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
// Calls `callback` for every record of the metafile, header and EMR_EOF
// included, with an object table of the header's nHandles entries. With a
// DC, the DC is set up as PlayEnhMetaFile sets it up for `rect` before the
// first record and left as it was after the last, and PlayEnhMetaFileRecord
// called from the callback on that DC and table plays as PlayEnhMetaFile
// would; with a null DC `rect` is not used. The records are a copy, so the
// callback may delete the metafile. TRUE when every callback returned
// nonzero; FALSE when one returned 0 (no further record is enumerated), for
// a bad handle (ERROR_INVALID_HANDLE), a null callback, or a DC given with
// a null rectangle (ERROR_INVALID_PARAMETER), and for a metafile DC
// (ERROR_NOT_SUPPORTED).
BOOL WINAPI EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC callback, LPVOID data, const RECT* rect);
// Plays one record on `dc` with `table` of `handles` entries, checked as
// PlayEnhMetaFile checks it; the record is read only within its nSize
// bytes. Inside EnumEnhMetaFile's callback (same DC and table) it plays
// within that playing; otherwise the record acts on the DC as it stands.
// TRUE when the record played; FALSE with ERROR_INVALID_DATA when it was
// passed over; FALSE for a bad DC (ERROR_INVALID_HANDLE), a null table or
// record (ERROR_INVALID_PARAMETER).
BOOL WINAPI PlayEnhMetaFileRecord(HDC dc, LPHANDLETABLE table, const ENHMETARECORD* record, UINT handles);

WIN32_END_DECLS
#pragma GCC visibility pop
