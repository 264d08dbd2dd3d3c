#include "play/play_instructions.h"

#include "job/plot_context.h"
#include "play/gdiplus_session.h"
#include "play/playback_state.h"
#include "play/step_table.h"
#include "record/instruction.h"
#include "record/owned_selection.h"

namespace {

constexpr float kMiterLimit = 10.0f;

// One device pixel in logical units: the x distance of device (0, 0) and
// (1, 1) mapped back to logical units, 0 when x grows to the left.
int PixelSize(HDC hdc) {
  POINT points[2] = {{0, 0}, {1, 1}};
  DPtoLP(hdc, points, 2);
  const long long size = static_cast<long long>(points[1].x) - points[0].x;
  if (size < 0) return 0;
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
}

// The entry pen and brush go back into hdc; the player's last ones, which
// they replace, are deleted.
void RestoreEntryObjects(PlaybackState& state) {
  RestoreKeptObject(state.hdc, &state.entryPen);
  RestoreKeptObject(state.hdc, &state.entryBrush);
}

}  // namespace

namespace {

// The player's entry, the walk of `next` until it gives null, and the exit.
template <typename Next>
int Play(PlotDevice* device, HDC hdc, bool offscreen, Next&& next) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context || context->bridge) return 1;

  GdiplusSession gdiplus;
  PlaybackState state = {};
  state.gdiplus = &gdiplus;
  state.hdc = hdc;
  state.device = device;
  state.context = context;
  state.drawColor = RGB(0, 0, 0);
  state.offscreen = offscreen;
  SelectOwnedObject(hdc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)), &state.entryPen);
  SelectOwnedObject(hdc, CreateSolidBrush(RGB(0, 0, 0)), &state.entryBrush);
  SetMiterLimit(hdc, kMiterLimit, nullptr);
  state.pixelSize = PixelSize(hdc);

  for (PlotInstruction* node = next(); node; node = next()) {
    const PlayStep step = StepOfKind(node->kind);
    if (!step) continue;
    state.instruction = node;
    if (!step(state)) {
      RestoreEntryObjects(state);
      return 0;
    }
  }
  RestoreEntryObjects(state);
  return 1;
}

}  // namespace

int PlayInstructions(PlotDevice* device, HDC hdc) {
  PlotInstruction* node = device && device->context ? device->context->head : nullptr;
  bool first = true;
  return Play(device, hdc, /*offscreen=*/false, [&]() -> PlotInstruction* {
    if (!first && node) node = node->next;
    first = false;
    return node;
  });
}

int PlayInstructionRun(PlotDevice* device, HDC hdc, PlotInstruction* const* nodes, size_t count) {
  size_t i = 0;
  return Play(device, hdc, /*offscreen=*/true, [&]() -> PlotInstruction* { return i < count ? nodes[i++] : nullptr; });
}
