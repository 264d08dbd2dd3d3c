// A device context's call trace, and the text form of each kind of
// argument in its lines (the form is set out in gdi_trace.h). The lines are
// written by DcCall (gdi/entry_point.h), through which every GDI function
// that takes an HDC enters.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace gdi {

struct CallTrace {
  bool on = false;
  std::vector<std::string> lines;
};

namespace trace_text {

std::string Int(long long value);
std::string Hex(unsigned long value);  // colours, styles, flags, ROP codes
std::string Float(double value);
std::string Point(int x, int y);
std::string Rect(const RECT* rect);
std::string Points(const POINT* points, long long count);
std::string Ints(const INT* values, long long count);
std::string Dwords(const DWORD* values, long long count);
std::string Xform(const XFORM* xform);
// "..." with escapes, or NULL; length -1: up to the NUL.
std::string Quoted(const WCHAR* text, long long length);
std::string DocInfo(const DOCINFOW* info);
std::string Object(HGDIOBJ object);

}  // namespace trace_text

}  // namespace gdi
