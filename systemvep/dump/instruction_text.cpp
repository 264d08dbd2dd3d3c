#include "dump/instruction_text.h"

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "dump/utf8_text.h"
#include "pen_record.h"
#include "record/instruction_kinds.h"
#include "record/metafile_params.h"

const char kNotInBinaryDump[] = "(not in a binary dump)";
const char kMetafileNotSaved[] = "(not saved)";

namespace {

int32_t Int32At(const uint8_t* at) {
  int32_t value;
  memcpy(&value, at, sizeof(value));
  return value;
}

uint32_t Uint32At(const uint8_t* at) { return static_cast<uint32_t>(Int32At(at)); }

double DoubleAt(const uint8_t* at) {
  double value;
  memcpy(&value, at, sizeof(value));
  return value;
}

// The value as single precision gives it, rounding to nearest; values
// beyond the single range become infinite as the conversion of the
// hardware makes them (a plain cast of such a value is undefined in C++).
double RoundedToSingle(double value) {
  if (std::isnan(value)) return value;
  const double overflow = FLT_MAX + std::ldexp(1.0, 103);  // half a unit above the largest float
  if (std::fabs(value) >= overflow) return std::copysign(INFINITY, value);
  if (std::fabs(value) > FLT_MAX) return std::copysign(FLT_MAX, value);
  return static_cast<double>(static_cast<float>(value));
}

__attribute__((format(printf, 2, 3))) void PutFormat(DumpBuffer* out, const char* format, ...) {
  // Every format here is numbers and fixed words; a line of them stays
  // well inside the room asked for, and a longer one is asked for again.
  constexpr size_t kRoom = 512;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  uint8_t* room = out->Reserve(kRoom);
  int length = room ? vsnprintf(reinterpret_cast<char*>(room), kRoom, format, args) : -1;
  if (length >= static_cast<int>(kRoom)) {
    room = out->Reserve(static_cast<size_t>(length) + 1);
    length = room ? vsnprintf(reinterpret_cast<char*>(room), static_cast<size_t>(length) + 1, format, again) : -1;
  }
  va_end(again);
  va_end(args);
  if (length < 0) {
    out->Fail();
    return;
  }
  out->Commit(static_cast<size_t>(length));
}

// "label = string\r\n", the string from the list or the note that the
// file does not hold it.
void PutStringLine(DumpBuffer* out, const char* label, const ListStrings* strings, const WCHAR* text,
                   const char* missing) {
  out->PutText(label);
  if (!strings)
    out->PutText(kNotInBinaryDump);
  else if (!text && missing)
    out->PutText(missing);
  else
    PutUtf8(out, text);
  out->PutText("\r\n");
}

void PutDocInfo(const InstructionView& view, DumpBuffer* out) {
  PutFormat(out, "fwType = %d\r\n", Int32At(view.record + offsetof(DOCINFOW, fwType)));
  const ListStrings* s = view.strings;
  PutStringLine(out, "lpszDatatype = ", s, s ? s->dataType : nullptr, nullptr);
  PutStringLine(out, "lpszDocName = ", s, s ? s->docName : nullptr, nullptr);
  PutStringLine(out, "lpszOutput = ", s, s ? s->output : nullptr, nullptr);
}

void PutPoints(const InstructionView& view, DumpBuffer* out) {
  PutFormat(out, "count = %d\r\n", view.count);
  for (int32_t i = 0; i < view.count; ++i) {
    const uint8_t* point = view.points + static_cast<size_t>(i) * 8;
    PutFormat(out, "%d, %d | ", Int32At(point), Int32At(point + 4));
  }
  out->PutText("\r\n");
}

void PutPen(const InstructionView& view, DumpBuffer* out) {
  const uint8_t* pen = view.record;
  PutFormat(out, "elpBrushStyle = %d\r\n", Int32At(pen + offsetof(PenRecord, elpBrushStyle)));
  PutFormat(out, "elpColor = %d\r\n", Int32At(pen + offsetof(PenRecord, elpColor)));
  PutFormat(out, "elpNumEntries = %d\r\n", Int32At(pen + offsetof(PenRecord, elpNumEntries)));
  PutFormat(out, "elpPenData = %d\r\n", Int32At(pen + offsetof(PenRecord, elpPenData)));
  PutFormat(out, "elpPenStyle = %d\r\n", Int32At(pen + offsetof(PenRecord, elpPenStyle)));
  const uint8_t* entries = pen + offsetof(PenRecord, elpStyleEntry);
  PutFormat(out, "elpStyleEntry = %x,%x,%x,%x,%x,%x,%x,%x,%x,%x\r\n", Uint32At(entries), Uint32At(entries + 4),
            Uint32At(entries + 8), Uint32At(entries + 12), Uint32At(entries + 16), Uint32At(entries + 20),
            Uint32At(entries + 24), Uint32At(entries + 28), Uint32At(entries + 32), Uint32At(entries + 36));
  PutFormat(out, "elpWidth = %d\r\n", Int32At(pen + offsetof(PenRecord, elpWidth)));
}

void PutBrush(const InstructionView& view, DumpBuffer* out) {
  PutFormat(out, "lbColor = %x\r\n", Uint32At(view.record + offsetof(LOGBRUSH, lbColor)));
  PutFormat(out, "lbHatch = %d\r\n", Int32At(view.record + offsetof(LOGBRUSH, lbHatch)));
  PutFormat(out, "lbStyle = %d\r\n", Int32At(view.record + offsetof(LOGBRUSH, lbStyle)));
}

void PutMetafile(const InstructionView& view, DumpBuffer* out) {
  const uint8_t* transform = view.record + offsetof(MetafileParams, transform);
  for (int pair = 0; pair < 3; ++pair)
    PutFormat(out, "XFORM = %.3lf %.3lf \r\n", RoundedToSingle(DoubleAt(transform + pair * 16)),
              RoundedToSingle(DoubleAt(transform + pair * 16 + 8)));
  const uint8_t* rect = view.record + offsetof(MetafileParams, destination);
  PutFormat(out, "RECT = %d %d %d %d \r\n", Int32At(rect), Int32At(rect + 4), Int32At(rect + 8), Int32At(rect + 12));
  const ListStrings* s = view.strings;
  PutStringLine(out, "output = ", s, s ? s->metafilePath : nullptr, kMetafileNotSaved);
}

void PutFaceName(const uint8_t* face, DumpBuffer* out) {
  size_t units = 0;
  while (units < LF_FACESIZE && (face[2 * units] | face[2 * units + 1]) != 0) ++units;
  PutUtf8(out, face, units);
}

void PutText(const InstructionView& view, DumpBuffer* out) {
  PutFormat(out, "base.x = %d,base.y = %d\r\n", Int32At(view.record), Int32At(view.record + 4));
  const uint8_t* f = view.font;
  PutFormat(out,
            "lfHeight = %d,lfWidth = %d,lfEscapement = %d,lfOrientation = %d,lfWeight = %d,lfItalic = %d,"
            "lfUnderline = %d,lfStrikeOut = %d,lfCharSet = %d,lfOutPrecision = %d,lfClipPrecision = %d,"
            "lfQuality = %d,lfPitchAndFamily = %d,lfFaceName = ",
            Int32At(f + offsetof(LOGFONTW, lfHeight)), Int32At(f + offsetof(LOGFONTW, lfWidth)),
            Int32At(f + offsetof(LOGFONTW, lfEscapement)), Int32At(f + offsetof(LOGFONTW, lfOrientation)),
            Int32At(f + offsetof(LOGFONTW, lfWeight)), f[offsetof(LOGFONTW, lfItalic)],
            f[offsetof(LOGFONTW, lfUnderline)], f[offsetof(LOGFONTW, lfStrikeOut)], f[offsetof(LOGFONTW, lfCharSet)],
            f[offsetof(LOGFONTW, lfOutPrecision)], f[offsetof(LOGFONTW, lfClipPrecision)],
            f[offsetof(LOGFONTW, lfQuality)], f[offsetof(LOGFONTW, lfPitchAndFamily)]);
  PutFaceName(f + offsetof(LOGFONTW, lfFaceName), out);
  out->PutText("\r\nstrText = ");
  PutUtf8(out, view.chars, static_cast<size_t>(view.count));
  PutFormat(out, "\r\ncount = %d\r\n", view.count);
  if (view.spacing)
    for (int32_t i = 0; i < view.count; ++i) PutFormat(out, "%d,", Int32At(view.spacing + static_cast<size_t>(i) * 4));
  out->PutText("\r\n");
}

}  // namespace

void PutInstructionText(const InstructionView& view, DumpBuffer* out) {
  const InstructionKindInfo& kind = DescribeKind(view.kind);
  if (!(kind.readers & VEP_TEXT_DUMPED)) return;
  out->PutText(kind.name);
  out->PutText("\r\n");
  switch (view.kind & kKindMask) {
    case S_StartDoc:
      PutDocInfo(view, out);
      break;
    case S_SetPixel:
      PutFormat(out, "%d, %d\r\n", Int32At(view.record), Int32At(view.record + 4));
      break;
    case S_Polyline:
    case S_Polygon:
    case S_PolygonFill:
    case S_PolyBezier:
      PutPoints(view, out);
      break;
    case S_SetPolyFillMode:
      PutFormat(out, "mode = %d\r\n", view.value);
      break;
    case S_SetPen:
      PutPen(view, out);
      break;
    case S_SetBrush:
      PutBrush(view, out);
      break;
    case S_PlayEnhMetaFile:
      PutMetafile(view, out);
      break;
    case S_SetROP2:
      PutFormat(out, "Type = %d\r\n", view.value);
      break;
    case S_TextOutW:
      PutText(view, out);
      break;
    default:  // the kinds that show their name only
      break;
  }
  out->PutText("\r\n");
}
