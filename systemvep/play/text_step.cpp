// S_TextOutW: a run of text in its recorded font, at the baseline of its
// base point, in the last pen's colour.
#include <stddef.h>
#include <string.h>

#include <memory>
#include <new>

#include "play/inside_clip.h"
#include "play/play_steps.h"
#include "record/instruction.h"
#include "record/scoped_text_drawing.h"
#include "record/text_copy.h"

namespace {

// The characters of a TextCopy ended by a 0 and, when it holds spacing
// values, those values after them on a 4-byte boundary: in the TextCopy
// they lie on a 2-byte boundary when the count is odd.
struct TextRun {
  std::unique_ptr<BYTE[]> block;
  const WCHAR* text = nullptr;
  const INT* advances = nullptr;
};

bool CopyRun(const BYTE* copy, DWORD count, TextRun* run) {
  int flag = 0;
  memcpy(&flag, copy + TextCopySpacingFlagOffset(count), sizeof(flag));
  const unsigned long long advancesAt = (2ull * (count + 1ull) + 3) & ~3ull;
  const unsigned long long bytes = advancesAt + (flag ? 4ull * count : 0);
  if (bytes > 0xFFFFFFFFull) return false;
  run->block.reset(new (std::nothrow) BYTE[static_cast<size_t>(bytes)]);
  if (!run->block) return false;
  BYTE* block = run->block.get();
  memcpy(block, copy + offsetof(TextCopy, text), 2 * static_cast<size_t>(count));
  memset(block + 2 * static_cast<size_t>(count), 0, 2);
  run->text = reinterpret_cast<const WCHAR*>(block);
  if (flag) {
    memcpy(block + advancesAt, copy + TextCopySpacingOffset(count), 4 * static_cast<size_t>(count));
    run->advances = reinterpret_cast<const INT*>(block + advancesAt);
  }
  return true;
}

}  // namespace

bool PlayTextOutW(PlaybackState& state) {
  const PlotInstruction* node = state.instruction;
  const POINT* base = static_cast<const POINT*>(node->param);
  const BYTE* copy = static_cast<const BYTE*>(node->data);
  if (!base || !copy || node->size < 0) return true;
  const DWORD count = static_cast<DWORD>(node->size);
  TextRun run;
  if (!CopyRun(copy, count, &run)) return true;  // no memory for the copy: the text is left out
  LOGFONTW font;
  memcpy(&font, copy, sizeof(font));
  ScopedTextDrawing drawing(state.hdc, font, state.drawColor);
  const bool insideClip = state.context->useInsideClip != 0;
  if (insideClip) ApplyInsideClip(state);
  ExtTextOutW(state.hdc, base->x, base->y, 0, nullptr, run.text, count, run.advances);
  // The inside clip keeps the DC without a clip region between steps.
  if (insideClip) SelectClipRgn(state.hdc, nullptr);
  return true;
}
