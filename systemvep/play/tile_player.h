// TilePlayer: the offscreen tiles of the autodither path, and the playing of
// one recorded page through them onto the printer's page.
//
// Two DCs of 1024 x 1024 pixels are made, as the path has always made them:
//  - memB = CreateCompatibleDC(printer) holding bitmapB =
//    CreateCompatibleBitmap(printer, 1024, 1024), pixels like the page's. It
//    is the tile: each part of a page is drawn here and copied to its place.
//  - memA = CreateCompatibleDC(NULL) holding bitmapA =
//    CreateCompatibleBitmap(memA, 1024, 1024), in the HALFTONE stretch mode.
//    A DC made from no device holds a 1x1 monochrome bitmap, so bitmapA is
//    monochrome and cannot carry the colour drawing: nothing is drawn in it
//    or copied from it. It is made and released with memB and counts in the
//    memory the path holds, which is the two tiles whatever the page size.
//
// A page is covered by tiles from its top left corner, 1024 pixels apart,
// the last ones of a row or column cut to the page (HORZRES x VERTRES of the
// printer DC). For each tile, memB is filled white (the colour a new page
// has), takes the printer DC's drawing attributes (mix mode, fill mode,
// background mode and colour, text colour) and its mapping from logical
// units to pixels moved by the tile's corner (the viewport origin and the
// brush origin less the corner), so that each pixel of the tile is the one
// direct playing would draw on the page. The page's prelude and the entries
// that reach the tile (play/page_index.h) are played into it with
// PlayInstructionRun, each state instruction only when something that draws
// follows it before another of its kind replaces it (a pen changed ten
// times between two figures of another tile is made once there), between SaveDC and RestoreDC of memB, and the plot
// job's own playing state (inside clip, held-back fill mode, open path) is
// set back before each tile to what it was when the TilePlayer was made.
// The tile is then copied to the page with StretchBlt(SRCCOPY) 1:1 under
// HALFTONE (which copies it exactly), the printer DC between SaveDC and
// RestoreDC with MM_TEXT, no world transform and no clip region: the clip
// regions of the list act inside the tile, and the printer's own clip cuts
// nothing the tiles carry.
#pragma once

#include <stddef.h>

#include <vector>

#include "job/plot_context.h"
#include "play/page_index.h"
#include "plot_device.h"
#include "windows.h"

class TilePlayer {
 public:
  static constexpr int kTileSize = 1024;

  // Makes both tiles for `printer`; what is made before a failure is kept
  // and released by the destructor.
  TilePlayer(PlotDevice* device, HDC printer);
  ~TilePlayer();
  TilePlayer(const TilePlayer&) = delete;
  TilePlayer& operator=(const TilePlayer&) = delete;

  // True when memB and its bitmap were made (memA is not drawn from).
  bool Ready() const { return m_memB && m_bitmapB && m_keptB; }

  // Plays the page into each tile of the printer's current page and copies
  // the tile onto it. Nothing when the printer has no printable size or the
  // tiles are not ready.
  void PlayPage(const RecordedPage& page);

  // What the last PlayPage did: tiles played and instructions handed to the
  // player over all of them.
  size_t tilesPlayed() const { return m_tilesPlayed; }
  size_t instructionsPlayed() const { return m_instructionsPlayed; }

 private:
  struct PrinterState {
    int rop2, polyFillMode, bkMode, graphicsMode;
    COLORREF bkColor, textColor;
    XFORM world;
    POINT windowOrg, viewportOrg, brushOrg;
    SIZE windowExt, viewportExt;
  };
  struct PlayingState {
    int clipIsRect;
    RECT clipBox, clipMinRect;
    int hasClipMinRect, pathOpen, fillMode;
  };

  // The instructions to play in the tile into m_nodes: the state ones held
  // back until something drawn (or played everywhere) follows them, the
  // last of each kind then played in list order.
  void SelectNodes(const RecordedPage& page, const RECT& tile);
  void PrepareTile(const PrinterState& printer, int left, int top);
  void ResetPlayingState();

  PlotDevice* m_device;
  HDC m_printer;
  HDC m_memA = nullptr, m_memB = nullptr;
  HBITMAP m_bitmapA = nullptr, m_bitmapB = nullptr;
  HGDIOBJ m_keptA = nullptr, m_keptB = nullptr;
  PlayingState m_start = {};
  std::vector<PlotInstruction*> m_nodes;
  std::vector<PlotInstruction*> m_pending;
  size_t m_tilesPlayed = 0, m_instructionsPlayed = 0;
};
