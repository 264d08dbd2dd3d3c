// The calls with which bridge mode and the player play a metafile, as the
// call trace writes them, and the state of a DC they must leave as they
// found it.
#pragma once

#include <string>
#include <vector>

#include "support/metafile_bytes.h"
#include "windows.h"

// An XFORM as the trace writes it, from values that print as integers or
// short decimals.
inline std::string XformText(const XFORM& x) {
  const auto number = [](float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  return "[" + number(x.eM11) + "," + number(x.eM12) + "," + number(x.eM21) + "," + number(x.eM22) + "," +
         number(x.eDx) + "," + number(x.eDy) + "]";
}

inline std::string RectText(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

inline std::string PlayCall(const RECT& rect) { return "PlayEnhMetaFile(metafile=emf{}, rect=" + RectText(rect) + ")"; }

// The graphics mode and world transform of a DC, and how deep its saved
// states go (what the next SaveDC answers, taken back at once).
struct TransformState {
  int graphicsMode;
  XFORM world;
  int nextSave;
};

inline TransformState TransformStateOf(HDC dc) {
  TransformState state = {GetGraphicsMode(dc), {}, 0};
  GetWorldTransform(dc, &state.world);
  state.nextSave = SaveDC(dc);
  RestoreDC(dc, -1);
  return state;
}

inline bool operator==(const XFORM& a, const XFORM& b) {
  return a.eM11 == b.eM11 && a.eM12 == b.eM12 && a.eM21 == b.eM21 && a.eM22 == b.eM22 && a.eDx == b.eDx &&
         a.eDy == b.eDy;
}
inline bool operator==(const TransformState& a, const TransformState& b) {
  return a.graphicsMode == b.graphicsMode && a.world == b.world && a.nextSave == b.nextSave;
}
inline void PrintTo(const TransformState& s, std::ostream* out) {
  *out << "mode " << s.graphicsMode << ", world " << XformText(s.world) << ", next save " << s.nextSave;
}

// A DC in GM_ADVANCED with a world transform of its own (scale 2, moved by
// (5, 7)), so that what is put back is seen to be the DC's.
inline const XFORM kDcTransform = {2, 0, 0, 2, 5, 7};
inline void SetOtherTransform(HDC dc) {
  SetGraphicsMode(dc, GM_ADVANCED);
  SetWorldTransform(dc, &kDcTransform);
}

// A whole metafile handle of the smallest form; the caller deletes it.
inline HENHMETAFILE SmallMetafile() {
  const std::vector<uint8_t> bytes = MinimalMetafile();
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}
