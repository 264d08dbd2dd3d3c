#include "job/offscreen_play.h"

#include <new>

#include "job/plot_context.h"
#include "play/page_index.h"
#include "play/play_instructions.h"
#include "play/tile_player.h"
#include "record/doc_info_copy.h"
#include "record/instruction.h"

int PlayOffscreen(PlotDevice* device) {
  PlotContext* context = device ? device->context : nullptr;
  if (!context || context->bridge) return 1;
  HDC printer = context->hdc;
  if (!printer) return 0;

  PageIndex index;
  try {
    index = IndexPages(device, printer);
  } catch (const std::bad_alloc&) {
    return PlayInstructions(device, printer);
  }
  if (!index.startDoc) return 1;
  TilePlayer tiles(device, printer);
  if (!tiles.Ready()) return PlayInstructions(device, printer);

  // A document without names stands for a missing copy, as the player takes it.
  const DOCINFOW unnamed = {sizeof(DOCINFOW), u"", u"", nullptr, 0};
  const DocInfoCopy* copy = static_cast<const DocInfoCopy*>(index.startDoc->data);
  if (StartDocW(printer, copy ? &copy->info : &unnamed) <= 0) return 0;
  for (const RecordedPage& page : index.pages) {
    if (StartPage(printer) <= 0) continue;  // no page to copy to
    tiles.PlayPage(page);
    if (page.hasEndPage) EndPage(printer);
  }
  EndDoc(printer);
  return 1;
}
