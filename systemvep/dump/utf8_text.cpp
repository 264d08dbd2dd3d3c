#include "dump/utf8_text.h"

#include <cstring>

namespace {

// Units converted at a time; each gives at most 3 bytes of UTF-8.
constexpr size_t kPieceUnits = 2048;
constexpr size_t kMaxBytesPerUnit = 3;
static_assert(kPieceUnits * kMaxBytesPerUnit <= DumpBuffer::kMaxReserve);

bool IsHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

void PutUtf8(DumpBuffer* out, const uint8_t* units, size_t count) {
  WCHAR piece[kPieceUnits];
  while (count > 0) {
    size_t take = count < kPieceUnits ? count : kPieceUnits;
    memcpy(piece, units, take * sizeof(WCHAR));
    // A pair is never split between two pieces.
    if (take < count && IsHighSurrogate(piece[take - 1])) --take;
    uint8_t* room = out->Reserve(take * kMaxBytesPerUnit);
    if (!room) return;
    const int written = WideCharToMultiByte(CP_UTF8, 0, piece, static_cast<int>(take), reinterpret_cast<char*>(room),
                                            static_cast<int>(take * kMaxBytesPerUnit), nullptr, nullptr);
    if (written <= 0) {
      out->Fail();
      return;
    }
    out->Commit(static_cast<size_t>(written));
    units += take * sizeof(WCHAR);
    count -= take;
  }
}

void PutUtf8(DumpBuffer* out, const WCHAR* text) {
  if (!text) {
    out->PutText("(null)");
    return;
  }
  PutUtf8(out, reinterpret_cast<const uint8_t*>(text), static_cast<size_t>(lstrlenW(text)));
}
