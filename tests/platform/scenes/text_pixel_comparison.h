// How a drawing of text is compared with the reference's picture of it,
// for the text scenes and the text metafile scenes alike. The pixels of one
// run are told apart by its colours (each run draws its glyphs in an ink
// and its opaque box in a paper colour of its own) within an area of the
// picture that holds that run alone.
//
// The opaque box must be the reference's exactly. The glyphs are bounded:
// both sides rasterize the same outlines, but with different hinting and
// dropout settings, so their box may lie kInkBoxSlack pixels off the
// reference's on each side and a share kInkShareDiffering of their pixels
// may be ink on one side only.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "windows.h"

// The glyphs' box (the smallest rectangle holding a run's ink) may lie this
// many pixels off the reference's on each side: both sides rasterize the
// same outlines, but hinting moves each outline edge to a pixel boundary of
// its own choice, dropout control adds or leaves out the pixels of thin
// parts, and a glyph's origin is rounded to a pixel on each side on its own.
constexpr int kInkBoxSlack = 2;

// Of the pixels that are ink on either side, at most this share may be ink
// on one side only: a stem whose edge hinting moves by one pixel changes a
// pixel column of that stem, which for stems 3 to 30 pixels wide (6 to 72
// points at 300 dpi) is a large share of the small sizes' ink.
constexpr double kInkShareDiffering = 0.15;

// A rectangle of pixels, right and bottom excluded.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  void Add(int x, int y);
};
std::ostream& operator<<(std::ostream& out, const PixelBox& box);

// A COLORREF as the pixels of a scene picture hold it (0x00RRGGBB).
uint32_t PixelOf(COLORREF colour);

// The box of the pixels of `colour` within `area` of a picture `width`
// pixels wide.
PixelBox BoxOf(const std::vector<uint32_t>& pixels, int width, uint32_t colour, const RECT& area);

// What keeps the glyphs drawn in `ink` within `area` of `actual` from
// passing for the reference's (`expected`), or an empty text when they are
// within the bounds above (or neither side draws any).
std::string GlyphDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual, int width,
                            uint32_t ink, const RECT& area);

// What keeps the opaque box painted in `paper` within `area` from being the
// reference's exactly, or an empty text: the same box, and every pixel the
// reference paints in the paper colour is paper or the run's `ink` here,
// and the other way round.
std::string OpaqueBoxDifference(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual, int width,
                                uint32_t paper, uint32_t ink, const RECT& area);
