// Kernel services: global memory, private profile strings, files and
// folders, time, module paths, the wide-string helpers and the conversion
// between UTF-8 and UTF-16.
#pragma once

#include <stdarg.h>

#include "win32/base_types.h"

// ---- Global memory -------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// ---- Files ---------------------------------------------------------------
#define GENERIC_READ 0x80000000UL
#define GENERIC_WRITE 0x40000000UL
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_WRITE_THROUGH 0x80000000
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

// ---- Error codes (GetLastError) -------------------------------------------
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_INVALID_DATA 13
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_NOT_SUPPORTED 50
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_DIR_NOT_EMPTY 145
#define ERROR_DISCARDED 157
#define ERROR_NOT_LOCKED 158
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_DIRECTORY 267
#define ERROR_INVALID_FLAGS 1004
#define ERROR_NO_UNICODE_TRANSLATION 1113
#define ERROR_CANT_RESOLVE_FILENAME 1921

// ---- Code pages ------------------------------------------------------------
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// ---- Time ----------------------------------------------------------------
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

#ifdef __cplusplus
static_assert(sizeof(SYSTEMTIME) == 16);
#endif

#pragma GCC visibility push(default)
WIN32_BEGIN_DECLS

DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);

// Global memory. A GMEM_FIXED block's handle is its address; a
// GMEM_MOVEABLE block's handle is a separate value (never the address, never
// reused) whose address GlobalLock gives, counting locks. GlobalAlloc
// returns null with ERROR_NOT_ENOUGH_MEMORY for sizes above 0x7FFF0000 or
// when memory runs out, and ERROR_INVALID_PARAMETER for unknown flags; a
// zero-byte movable block locks to null (discarded). For a null, freed or
// unknown handle GlobalLock gives null, GlobalSize 0, GlobalUnlock FALSE
// (ERROR_INVALID_HANDLE) and GlobalFree returns the handle; GlobalFree(null)
// is null. GlobalUnlock returns TRUE while locks remain, FALSE with
// ERROR_SUCCESS at the last and FALSE with ERROR_NOT_LOCKED when unlocked.
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID WINAPI GlobalLock(HGLOBAL mem);
BOOL WINAPI GlobalUnlock(HGLOBAL mem);
SIZE_T WINAPI GlobalSize(HGLOBAL mem);
HGLOBAL WINAPI GlobalFree(HGLOBAL mem);

// Profile (INI) files, read by Windows' rules (names without regard to
// case, blanks trimmed, matching quotes dropped, ';' comments, first
// duplicate wins; UTF-8 with or without BOM, UTF-16 with BOM). The value, or
// the default (null: "", trailing blanks dropped) when the file, section or
// key is missing, is cut to size - 1 units and terminated; the result is the
// units copied without terminator. A null section lists the section names,
// a null key the section's keys, as NUL-separated names ending in two NULs
// (cut: size - 2 returned). A relative file name is relative to the current
// directory. GetPrivateProfileIntW reads the value as _wtoi does, giving the
// default for a missing or empty value.
DWORD WINAPI GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue, LPWSTR returned,
                                      DWORD size, LPCWSTR fileName);
UINT WINAPI GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName);

// Files and folders. Names take '\' or '/' between folders and are
// relative to the current directory unless they start with a separator; a
// drive prefix ("C:") fails with ERROR_PATH_NOT_FOUND. Failures set the
// error codes Windows sets: ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND
// (the file / its folder is missing), ERROR_FILE_EXISTS (CREATE_NEW),
// ERROR_ALREADY_EXISTS (CreateDirectoryW; also set on success by
// CREATE_ALWAYS and OPEN_ALWAYS when the file was there),
// ERROR_ACCESS_DENIED (a folder opened as a file, a read-only file deleted,
// reading or writing without that access), ERROR_SHARING_VIOLATION (share
// modes, enforced among this process's handles), ERROR_INVALID_HANDLE.
// Overlapped I/O is not supported (ERROR_INVALID_PARAMETER). ReadFile at
// the end of the file succeeds with 0 bytes. SetFilePointer without a high
// part refuses positions past 32 bits; on success it sets ERROR_SUCCESS so
// that a low part of 0xFFFFFFFF can be told from INVALID_SET_FILE_POINTER.
// GetFileAttributesW gives FILE_ATTRIBUTE_DIRECTORY or
// FILE_ATTRIBUTE_ARCHIVE, with FILE_ATTRIBUTE_READONLY for a file its owner
// may not write.
HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                          DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod);
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
BOOL WINAPI CloseHandle(HANDLE object);
BOOL WINAPI DeleteFileW(LPCWSTR fileName);
BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES security);
BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName);
DWORD WINAPI GetFileAttributesW(LPCWSTR fileName);
// Process folders, in Linux form ('/'). GetTempPathW gives TMPDIR (or
// /tmp) with a trailing '/'. GetTempPathW and GetCurrentDirectoryW return
// the length copied without terminator, or, when the buffer is too small,
// the size needed with terminator (the buffer left alone).
// GetModuleFileNameW names the running executable for a null module (other
// modules: 0, ERROR_MOD_NOT_FOUND); cut to size - 1 units, it returns size
// with ERROR_INSUFFICIENT_BUFFER.
DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer);
DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName);
DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

void WINAPI GetLocalTime(LPSYSTEMTIME systemTime);
DWORD WINAPI GetTickCount(void);

// The identifier of the calling process, unique among the processes running
// at the same moment.
DWORD WINAPI GetCurrentProcessId(void);

// Wide strings. A null argument is no fault: lstrlenW gives 0, the copies
// and lstrcatW return null, and the comparisons sort null first. lstrcmpW
// compares by code unit, lstrcmpiW by code unit after folding the case of
// Latin, Greek and Cyrillic letters (neither applies a language's sort
// rules); both return -1, 0 or 1. lstrcpynW copies at most maxLength - 1
// units and terminates (nothing for maxLength <= 0).
int WINAPI lstrlenW(LPCWSTR string);
int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b);
int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b);
LPWSTR WINAPI lstrcpyW(LPWSTR dest, LPCWSTR src);
LPWSTR WINAPI lstrcpynW(LPWSTR dest, LPCWSTR src, int maxLength);
LPWSTR WINAPI lstrcatW(LPWSTR dest, LPCWSTR src);

// printf-style formatting into UTF-16 with at most `count` units written,
// terminator included. Formats: %d %i %u %x %X %o %c %s (wide string) %S
// (narrow UTF-8 string) %f %e %g %a %p %%, with flags, width (also *),
// precision and the size prefixes h hh l ll I64 z; %hs/%ls and %hc/%lc
// choose narrow/wide text explicitly. Returns the number of units written
// without the terminator, or -1 when the output did not fit (the buffer
// then holds the cut, terminated text), for a null buffer or format, a
// count of 0, or a format that cannot be honoured (unknown conversion, %n,
// a width or precision above 1,000,000; the buffer is then left empty).
int _snwprintf_s(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int _vsnwprintf_s(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);
// As _snwprintf_s, except that output which does not fit leaves the buffer
// empty, as the C runtime's swprintf_s does.
int swprintf_s(WCHAR* buffer, size_t count, const WCHAR* format, ...);
// The number of units the formatted text needs, without the terminator, or
// -1 for a format that cannot be honoured.
int _vscwprintf(const WCHAR* format, va_list args);
// Leading white space, one sign, decimal digits up to the first other
// character; 0 when there are none or for null; INT_MAX / INT_MIN when out
// of range.
int _wtoi(const WCHAR* string);

// Code page conversion. Only CP_UTF8 is served: any other code page fails
// with ERROR_INVALID_PARAMETER. The first length counts the input's units
// (bytes of UTF-8, code units of UTF-16); -1 means the input runs to its
// terminator, which is then converted and counted too. The second length is
// the output's size in its units. A size of 0 asks for the size needed: the
// output pointer is not used and the result is that size. Otherwise the
// result is the number of units written; no terminator is added beyond the
// input's own.
// On failure the result is 0, the output is left alone and the last error
// says why:
// - ERROR_INVALID_PARAMETER: a null input, an input length of 0 or below
//   -1, a negative output size, a null output with a size above 0, input and
//   output at the same address, a default character or used-default flag
//   given to WideCharToMultiByte (UTF-8 can write every character, so it
//   needs none), or a result longer than an int can count;
// - ERROR_INVALID_FLAGS: a flag other than MB_ERR_INVALID_CHARS to
//   MultiByteToWideChar or other than WC_ERR_INVALID_CHARS to
//   WideCharToMultiByte;
// - ERROR_INSUFFICIENT_BUFFER: the output size is above 0 but too small;
// - ERROR_NO_UNICODE_TRANSLATION: the input is invalid and
//   MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS was given.
// Without those flags invalid input is no failure: each maximal ill-formed
// UTF-8 subsequence (a stray continuation byte, a cut sequence, an overlong
// form, an encoded surrogate, a value above U+10FFFF) and each unpaired
// surrogate becomes one U+FFFD. The last error is left alone on success.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH multiByteStr, int multiByteLength, LPWSTR wideCharStr,
                               int wideCharLength);
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH wideCharStr, int wideCharLength, LPSTR multiByteStr,
                               int multiByteLength, LPCCH defaultChar, LPBOOL usedDefaultChar);

WIN32_END_DECLS
#pragma GCC visibility pop
