// TextOutW: a run of characters in a font, at a reference point.
#include <string.h>

#include "record/arena.h"
#include "record/instruction.h"
#include "record/recorders.h"
#include "record/recording_job.h"
#include "record/text_copy.h"
#include "vepdriver.h"

namespace {

// The TextCopy of k characters: the font, the characters, the spacing flag
// and, when spacing values were passed, each truncated toward zero (values
// beyond the 32-bit range saturate). Null when the arena cannot supply it.
BYTE* CopyText(const LOGFONTW& font, const WCHAR* text, int k, const double* spacing, DWORD bytes) {
  BYTE* copy = static_cast<BYTE*>(payloadArena.AllocateAligned(bytes));
  if (!copy) return nullptr;
  const DWORD count = static_cast<DWORD>(k);
  memcpy(copy, &font, sizeof(LOGFONTW));
  if (count) memcpy(copy + offsetof(TextCopy, text), text, 2 * static_cast<size_t>(count));
  const int flag = spacing ? 1 : 0;
  memcpy(copy + TextCopySpacingFlagOffset(count), &flag, sizeof(flag));
  if (spacing) {
    BYTE* values = copy + TextCopySpacingOffset(count);
    for (DWORD i = 0; i < count; ++i) {
      const LONG value = TruncateToLong(spacing[i]);
      memcpy(values + 4 * static_cast<size_t>(i), &value, sizeof(value));
    }
  }
  return copy;
}

}  // namespace

int plot::TextOutW(PlotDevice* device, const LOGFONTW* font, int x, int y, const WCHAR* text, int count,
                   const double* spacing) {
  PlotContext* job = RecordingJob(device);
  if (!job || !font || count < 0 || (count > 0 && !text)) return 1;
  if (job->bridge) {
    // Drawn at once once the platform draws text; until then bridge mode
    // draws nothing here.
    return 1;
  }
  DWORD bytes = 0;
  if (!TextCopyBytes(count, &bytes)) return 0;
  PlotInstruction* node = NewInstruction(S_TextOutW);
  POINT* position = node ? static_cast<POINT*>(payloadArena.AllocateAligned(sizeof(POINT))) : nullptr;
  if (!position) return 0;
  position->x = x;
  position->y = y;
  BYTE* copy = CopyText(*font, text, count, spacing, bytes);
  if (!copy) return 0;
  node->param = position;
  node->data = copy;
  node->size = count;
  node->next = nullptr;
  AppendInstruction(job, node);
  return 1;
}
