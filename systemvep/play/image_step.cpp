// S_DrawImage: the recorded host image drawn in the player's form.
#include "host_image.h"
#include "play/host_image_drawing.h"
#include "play/play_steps.h"
#include "record/instruction.h"

bool PlayDrawImage(PlaybackState& state) {
  HostImage* image = static_cast<HostImage*>(state.instruction->data);
  if (image) DrawHostImage(state, image);
  return true;
}
