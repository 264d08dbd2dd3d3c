// TextOutW: a run of characters in a font, at a reference point.
#include <string.h>

#include <memory>
#include <new>

#include "record/arena.h"
#include "record/instruction.h"
#include "record/recorders.h"
#include "record/recording_job.h"
#include "record/scoped_text_drawing.h"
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

// Spacing values up to this count are converted in the function's own
// buffer; more take an array block, released once the text is drawn.
constexpr int kOwnSpacingValues = 512;

// Bridge mode: the text drawn at once at the baseline of (x, y), with a
// transparent background, in the last pen's colour, the spacing values
// truncated toward zero. 0 when the array block for the spacing cannot be
// had; then nothing is drawn.
int DrawTextAtOnce(const PlotContext& job, const LOGFONTW& font, int x, int y, const WCHAR* text, int count,
                   const double* spacing) {
  INT own[kOwnSpacingValues];
  std::unique_ptr<INT[]> allocated;
  INT* advances = nullptr;
  if (spacing) {
    if (count > kOwnSpacingValues) {
      allocated.reset(new (std::nothrow) INT[count]);
      if (!allocated) return 0;
      advances = allocated.get();
    } else {
      advances = own;
    }
    for (int i = 0; i < count; ++i) advances[i] = TruncateToLong(spacing[i]);
  }
  {
    ScopedTextDrawing drawing(job.hdc, font, job.penColor);
    ExtTextOutW(job.hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), advances);
  }
  return 1;
}

}  // namespace

int plot::TextOutW(PlotDevice* device, const LOGFONTW* font, int x, int y, const WCHAR* text, int count,
                   const double* spacing) {
  PlotContext* job = RecordingJob(device);
  if (!job || !font || count < 0 || (count > 0 && !text)) return 1;
  // A count whose TextCopy does not fit in 32 bits is more characters than
  // the address space holds: refused in both behaviours.
  DWORD bytes = 0;
  if (!TextCopyBytes(count, &bytes)) return 0;
  if (job->bridge) return DrawTextAtOnce(*job, *font, x, y, text, count, spacing);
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
