// DocInfoCopy: the data payload of S_StartDoc, one block in payloadArena.
//
// Layout, with n and m the UTF-16 lengths (terminators included; 0 for a
// null pointer) of the document and output names:
//   0   DOCINFOW: cbSize and fwType as passed, lpszDocName -> offset 20,
//       lpszOutput -> offset 22 + 2n, lpszDatatype the host's pointer
//   20  n units of the document name
//   20 + 2n  one zero unit
//   22 + 2n  m units of the output name
//   22 + 2n + 2m  one zero unit
// 24 + 2(n + m) bytes in all, zero-filled before the copy; the first 20
// bytes are a DOCINFOW that StartDocW takes as it stands.
#pragma once

#include "record/byte_count.h"
#include "windows.h"

struct DocInfoCopy {
  DOCINFOW info;
  WCHAR text[2];  // the names and their gaps follow from here
};

static_assert(sizeof(DOCINFOW) == 20);
static_assert(offsetof(DocInfoCopy, info) == 0);
static_assert(offsetof(DocInfoCopy, text) == 20);
static_assert(sizeof(DocInfoCopy) == 24);  // the record of two null names

// The record's bytes for names of n and m units; false when they cannot be
// counted in 32 bits.
inline bool DocInfoCopyBytes(int n, int m, DWORD* bytes) {
  if (n < 0 || m < 0) return false;
  return CountedBytes(n, 2, 24, bytes) && CountedBytes(m, 2, *bytes, bytes);
}

// Builds the record of the host's DOCINFOW in payloadArena. A null `info`
// stands for a document without names: cbSize 20, every other field zero,
// both names empty (24 bytes). Null when the arena cannot supply the
// record or its size does not fit in 32 bits.
DocInfoCopy* CopyDocInfo(const DOCINFOW* info);
