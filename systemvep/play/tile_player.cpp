#include "play/tile_player.h"

#include <algorithm>
#include <new>

#include "play/inside_clip.h"
#include "play/play_instructions.h"
#include "record/instruction.h"

TilePlayer::TilePlayer(PlotDevice* device, HDC printer) : m_device(device), m_printer(printer) {
  if (PlotContext* context = device ? device->context : nullptr) {
    m_start = {context->clipIsRect,     context->clipBox,  context->clipMinRect,
               context->hasClipMinRect, context->pathOpen, context->fillMode};
  }
  m_memA = CreateCompatibleDC(nullptr);
  m_memB = CreateCompatibleDC(printer);
  if (m_memA) {
    m_bitmapA = CreateCompatibleBitmap(m_memA, kTileSize, kTileSize);
    if (m_bitmapA) m_keptA = SelectObject(m_memA, m_bitmapA);
    SetStretchBltMode(m_memA, HALFTONE);
  }
  if (m_memB) {
    m_bitmapB = CreateCompatibleBitmap(printer, kTileSize, kTileSize);
    if (m_bitmapB) m_keptB = SelectObject(m_memB, m_bitmapB);
  }
}

TilePlayer::~TilePlayer() {
  if (m_keptB) SelectObject(m_memB, m_keptB);
  if (m_bitmapB) DeleteObject(m_bitmapB);
  if (m_memB) DeleteDC(m_memB);
  if (m_keptA) SelectObject(m_memA, m_keptA);
  if (m_bitmapA) DeleteObject(m_bitmapA);
  if (m_memA) DeleteDC(m_memA);
}

void TilePlayer::ResetPlayingState() {
  PlotContext* context = m_device->context;
  ReleaseInsideClip(context);
  context->clipIsRect = m_start.clipIsRect;
  context->clipBox = m_start.clipBox;
  context->clipMinRect = m_start.clipMinRect;
  context->hasClipMinRect = m_start.hasClipMinRect;
  context->pathOpen = m_start.pathOpen;
  context->fillMode = m_start.fillMode;
}

void TilePlayer::PrepareTile(const PrinterState& p, int left, int top) {
  const RECT whole = {0, 0, kTileSize, kTileSize};
  PatBlt(m_memB, whole.left, whole.top, whole.right, whole.bottom, WHITENESS);
  SetROP2(m_memB, p.rop2);
  SetPolyFillMode(m_memB, p.polyFillMode);
  SetBkMode(m_memB, p.bkMode);
  SetBkColor(m_memB, p.bkColor);
  SetTextColor(m_memB, p.textColor);
  if (p.graphicsMode == GM_ADVANCED) {
    SetGraphicsMode(m_memB, GM_ADVANCED);
    SetWorldTransform(m_memB, &p.world);
  }
  SetMapMode(m_memB, MM_ANISOTROPIC);
  SetWindowExtEx(m_memB, p.windowExt.cx, p.windowExt.cy, nullptr);
  SetViewportExtEx(m_memB, p.viewportExt.cx, p.viewportExt.cy, nullptr);
  SetWindowOrgEx(m_memB, p.windowOrg.x, p.windowOrg.y, nullptr);
  SetViewportOrgEx(m_memB, p.viewportOrg.x - left, p.viewportOrg.y - top, nullptr);
  SetBrushOrgEx(m_memB, p.brushOrg.x - left, p.brushOrg.y - top, nullptr);
}

void TilePlayer::SelectNodes(const RecordedPage& page, const RECT& tile) {
  m_nodes.clear();
  m_pending.clear();
  auto hold = [this](PlotInstruction* node) {
    const InstructionKind kind = KindOf(node);
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [kind](PlotInstruction* held) { return KindOf(held) == kind; }),
                    m_pending.end());
    m_pending.push_back(node);
  };
  for (PlotInstruction* node : page.prelude) hold(node);
  for (const IndexedInstruction& entry : page.entries) {
    if (!Reaches(entry, tile)) continue;
    if (IsCarriedState(KindOf(entry.node))) {
      hold(entry.node);
      continue;
    }
    m_nodes.insert(m_nodes.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    m_nodes.push_back(entry.node);
  }
}

void TilePlayer::PlayPage(const RecordedPage& page) {
  m_tilesPlayed = m_instructionsPlayed = 0;
  if (!Ready() || !m_device || !m_device->context) return;
  const int width = GetDeviceCaps(m_printer, HORZRES), height = GetDeviceCaps(m_printer, VERTRES);
  if (width <= 0 || height <= 0) return;

  PrinterState p = {};
  p.rop2 = GetROP2(m_printer);
  p.polyFillMode = GetPolyFillMode(m_printer);
  p.bkMode = GetBkMode(m_printer);
  p.graphicsMode = GetGraphicsMode(m_printer);
  p.bkColor = GetBkColor(m_printer);
  p.textColor = GetTextColor(m_printer);
  p.world = {1, 0, 0, 1, 0, 0};
  GetWorldTransform(m_printer, &p.world);
  GetWindowOrgEx(m_printer, &p.windowOrg);
  GetViewportOrgEx(m_printer, &p.viewportOrg);
  GetBrushOrgEx(m_printer, &p.brushOrg);
  GetWindowExtEx(m_printer, &p.windowExt);
  GetViewportExtEx(m_printer, &p.viewportExt);

  // The copies land in device pixels, whatever the printer's mapping.
  SaveDC(m_printer);
  SelectClipRgn(m_printer, nullptr);
  SetMapMode(m_printer, MM_TEXT);
  SetWindowOrgEx(m_printer, 0, 0, nullptr);
  SetViewportOrgEx(m_printer, 0, 0, nullptr);
  if (p.graphicsMode == GM_ADVANCED) {
    ModifyWorldTransform(m_printer, nullptr, MWT_IDENTITY);
    SetGraphicsMode(m_printer, GM_COMPATIBLE);
  }
  // HALFTONE wants the brush origin set after it.
  SetStretchBltMode(m_printer, HALFTONE);
  SetBrushOrgEx(m_printer, 0, 0, nullptr);

  for (int top = 0; top < height; top += kTileSize) {
    for (int left = 0; left < width; left += kTileSize) {
      const RECT tile = {left, top, std::min(left + kTileSize, width), std::min(top + kTileSize, height)};
      try {
        SelectNodes(page, tile);
      } catch (const std::bad_alloc&) {
        m_nodes.clear();  // the tile stays white rather than half drawn
      }
      SaveDC(m_memB);
      PrepareTile(p, left, top);
      ResetPlayingState();
      PlayInstructionRun(m_device, m_memB, m_nodes.data(), m_nodes.size());
      RestoreDC(m_memB, -1);
      StretchBlt(m_printer, tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top, m_memB, 0, 0,
                 tile.right - tile.left, tile.bottom - tile.top, SRCCOPY);
      ++m_tilesPlayed;
      m_instructionsPlayed += m_nodes.size();
    }
  }
  RestoreDC(m_printer, -1);
}
