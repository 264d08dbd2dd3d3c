#include "gdi/call_trace.h"

#include <stdio.h>
#include <string.h>

#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/device_context.h"
#include "gdi/font.h"
#include "gdi/pen.h"
#include "gdi/region_object.h"
#include "gdi_trace.h"
#include "kernel/utf16.h"

namespace gdi {
namespace {

// Arrays longer than this are written by their length only; past
// kMaxRealCount they cannot be real (their byte size would not fit the
// address space) and are not read at all.
constexpr long long kMaxListedCount = 100000;
constexpr long long kMaxRealCount = 0x0FFFFFFF;

// The text of an array that is not listed, or an empty string when it is.
std::string Unlisted(long long count) {
  if (count < 0 || count > kMaxRealCount) return "invalid";
  if (count > kMaxListedCount) return "[" + std::to_string(count) + " entries]";
  return std::string();
}

std::string HexText(unsigned long value) {
  char buffer[16];
  snprintf(buffer, sizeof buffer, "0x%08lX", value);
  return buffer;
}

// The shortest text that reads back as the value: of the precisions that
// read back, the one that writes fewest characters ("10" rather than the
// "1e+01" of the lowest precision), the lowest of equals.
std::string FloatText(double value) {
  char buffer[40];
  std::string shortest;
  for (int precision = 1; precision <= 17; ++precision) {
    snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    double back = 0;
    sscanf(buffer, "%lf", &back);
    if ((back == value || precision == 17) && (shortest.empty() || strlen(buffer) < shortest.size())) shortest = buffer;
  }
  return shortest;
}

template <typename T>
std::string IntArray(const T* values, long long count) {
  if (!values) return "NULL";
  if (std::string u = Unlisted(count); !u.empty()) return u;
  std::string text = "[";
  for (long long i = 0; i < count; ++i) {
    if (i) text += ",";
    text += std::to_string(values[i]);
  }
  return text + "]";
}

std::string EntryList(const std::vector<DWORD>& entries) {
  std::string text = "[";
  for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + std::to_string(entries[i]);
  return text + "]";
}

std::string RectText(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

}  // namespace

namespace trace_text {

std::string Int(long long value) { return std::to_string(value); }
std::string Hex(unsigned long value) { return HexText(value); }
std::string Float(double value) { return FloatText(value); }
std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
std::string Rect(const RECT* rect) { return rect ? RectText(*rect) : "NULL"; }

std::string Points(const POINT* points, long long count) {
  if (!points) return "NULL";
  if (std::string u = Unlisted(count); !u.empty()) return u;
  std::string text = "[";
  for (long long i = 0; i < count; ++i) {
    if (i) text += ",";
    text += Point(points[i].x, points[i].y);
  }
  return text + "]";
}

std::string Ints(const INT* values, long long count) { return IntArray(values, count); }
std::string Dwords(const DWORD* values, long long count) { return IntArray(values, count); }

std::string Xform(const XFORM* x) {
  if (!x) return "NULL";
  return "[" + FloatText(x->eM11) + "," + FloatText(x->eM12) + "," + FloatText(x->eM21) + "," + FloatText(x->eM22) +
         "," + FloatText(x->eDx) + "," + FloatText(x->eDy) + "]";
}

std::string Quoted(const WCHAR* text, long long length) {
  if (!text) return "NULL";
  if (length < -1 || length > kMaxRealCount) return "invalid";
  std::string utf8 = length < 0 ? kernel::Utf16ToUtf8(text) : kernel::Utf16ToUtf8(text, static_cast<size_t>(length));
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string DocInfo(const DOCINFOW* info) {
  if (!info) return "NULL";
  return "{doc=" + Quoted(info->lpszDocName, -1) + ", output=" + Quoted(info->lpszOutput, -1) + "}";
}

std::string Object(HGDIOBJ object) { return gditrace::Describe(object); }

}  // namespace trace_text

}  // namespace gdi

namespace gditrace {

using namespace gdi;

bool Enable(HDC dc, bool on) {
  DeviceContext* context = LookupDC(dc);
  if (!context) return false;
  context->trace.on = on;
  return true;
}

std::vector<std::string> Calls(HDC dc) {
  DeviceContext* context = LookupDC(dc);
  return context ? context->trace.lines : std::vector<std::string>();
}

void Clear(HDC dc) {
  if (DeviceContext* context = LookupDC(dc)) context->trace.lines.clear();
}

std::string Describe(HGDIOBJ object) {
  if (!object) return "NULL";
  GdiObject* o = LookupObject(object);
  if (!o) return "invalid";
  switch (o->kind()) {
    case ObjectKind::Pen: {
      const Pen* p = static_cast<const Pen*>(o);
      return "pen{style=" + HexText(p->style) + ", width=" + std::to_string(p->width) + ", color=" + HexText(p->color) +
             "}";
    }
    case ObjectKind::ExtPen: {
      const Pen* p = static_cast<const Pen*>(o);
      return "extpen{style=" + HexText(p->style) + ", width=" + std::to_string(p->width) +
             ", brush=" + std::to_string(p->brush.lbStyle) + ", color=" + HexText(p->brush.lbColor) +
             ", hatch=" + std::to_string(p->brush.lbHatch) + ", entries=" + EntryList(p->userStyle) + "}";
    }
    case ObjectKind::Brush: {
      const Brush* b = static_cast<const Brush*>(o);
      ULONG_PTR hatch = b->log.lbStyle == BS_HATCHED ? b->log.lbHatch : 0;
      return "brush{style=" + std::to_string(b->log.lbStyle) + ", color=" + HexText(b->log.lbColor) +
             ", hatch=" + std::to_string(hatch) + "}";
    }
    case ObjectKind::Font: {
      const LOGFONTW& f = static_cast<const Font*>(o)->log;
      return "font{height=" + std::to_string(f.lfHeight) + ", width=" + std::to_string(f.lfWidth) +
             ", escapement=" + std::to_string(f.lfEscapement) + ", weight=" + std::to_string(f.lfWeight) +
             ", italic=" + std::to_string(f.lfItalic) + ", face=" + trace_text::Quoted(f.lfFaceName, -1) + "}";
    }
    case ObjectKind::Bitmap: {
      const Bitmap* b = static_cast<const Bitmap*>(o);
      return "bitmap{width=" + std::to_string(b->width) + ", height=" + std::to_string(b->height) +
             ", bits=" + std::to_string(b->bitsPerPixel) + "}";
    }
    case ObjectKind::Region: {
      const raster::Region* region = RegionOf(static_cast<HRGN>(object));
      std::string text = "region{rects=[";
      if (region) {
        bool first = true;
        for (const RECT& r : region->Rects()) {
          if (!first) text += ",";
          first = false;
          text += RectText(r);
        }
      }
      return text + "]}";
    }
    case ObjectKind::DC:
      return "dc{}";
    case ObjectKind::MemDC:
      return "memdc{}";
    case ObjectKind::EnhMetaDC:
      return "emfdc{}";
    case ObjectKind::Palette:
      return "palette{}";
    case ObjectKind::EnhMetafile:
      return "emf{}";
  }
  return "invalid";
}

size_t LiveObjectCount() { return gdi::LiveObjectCount(); }

}  // namespace gditrace
