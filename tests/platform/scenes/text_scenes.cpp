// The text scenes: faces, sizes from 6 to 72 points at 300 dpi, styles,
// escapements, alignments, spacing, backgrounds, clipping, underline and
// strike-out, and text under mapping modes and world transforms. Each run
// gets the ink and paper colours of its index (text_scene.h).
#include "text_scene.h"

namespace {

// These names are shared by the runs below and by TextMetricCases, so changing one moves both the
// scenes and the metric cases to another face. They are WCHAR pointers set from TEXT literals,
// which compiles only with UNICODE defined.
const WCHAR* const kArial = TEXT("Arial");
const WCHAR* const kTimes = TEXT("Times New Roman");
const WCHAR* const kCourier = TEXT("Courier New");
const WCHAR* const kDejaVu = TEXT("DejaVu Sans");

// TA_LEFT and TA_TOP are both zero, so this is GDI's default alignment spelled out; with it y is
// the top of the character cell, while with kLeftBaseline y is the line the letters stand on.
constexpr UINT kLeftTop = TA_LEFT | TA_TOP;
constexpr UINT kLeftBaseline = TA_LEFT | TA_BASELINE;

// GDI reads the matrix as x' = m11 * x + m21 * y + dx and y' = m12 * x + m22 * y + dy. With y down
// the screen, a positive m12 therefore turns text clockwise and a negative one anticlockwise.
XFORM Transform(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy) {
  XFORM x;
  x.eM11 = m11;
  x.eM12 = m12;
  x.eM21 = m21;
  x.eM22 = m22;
  x.eDx = dx;
  x.eDy = dy;
  return x;
}

void SetWorld(HDC dc, const XFORM& transform) {
  // SetWorldTransform fails in the default GM_COMPATIBLE mode, so the advanced mode has to be set
  // first. The DC is left in that mode with the transform in place.
  SetGraphicsMode(dc, GM_ADVANCED);
  SetWorldTransform(dc, &transform);
}

// ---- Faces, sizes and styles ------------------------------------------------

const TextRun kFaces[] = {
    {.x = 10, .y = 10, .text = TEXT("Hamburgefons"), .face = kArial, .points = 12},
    {.x = 10, .y = 70, .text = TEXT("Hamburgefons"), .face = kTimes, .points = 12},
    {.x = 10, .y = 130, .text = TEXT("Hamburgefons"), .face = kCourier, .points = 12},
    {.x = 10, .y = 190, .text = TEXT("Hamburgefons"), .face = kDejaVu, .points = 12},
};

// At 300 dpi a point is 300 / 72 pixels, so these ems are 25, 29, 33, 42 and 50 pixels. The steps
// in y (32, 36, 40, 50) grow with them to keep each line clear of the one below; a changed size
// needs its neighbours moved too.
const TextRun kSmallSizes[] = {
    {.x = 10, .y = 8, .text = TEXT("Handgloves 6"), .face = kArial, .points = 6},
    {.x = 10, .y = 40, .text = TEXT("Handgloves 7"), .face = kArial, .points = 7},
    {.x = 10, .y = 76, .text = TEXT("Handgloves 8"), .face = kArial, .points = 8},
    {.x = 10, .y = 116, .text = TEXT("Handgloves 10"), .face = kArial, .points = 10},
    {.x = 10, .y = 166, .text = TEXT("Handgloves 12"), .face = kArial, .points = 12},
};

// The ems are 58, 75 and 100 pixels, so the lines are 68 and then 88 pixels apart.
const TextRun kTimesSizes[] = {
    {.x = 10, .y = 6, .text = TEXT("Glyph 14"), .face = kTimes, .points = 14},
    {.x = 10, .y = 74, .text = TEXT("Glyph 18"), .face = kTimes, .points = 18},
    {.x = 10, .y = 162, .text = TEXT("Glyph 24"), .face = kTimes, .points = 24},
};

// The em is 150 pixels here, 200 in kDejaVu48 and 300 in kArial72, which is why each of these
// sizes has a scene of its own, with a height in kScenes to match.
const TextRun kCourier36[] = {
    {.x = 10, .y = 6, .text = TEXT("Mx&"), .face = kCourier, .points = 36},
};

const TextRun kDejaVu48[] = {
    {.x = 10, .y = 6, .text = TEXT("Ag"), .face = kDejaVu, .points = 48},
};

const TextRun kArial72[] = {
    {.x = 10, .y = 4, .text = TEXT("Ag"), .face = kArial, .points = 72},
};

// The same words in the four styles, one line each.
TextRun Styled(const WCHAR* face, int line, int weight, bool italic) {
  // Lines fall at y = 8, 68, 128 and 188; the 60-pixel pitch leaves room around a 50-pixel em.
  // Designated initialisers must keep the order in which TextRun declares its members, and members
  // left out take their defaults.
  return {.x = 10,
          .y = 8 + 60 * line,
          .text = TEXT("Styled text"),
          .face = face,
          .points = 12,
          .weight = weight,
          .italic = italic};
}
// A macro rather than a function, because it expands to a braced list that initialises a real
// array, whose length SCENE can then count.
#define STYLES(face)                                                                                      \
  {                                                                                                       \
    Styled(face, 0, FW_NORMAL, false), Styled(face, 1, FW_BOLD, false), Styled(face, 2, FW_NORMAL, true), \
        Styled(face, 3, FW_BOLD, true)                                                                    \
  }
const TextRun kArialStyles[] = STYLES(kArial);
const TextRun kTimesStyles[] = STYLES(kTimes);
const TextRun kCourierStyles[] = STYLES(kCourier);
const TextRun kDejaVuStyles[] = STYLES(kDejaVu);
#undef STYLES

// ---- Escapements (left and baseline alignment) -------------------------------

const TextRun kEscapement45[] = {
    {.x = 30,
     .y = 240,
     .text = TEXT("Angle 45"),
     .face = kArial,
     .points = 12,
     .escapement = 450,
     .align = kLeftBaseline},
};

// Escapement is in tenths of a degree, anticlockwise from the x axis, so 900 runs up the screen.
// The run therefore starts near the bottom, at y = 270 of 290, and its ascenders point left from
// the baseline at x = 70.
const TextRun kEscapement90[] = {
    {.x = 70,
     .y = 270,
     .text = TEXT("Upwards"),
     .face = kArial,
     .points = 12,
     .escapement = 900,
     .align = kLeftBaseline},
};

// 270 degrees anticlockwise runs down the screen, so the start is near the top and the ascenders
// point right from the baseline at x = 50.
const TextRun kEscapement270[] = {
    {.x = 50,
     .y = 20,
     .text = TEXT("Downward"),
     .face = kArial,
     .points = 12,
     .escapement = 2700,
     .align = kLeftBaseline},
};

// Style and escapement together: a slanted, bold face turned by 45 degrees, and a fixed-pitch one
// going straight up near the right edge.
const TextRun kEscapementStyles[] = {
    {.x = 20,
     .y = 200,
     .text = TEXT("Bold italic"),
     .face = kTimes,
     .points = 12,
     .weight = FW_BOLD,
     .italic = true,
     .escapement = 450,
     .align = kLeftBaseline},
    {.x = 280,
     .y = 290,
     .text = TEXT("Courier"),
     .face = kCourier,
     .points = 10,
     .escapement = 900,
     .align = kLeftBaseline},
};

// ---- Alignment, with the character cells filled to show where they lie -----

TextRun Aligned(int x, int y, const WCHAR* text, UINT align) {
  // The opaque background mode fills each character cell with the paper colour, so an alignment
  // error shows as a shifted block and not only as shifted ink.
  return {.x = x, .y = y, .text = text, .face = kArial, .points = 12, .align = align, .backgroundMode = OPAQUE};
}
// The reference points are 20, 230 and 440 in a scene 460 wide: 20 pixels in from either edge, and
// the exact middle. Text set with TA_LEFT grows right from its point, TA_RIGHT ends at it, and
// TA_CENTER spreads evenly about it.
#define ALIGNED(vertical, y)                                                                                 \
  {                                                                                                          \
    Aligned(20, y, TEXT("Left"), TA_LEFT | vertical), Aligned(230, y, TEXT("Centre"), TA_CENTER | vertical), \
        Aligned(440, y, TEXT("Right"), TA_RIGHT | vertical)                                                  \
  }
// The three scenes are all 90 pixels high, so y goes from 20 to 55 to 80 as the reference moves
// from the top of the cell to its baseline and its bottom; this keeps the text in about the same
// place.
const TextRun kAlignTop[] = ALIGNED(TA_TOP, 20);
const TextRun kAlignBaseline[] = ALIGNED(TA_BASELINE, 55);
const TextRun kAlignBottom[] = ALIGNED(TA_BOTTOM, 80);
#undef ALIGNED

// TA_UPDATECP: each run starts at the current position, and the next run
// goes on from where it left it; right-aligned text ends at the position
// and moves it to its left end.
const TextRun kUpdateCp[] = {
    {.x = 20,
     .y = 60,
     .text = TEXT("Current "),
     .face = kArial,
     .points = 12,
     .align = TA_UPDATECP | TA_LEFT | TA_BASELINE},
    {.x = 0,
     .y = 0,
     .text = TEXT("point"),
     .face = kTimes,
     .points = 14,
     .align = TA_UPDATECP | TA_LEFT | TA_BASELINE,
     .continues = true},
    {.x = 440,
     .y = 140,
     .text = TEXT("Right"),
     .face = kArial,
     .points = 12,
     .align = TA_UPDATECP | TA_RIGHT | TA_TOP,
     .backgroundMode = OPAQUE},
    {.x = 0,
     .y = 0,
     .text = TEXT("then "),
     .face = kCourier,
     .points = 12,
     .align = TA_UPDATECP | TA_RIGHT | TA_TOP,
     .backgroundMode = OPAQUE,
     .continues = true},
};

// ---- Spacing -----------------------------------------------------------------

const INT kWide[] = {40, 40, 40, 40, 40, 40};
// 18 units a letter against a 50-pixel em is less than the wide letters need, so they overlap.
const INT kTight[] = {18, 18, 18, 18, 18, 18};
// For "Times" at x = 10 the letters start at 10, 20, 80, 105 and 150, and the advances add up to
// 170, so the run ends at 180.
const INT kUneven[] = {10, 60, 25, 45, 30};
// ExtTextOut reads one advance for each character, so an array must be at least as long as its
// string: six entries for "Spaced" and "Narrow", five for "Times". Lengthening a string means
// lengthening its array.
const TextRun kDx[] = {
    {.x = 10, .y = 10, .text = TEXT("Spaced"), .face = kArial, .points = 12, .dx = kWide},
    {.x = 10, .y = 70, .text = TEXT("Narrow"), .face = kArial, .points = 12, .dx = kTight},
    {.x = 10, .y = 130, .text = TEXT("Times"), .face = kTimes, .points = 12, .dx = kUneven, .backgroundMode = OPAQUE},
};

// The extra is added to the advance of each character, the last one included: "Extra" grows by 5 *
// 12 = 60 units and "Squeezed" shrinks by 8 * 4 = 32.
const TextRun kCharacterExtra[] = {
    {.x = 10, .y = 10, .text = TEXT("Extra"), .face = kArial, .points = 12, .extra = 12},
    {.x = 10, .y = 70, .text = TEXT("Squeezed"), .face = kTimes, .points = 12, .extra = -4},
    {.x = 10, .y = 130, .text = TEXT("Courier"), .face = kCourier, .points = 12, .extra = 6, .backgroundMode = OPAQUE},
};

// ---- Backgrounds and clipping ----------------------------------------------

const TextRun kEtoOpaque[] = {
    {.x = 30,
     .y = 20,
     .text = TEXT("In a box"),
     .face = kArial,
     .points = 12,
     .options = ETO_OPAQUE,
     .rect = {10, 10, 300, 90}},
    {.x = 330,
     .y = 20,
     .text = TEXT(""),
     .face = kArial,
     .points = 12,
     .options = ETO_OPAQUE,
     .rect = {320, 10, 390, 90}},
    {.x = 30,
     .y = 120,
     .text = TEXT("Wider box"),
     .face = kTimes,
     .points = 12,
     .options = ETO_OPAQUE,
     .rect = {60, 130, 160, 160},
     .backgroundMode = OPAQUE},
};

// Upright, slanted and bold cells. Italic letters can lean out of their own cell into the next, so
// the order in which fills and ink are laid down matters in the second run.
const TextRun kBackgroundOpaque[] = {
    {.x = 10, .y = 10, .text = TEXT("Opaque cells"), .face = kArial, .points = 12, .backgroundMode = OPAQUE},
    {.x = 10,
     .y = 70,
     .text = TEXT("Italic cells"),
     .face = kTimes,
     .points = 14,
     .italic = true,
     .backgroundMode = OPAQUE},
    {.x = 10,
     .y = 140,
     .text = TEXT("Bold"),
     .face = kDejaVu,
     .points = 10,
     .weight = FW_BOLD,
     .backgroundMode = OPAQUE},
};

// The runs take the clip rectangle alone, then with the rectangle filled, then with filled cells
// that are cut by it. Each rectangle starts to the right of and below its run's origin, so the
// first letter is cut on its left side.
const TextRun kEtoClipped[] = {
    {.x = 10,
     .y = 10,
     .text = TEXT("Clipped"),
     .face = kArial,
     .points = 14,
     .options = ETO_CLIPPED,
     .rect = {20, 25, 150, 55}},
    {.x = 200,
     .y = 10,
     .text = TEXT("Boxed"),
     .face = kTimes,
     .points = 14,
     .options = ETO_CLIPPED | ETO_OPAQUE,
     .rect = {210, 20, 330, 60}},
    {.x = 10,
     .y = 100,
     .text = TEXT("Opaque cut"),
     .face = kCourier,
     .points = 12,
     .options = ETO_CLIPPED,
     .rect = {40, 110, 250, 140},
     .backgroundMode = OPAQUE},
};

// A hexagon, so that the clip cuts glyphs along slanted edges too.
void ClipToHexagon(HDC dc) {
  // Clip regions are in device pixels whatever the mapping mode. The outline is convex and does
  // not cross itself, so ALTERNATE and WINDING would fill it alike.
  const POINT corners[6] = {{20, 100}, {100, 10}, {260, 10}, {340, 100}, {260, 190}, {100, 190}};
  HRGN region = CreatePolygonRgn(corners, 6, ALTERNATE);
  // SelectClipRgn works on a copy of the region, so the handle still belongs to this function and
  // has to be deleted here.
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

// The first run has a 150-pixel em and starts at the scene's corner, outside the hexagon, so both
// its cell fill and its ink meet the slanted edges.
const TextRun kClipPolygon[] = {
    {.x = 0, .y = 0, .text = TEXT("Hex"), .face = kArial, .points = 36, .weight = FW_BOLD, .backgroundMode = OPAQUE},
    {.x = 40, .y = 130, .text = TEXT("window"), .face = kTimes, .points = 14},
};

void ClipToTwoBands(HDC dc) {
  // The region is a band across the whole width for y from 20 to 45 and a block for x from 60 to
  // 200 and y from 60 to 160. Nothing is drawn in the gap between them, from 45 to 60.
  HRGN region = CreateRectRgn(0, 20, 360, 45);
  HRGN second = CreateRectRgn(60, 60, 200, 160);
  // CombineRgn needs an existing region as its destination, and that may be one of its sources;
  // the union replaces the first band.
  CombineRgn(region, region, second, RGN_OR);
  SelectClipRgn(dc, region);
  DeleteObject(second);
  DeleteObject(region);
}

// The clip rectangle narrows the region and does not replace it. For "Both", the rectangle from 40
// to 300 and the block from 60 to 200 leave x from 60 to 200, with y from 100 to 150, as the only
// part that can be painted.
const TextRun kClipRegionAndRect[] = {
    {.x = 10, .y = 10, .text = TEXT("Banded"), .face = kDejaVu, .points = 18, .backgroundMode = OPAQUE},
    {.x = 30,
     .y = 90,
     .text = TEXT("Both"),
     .face = kArial,
     .points = 18,
     .options = ETO_CLIPPED | ETO_OPAQUE,
     .rect = {40, 100, 300, 150}},
};

// ---- Underline and strike-out -----------------------------------------------

const TextRun kUnderlineStrike[] = {
    {.x = 10, .y = 10, .text = TEXT("Underlined"), .face = kArial, .points = 12, .underline = true},
    {.x = 10, .y = 70, .text = TEXT("Struck out"), .face = kTimes, .points = 12, .strikeOut = true},
    {.x = 10,
     .y = 130,
     .text = TEXT("Both lines"),
     .face = kCourier,
     .points = 12,
     .underline = true,
     .strikeOut = true},
    {.x = 10,
     .y = 190,
     .text = TEXT("Bold under"),
     .face = kDejaVu,
     .points = 14,
     .weight = FW_BOLD,
     .underline = true,
     .backgroundMode = OPAQUE},
};

// Line thickness and position come from the font and scale with it, so the lines are tested at a
// 25-pixel em, where rounding weighs most, and at a 150-pixel one.
const TextRun kUnderlineSizes[] = {
    {.x = 10, .y = 10, .text = TEXT("Small"), .face = kArial, .points = 6, .underline = true, .strikeOut = true},
    {.x = 10, .y = 50, .text = TEXT("Large"), .face = kTimes, .points = 36, .underline = true, .strikeOut = true},
};

// ---- Mapping modes and world transforms --------------------------------------

// MM_LOMETRIC, y up, origin at the bottom left: a unit is a tenth of a
// millimetre, about 0.378 pixels on both the reference's screen and ours
// (1024 x 768 pixels on 271 x 203 mm there, 1920 x 1080 on 508 x 286 mm
// here). The scales differ in the fourth digit, so every coordinate and
// font height here maps to a device value well inside the same pixel on
// both (a font is made at the whole pixels per em below its height: 150
// units are 56.75 pixels there and 56.64 here, both 56; 156 units would be
// 59.02 and 58.91); logical answers made from device values can still
// round a unit apart (text_scene_test allows that).
void LometricFromBottom(HDC dc) {
  // The viewport origin is given in device pixels in any mapping mode, so 200 has to equal the
  // scene's height in kScenes for logical y = 0 to lie at the bottom edge. A baseline at y = 420
  // is then about 159 pixels up, near device row 41.
  SetMapMode(dc, MM_LOMETRIC);
  SetViewportOrgEx(dc, 0, 200, nullptr);
}

// The sizes are given as heights in tenths of a millimetre, with points left at zero; a negative
// height means the em and not the whole cell. As y grows upwards, the box has its top (130) above
// its bottom (20) in value, unlike the rectangles in the other scenes.
const TextRun kLometric[] = {
    {.x = 40, .y = 420, .text = TEXT("Metric"), .face = kArial, .points = 0, .height = -132, .align = kLeftBaseline},
    {.x = 40,
     .y = 296,
     .text = TEXT("Top down"),
     .face = kTimes,
     .points = 0,
     .height = -150,
     .align = kLeftTop,
     .backgroundMode = OPAQUE},
    {.x = 60,
     .y = 110,
     .text = TEXT("Boxed"),
     .face = kCourier,
     .points = 0,
     .height = -120,
     .align = kLeftTop,
     .options = ETO_OPAQUE,
     .rect = {40, 130, 600, 20}},
};

// Positions scale along with the glyphs: the baseline start (10, 50) lands on pixel (15, 75), and
// the top-aligned run at (10, 80) on (15, 120).
void WorldScale(HDC dc) { SetWorld(dc, Transform(1.5f, 0, 0, 1.5f, 0, 0)); }

const TextRun kWorldScale[] = {
    {.x = 10, .y = 50, .text = TEXT("Scaled"), .face = kArial, .points = 12, .align = kLeftBaseline},
    {.x = 10,
     .y = 80,
     .text = TEXT("Cells"),
     .face = kTimes,
     .points = 12,
     .align = kLeftTop,
     .backgroundMode = OPAQUE},
};

// 30 degrees clockwise on the screen, about (60, 60).
void WorldRotation(HDC dc) { SetWorld(dc, Transform(0.8660254f, 0.5f, -0.5f, 0.8660254f, 60, 60)); }

// The origin lands on (60, 60). The second run's (0, 80) goes to x = -0.5 * 80 + 60 = 20 and y =
// 0.866 * 80 + 60, about 129, so it lies below the first along the turned vertical.
const TextRun kWorldRotation[] = {
    {.x = 0, .y = 0, .text = TEXT("Rotated"), .face = kArial, .points = 12, .align = kLeftBaseline},
    {.x = 0, .y = 80, .text = TEXT("Times"), .face = kTimes, .points = 14, .italic = true, .align = kLeftBaseline},
};

// Scaled by 1.25 and turned 20 degrees anticlockwise on the screen.
void WorldScaleRotation(HDC dc) {
  // Scale and rotation are multiplied into one matrix, because SetWorldTransform replaces the
  // current transform and does not add to it. The factors are the cosine and sine of 20 degrees;
  // the negative m12 makes text climb as it goes right, hence the origin near the bottom left at
  // (30, 240).
  SetWorld(dc, Transform(1.25f * 0.9396926f, -1.25f * 0.3420201f, 1.25f * 0.3420201f, 1.25f * 0.9396926f, 30, 240));
}

const TextRun kWorldScaleRotation[] = {
    {.x = 0, .y = 0, .text = TEXT("Both ways"), .face = kDejaVu, .points = 12, .align = kLeftBaseline},
    {.x = 0, .y = 60, .text = TEXT("Lined"), .face = kArial, .points = 10, .underline = true, .align = kLeftBaseline},
};

// ---- Where the reference departs from Windows (see text_scene_test.cpp) -----

const TextRun kOpaqueEscapement[] = {
    {.x = 30,
     .y = 270,
     .text = TEXT("Cells 45"),
     .face = kArial,
     .points = 12,
     .escapement = 450,
     .align = kLeftBaseline,
     .backgroundMode = OPAQUE},
    {.x = 270,
     .y = 270,
     .text = TEXT("Cells 90"),
     .face = kArial,
     .points = 10,
     .escapement = 900,
     .align = kLeftBaseline,
     .backgroundMode = OPAQUE},
};

// Unlike Aligned, this leaves the background mode at its default; filled cells under an escapement
// have their own scene, kOpaqueEscapement.
TextRun Turned(int x, int y, const WCHAR* text, UINT align, int escapement) {
  return {.x = x, .y = y, .text = text, .face = kArial, .points = 12, .escapement = escapement, .align = align};
}
// Alignment is measured along the turned text. At 900, "Top" starts at y = 250 with its cells to
// the right of x = 40, "Centre" spreads equally above and below y = 200, and "Right" ends at y =
// 160 with its cells to the left of x = 260.
#define TURNED(angle)                                                     \
  {                                                                       \
    Turned(40, 250, TEXT("Top"), TA_LEFT | TA_TOP, angle),                \
        Turned(160, 200, TEXT("Centre"), TA_CENTER | TA_BASELINE, angle), \
        Turned(260, 160, TEXT("Right"), TA_RIGHT | TA_BOTTOM, angle)      \
  }
const TextRun kAlignEscapement90[] = TURNED(900);
const TextRun kAlignEscapement45[] = TURNED(450);
#undef TURNED

// Shrunk to 0.7: the string's logical extent, scaled, is what centre and
// right alignment place it by.
void WorldShrink(HDC dc) { SetWorld(dc, Transform(0.7f, 0, 0, 0.7f, 0, 0)); }

const TextRun kWorldScaleAlign[] = {
    {.x = 330,
     .y = 20,
     .text = TEXT("Illuminated minimum"),
     .face = kArial,
     .points = 6,
     .align = TA_CENTER | TA_TOP,
     .backgroundMode = OPAQUE},
    {.x = 620,
     .y = 90,
     .text = TEXT("Illuminated minimum"),
     .face = kArial,
     .points = 6,
     .align = TA_RIGHT | TA_TOP,
     .backgroundMode = OPAQUE},
    {.x = 620,
     .y = 220,
     .text = TEXT("Illuminated minimum"),
     .face = kTimes,
     .points = 6,
     .align = TA_RIGHT | TA_BASELINE},
};

// Grown to 1.3: the glyphs' advances at the device size are not the
// logical ones scaled either.
void WorldGrow(HDC dc) { SetWorld(dc, Transform(1.3f, 0, 0, 1.3f, 0, 0)); }

// The points land on (429, 13) and (221, 78), and the em grows from 25 units to 32.5 pixels, again
// not a whole number.
const TextRun kWorldGrowAlign[] = {
    {.x = 330,
     .y = 10,
     .text = TEXT("Illuminated minimum"),
     .face = kArial,
     .points = 6,
     .align = TA_RIGHT | TA_TOP,
     .backgroundMode = OPAQUE},
    {.x = 170,
     .y = 60,
     .text = TEXT("Illuminated minimum"),
     .face = kCourier,
     .points = 6,
     .align = TA_CENTER | TA_TOP,
     .backgroundMode = OPAQUE},
};

// Turned 30 degrees clockwise on the screen about (160, 160): the top and
// bottom of the text are along the turned vertical.
void WorldRotationCentre(HDC dc) { SetWorld(dc, Transform(0.8660254f, 0.5f, -0.5f, 0.8660254f, 160, 160)); }

// The logical points are chosen to fall inside the 340 x 320 scene after the turn: (-60, -110)
// goes to about (163, 35), (0, 40) to (140, 195) and (207, 48) to (315, 305). Check a moved run
// through the matrix, not by its logical position.
const TextRun kWorldRotationAlign[] = {
    {.x = -60,
     .y = -110,
     .text = TEXT("Top"),
     .face = kArial,
     .points = 12,
     .align = TA_LEFT | TA_TOP,
     .backgroundMode = OPAQUE},
    {.x = 0, .y = 40, .text = TEXT("Bottom"), .face = kArial, .points = 12, .align = TA_CENTER | TA_BOTTOM},
    {.x = 207, .y = 48, .text = TEXT("Base"), .face = kArial, .points = 12, .align = TA_RIGHT | TA_BASELINE},
};

// MM_ANISOTROPIC, twice as wide as it is tall: a logical unit is 2 pixels
// across and 1 down.
void AnisotropicWide(HDC dc) {
  // The mode must be set before the extents, since GDI ignores SetWindowExtEx and SetViewportExtEx
  // in the fixed modes. Only the ratio of viewport to window counts: 200 / 100 across and 100 /
  // 100 down.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 200, 100, nullptr);
}

// Only x is doubled, so x = 5 starts at pixel 10 while the y values are already pixels.
const TextRun kAnisotropic[] = {
    {.x = 5, .y = 10, .text = TEXT("Wide"), .face = kArial, .points = 12},
    {.x = 5,
     .y = 130,
     .text = TEXT("Times"),
     .face = kTimes,
     .points = 10,
     .align = kLeftBaseline,
     .backgroundMode = OPAQUE},
};

// MM_ANISOTROPIC, twice as tall as it is wide.
void AnisotropicTall(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 100, 200, nullptr);
}

// Here y is doubled: 5 becomes pixel row 10, and the baseline at 110 becomes row 220 of the
// scene's 240.
const TextRun kAnisotropicTall[] = {
    {.x = 10, .y = 5, .text = TEXT("Tall"), .face = kDejaVu, .points = 8, .backgroundMode = OPAQUE},
    {.x = 10, .y = 110, .text = TEXT("Narrow"), .face = kTimes, .points = 8, .align = kLeftBaseline},
};

// MM_ANISOTROPIC at one pixel a unit with y up, the origin at the bottom.
void AnisotropicYUp(HDC dc) {
  // The negative viewport height flips the y axis, which puts the whole scene above the origin;
  // moving the origin to row 300, the scene's height, brings it back into view.
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 300, 300, nullptr);
  SetViewportExtEx(dc, 300, -300, nullptr);
  SetViewportOrgEx(dc, 0, 300, nullptr);
}

// Logical y counts up from the bottom, so the runs start at pixels (40, 150) and (240, 160).
const TextRun kEscapementYUp[] = {
    {.x = 40, .y = 150, .text = TEXT("Up 45"), .face = kArial, .points = 12, .escapement = 450, .align = kLeftBaseline},
    {.x = 240,
     .y = 140,
     .text = TEXT("Up 90"),
     .face = kArial,
     .points = 10,
     .escapement = 900,
     .align = kLeftBaseline},
};

// MM_LOMETRIC with the origin at the bottom left of a 300-pixel square (on
// the screens' scales see LometricFromBottom).
void LometricSquare(HDC dc) {
  SetMapMode(dc, MM_LOMETRIC);
  SetViewportOrgEx(dc, 0, 300, nullptr);
}

// At about 0.378 pixels a unit, the start (100, 400) lies near pixel (38, 149), halfway up the
// square.
const TextRun kEscapementLometric[] = {
    {.x = 100,
     .y = 400,
     .text = TEXT("Metric 45"),
     .face = kTimes,
     .points = 0,
     .height = -132,
     .escapement = 450,
     .align = kLeftBaseline},
};

// The array is passed by name and counted in the same place, so a run added to it needs no change
// here. A null setup marks a scene that needs no clip region, mapping mode or transform.
#define SCENE(name, width, height, setup, runs) \
  { name, width, height, setup, runs, SCENE_COUNT(runs) }
// Width and height are in device pixels and are tied to the data above. The setups that put the
// origin at the bottom repeat the scene's height, and the runs are placed by hand to fit, so a
// resized scene needs both looked at again.
const TextScene kScenes[] = {
    SCENE("text_faces", 400, 250, nullptr, kFaces),
    SCENE("text_sizes_small", 360, 230, nullptr, kSmallSizes),
    SCENE("text_sizes_times", 360, 280, nullptr, kTimesSizes),
    SCENE("text_size_36_courier", 300, 185, nullptr, kCourier36),
    SCENE("text_size_48_dejavu", 300, 245, nullptr, kDejaVu48),
    SCENE("text_size_72_arial", 400, 345, nullptr, kArial72),
    SCENE("text_styles_arial", 320, 250, nullptr, kArialStyles),
    SCENE("text_styles_times", 320, 250, nullptr, kTimesStyles),
    SCENE("text_styles_courier", 360, 250, nullptr, kCourierStyles),
    SCENE("text_styles_dejavu", 340, 250, nullptr, kDejaVuStyles),
    SCENE("text_escapement_45", 260, 260, nullptr, kEscapement45),
    SCENE("text_escapement_90", 100, 290, nullptr, kEscapement90),
    SCENE("text_escapement_270", 100, 290, nullptr, kEscapement270),
    SCENE("text_escapement_styles", 320, 310, nullptr, kEscapementStyles),
    SCENE("text_align_top", 460, 90, nullptr, kAlignTop),
    SCENE("text_align_baseline", 460, 90, nullptr, kAlignBaseline),
    SCENE("text_align_bottom", 460, 90, nullptr, kAlignBottom),
    SCENE("text_update_cp", 460, 210, nullptr, kUpdateCp),
    SCENE("text_dx", 300, 200, nullptr, kDx),
    SCENE("text_character_extra", 320, 200, nullptr, kCharacterExtra),
    SCENE("text_eto_opaque", 400, 180, nullptr, kEtoOpaque),
    SCENE("text_background_opaque", 340, 200, nullptr, kBackgroundOpaque),
    SCENE("text_eto_clipped", 360, 160, nullptr, kEtoClipped),
    SCENE("text_clip_polygon", 360, 200, ClipToHexagon, kClipPolygon),
    SCENE("text_clip_region_and_rect", 360, 170, ClipToTwoBands, kClipRegionAndRect),
    SCENE("text_underline_strike", 320, 260, nullptr, kUnderlineStrike),
    SCENE("text_underline_sizes", 300, 230, nullptr, kUnderlineSizes),
    SCENE("text_lometric", 300, 200, LometricFromBottom, kLometric),
    SCENE("text_world_scale", 300, 220, WorldScale, kWorldScale),
    SCENE("text_world_rotation", 300, 260, WorldRotation, kWorldRotation),
    SCENE("text_world_scale_rotation", 300, 260, WorldScaleRotation, kWorldScaleRotation),
    SCENE("text_opaque_escapement", 320, 300, nullptr, kOpaqueEscapement),
    SCENE("text_align_escapement_90", 320, 320, nullptr, kAlignEscapement90),
    SCENE("text_align_escapement_45", 320, 320, nullptr, kAlignEscapement45),
    SCENE("text_world_scale_align", 460, 170, WorldShrink, kWorldScaleAlign),
    SCENE("text_world_grow_align", 460, 140, WorldGrow, kWorldGrowAlign),
    SCENE("text_world_rotation_align", 340, 320, WorldRotationCentre, kWorldRotationAlign),
    SCENE("text_anisotropic", 460, 160, AnisotropicWide, kAnisotropic),
    SCENE("text_anisotropic_tall", 240, 240, AnisotropicTall, kAnisotropicTall),
    SCENE("text_escapement_y_up", 300, 300, AnisotropicYUp, kEscapementYUp),
    SCENE("text_escapement_lometric", 300, 300, LometricSquare, kEscapementLometric),
};
#undef SCENE

}  // namespace

// This stands outside the unnamed namespace so that other files can reach it; the scenes and runs
// it leads to are seen only through it. A const at namespace scope has internal linkage unless an
// earlier declaration makes it extern.
const TextSceneGroup kTextScenes = {kScenes, SCENE_COUNT(kScenes)};

// Each face gives 8 regular cases and 3 * 3 styled ones, 17 in all, so the four faces give 68.
// They come grouped by face, the regular sizes first and then bold, italic and bold italic for
// each styled size.
std::vector<TextMetricCase> TextMetricCases() {
  // The names are string literals with static storage, so they outlive this local array.
  const WCHAR* const faces[] = {kArial, kTimes, kCourier, kDejaVu};
  const int sizes[] = {6, 8, 10, 12, 18, 24, 36, 72};
  // Each of these is also in sizes, which supplies the regular style, so 8, 12 and 36 points are
  // covered in all four styles. A size added only here would lack its regular case.
  const int styledSizes[] = {8, 12, 36};
  std::vector<TextMetricCase> cases;
  for (const WCHAR* face : faces) {
    for (int points : sizes) cases.push_back({face, points, FW_NORMAL, false});
    for (int points : styledSizes) {
      cases.push_back({face, points, FW_BOLD, false});
      cases.push_back({face, points, FW_NORMAL, true});
      cases.push_back({face, points, FW_BOLD, true});
    }
  }
  return cases;
}
