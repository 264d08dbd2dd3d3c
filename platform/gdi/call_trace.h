// Writing one line of a device context's call trace (the form is set out
// in gdi_trace.h). Every GDI function that takes an HDC starts with
//
//   if (CallTrace* t = TraceOf(dc)) TraceLine(*t, "MoveToEx").Int("x", x).Int("y", y);
//
// and the line is stored when the TraceLine temporary goes away.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace gdi {

struct CallTrace {
  bool on = false;
  std::vector<std::string> lines;
};

// The trace of a live DC when it is switched on, else null.
CallTrace* TraceOf(HDC dc);

class TraceLine {
 public:
  TraceLine(CallTrace& trace, const char* name);
  ~TraceLine();
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;

  TraceLine& Int(const char* name, long long value);
  TraceLine& Hex(const char* name, unsigned long value);  // colours, styles, flags, ROP codes
  TraceLine& Float(const char* name, double value);
  TraceLine& Point(const char* name, int x, int y);
  TraceLine& Rect(const char* name, const RECT* rect);
  TraceLine& Points(const char* name, const POINT* points, long long count);
  TraceLine& Ints(const char* name, const INT* values, long long count);
  TraceLine& Dwords(const char* name, const DWORD* values, long long count);
  TraceLine& Bytes(const char* name, const BYTE* values, long long count);
  TraceLine& Xform(const char* name, const XFORM* xform);
  TraceLine& Text(const char* name, const WCHAR* text, long long length);  // length -1: up to the NUL
  TraceLine& DocInfo(const char* name, const DOCINFOW* info);
  TraceLine& Object(const char* name, HGDIOBJ object);
  // Any other value, already in its text form.
  TraceLine& Raw(const char* name, const std::string& text);

 private:
  void Name(const char* name);
  CallTrace& m_trace;
  std::string m_text;
  bool m_first = true;
};

// The text form of a string argument: "..." with escapes, or NULL.
std::string QuoteText(const WCHAR* text, long long length);

}  // namespace gdi
