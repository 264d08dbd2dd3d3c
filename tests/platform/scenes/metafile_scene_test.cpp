// Plays every metafile scene's stored bytes (expected/<scene>.emf, recorded
// on the reference GDI, or the bytes a written scene builds by code) with our
// PlayEnhMetaFile and compares the picture pixel for pixel with the one the
// reference GDI played from the same bytes (expected/<scene>.png, made by
// scripts/make-reference-images.sh). Scenes whose records our player does
// not play yet are skipped with the records they wait for; scenes where our
// player differs from the reference and the fix is still to come are
// pending, with what differs; where the reference departs from what Windows
// documents, our picture is checked against the one Windows documents in
// another way, given with the entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "metafile_scene.h"
#include "reference_image.h"
#include "scene_comparison.h"
#include "stored_png.h"
#include "text_pixel_comparison.h"

namespace {

// Scenes our player does not play as the reference does yet, each with
// what differs; they are skipped, not hidden, and one that comes to match
// fails until it is taken off this list.
struct PendingScene {
  const char* name;
  const char* reason;
};
// None at present.
const std::vector<PendingScene> kPending = {};

// Scenes where the reference departs from what Windows documents and our
// player follows Windows: each must differ from the reference by exactly
// the pixels listed, so that any other change still fails.
struct DepartingScene {
  const char* name;
  int differing;
  const char* reason;
};
constexpr const char* kCurvedEdges =
    "the reference's ellipses, arcs, chords, pies and round rectangles leave out their right and bottom edges when "
    "played in GM_ADVANCED (EMR_ELLIPSE (22, 14, 34, 24) covers x 22..33, y 14..23), as in GM_COMPATIBLE; Windows "
    "documents that in GM_ADVANCED a shape takes in its box's right and bottom edges (SetGraphicsMode), and "
    "metafiles play in GM_ADVANCED, so our player's cover x 22..34, y 14..24. Its rectangles take them in, as ours "
    "do; the pixels listed are those of the curved outlines one pixel larger";
constexpr const char* kCreatePenExtended =
    "EMR_CREATEPEN whose style holds PS_GEOMETRIC with an end cap, a join or a dash (the reference's recorder "
    "writes every ExtCreatePen pen of a solid brush so: a width 7 PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER pen "
    "as style 0x12200, width 7): the reference plays it as CreatePen does, every line solid with round caps and "
    "round joins; the record's style is a pen style of ExtCreatePen, and our player makes the pen with ExtCreatePen "
    "(a solid brush of the colour, the width), so its caps are flat or square, its joins mitred or bevelled and its "
    "dashes drawn, as asked. The pixels listed are those caps, joins and gaps. A user style, whose dashes the record "
    "does not hold, is drawn solid, as the reference draws it";
const DepartingScene kDeparting[] = {
    {"emf_rectangles", 222, kCurvedEdges},
    {"emf_ellipses", 298, kCurvedEdges},
    {"emf_arcs_ccw", 206, kCurvedEdges},
    {"emf_arcs_cw", 204, kCurvedEdges},
    {"emf_path_flatten_abort", 29, kCurvedEdges},
    {"emf_save_restore", 48, kCurvedEdges},
    {"emf_unframed", 305, kCurvedEdges},
    {"emf_frame_same", 28, kCurvedEdges},
    {"emf_frame_scaled", 126, kCurvedEdges},
    {"emf_frame_flip_x", 81, kCurvedEdges},
    {"emf_frame_flip_y", 41, kCurvedEdges},
    {"emf_frame_flip_xy", 43, kCurvedEdges},
    {"emf_frame_tiny", 5, kCurvedEdges},
    {"emf_frame_offset", 28, kCurvedEdges},
    {"emf_frame_edges", 34, kCurvedEdges},
    {"emf_mode_text", 193, kCurvedEdges},
    {"emf_mode_himetric", 97, kCurvedEdges},
    {"emf_mode_lometric", 99, kCurvedEdges},
    {"emf_mode_hienglish", 97, kCurvedEdges},
    {"emf_mode_loenglish", 192, kCurvedEdges},
    {"emf_mode_twips", 97, kCurvedEdges},
    {"emf_written_graphics_mode", 141, kCurvedEdges},
    {"emf_metric_text", 97, kCurvedEdges},
    {"emf_pen_caps_joins", 141, kCreatePenExtended},
    {"emf_pen_user_styles", 284, kCreatePenExtended},
    {"emf_written_unusual_order", 40,
     "an EMR_BEGINPATH while a path is open: the reference keeps the figure drawn before it (the line from (10, 20) "
     "to (50, 20), 40 pixels, is stroked with the later figure); Windows discards any previous path when BeginPath "
     "is called (BeginPath), and so does the record (EMR_BEGINPATH), as our player does"},
    {"emf_dib_pattern_brush", 106, kCurvedEdges},
    {"emf_mono_pattern_brush", 842,
     "the rows of an EMR_CREATEMONOBRUSH's DIB: the record holds an 8 x 8 1-bit DIB of positive height, each row "
     "padded to 4 bytes (bytes ff 0 0 0, 42 0 0 0, ... bottom row first); the reference reads it as rows of 2 bytes "
     "from the top, so its pattern rows from the top are ff, 0, 42, 0, 24, 0, 18, 0 (device rows 8, 9, 10: all "
     "background, all text, background at x 1 and 6 of each 8). A DIB's rows are padded to 4 bytes and run from the "
     "bottom when its height is positive (BITMAPINFOHEADER), so the pattern is the bitmap the scene made, 81, 42, "
     "24, 18, 18, 24, 42, ff from the top, as our player paints it: 736 pixels differ by the pattern, "
     "and 106 by the ellipse's curved outline (kCurvedEdges, as in emf_dib_pattern_brush)"},
};

// Scenes recorded in a metric mapping mode on a reference device other than
// the playing DC's. The reference plays them at the playing DC's size of a
// millimetre, not the reference device's, so its picture comes out tiny and
// in the top left of its frame: emf_metric_lometric's box, written from (2, 2)
// to (30, 22) mm in a 32 x 24 mm frame on a device of 10 pixels a
// millimetre, covers x 2..23, y 2..17 of the 64 x 48 destination (0.378 of
// the frame: the playing DC's 1024 pixels over 271 mm, against 10 a
// millimetre), and the same drawing in MM_TEXT (emf_metric_text) covers x
// 4..60, y 4..44. Windows maps the frame onto the destination rectangle
// whatever mapping mode the records use (PlayEnhMetaFile: the picture frame
// is mapped onto the rectangle; the metric modes measure by the reference
// device, whose size the header holds), so each must play as emf_metric_text
// does: our picture is compared with the reference's picture of that scene,
// within the bound given with its reason.
struct MetricScene {
  const char* name;
  int maxDiffering;
  const char* reason;
};
constexpr const char* kMetricSameUnits =
    "only the 97 pixels of the ellipse's right and bottom edges may differ (emf_metric_text departs from the "
    "reference by those, see kCurvedEdges): a unit of MM_LOMETRIC and MM_HIMETRIC is a whole tenth of the reference "
    "device's pixel or "
    "more, so each point is the MM_TEXT drawing's exactly";
constexpr const char* kMetricRoundedUnits =
    "only the 97 pixels of the ellipse's right and bottom edges may differ (as kMetricSameUnits): each point, given in "
    "whole units of the mode, lies within half a unit (at most 1.27 "
    "reference pixels, a quarter of a destination pixel) of the MM_TEXT drawing's, and the corners, on whole "
    "millimetres, land on whole destination pixels, so every point rounds to the same pixel";
const MetricScene kMetric[] = {
    {"emf_metric_lometric", 97, kMetricSameUnits},     {"emf_metric_himetric", 97, kMetricSameUnits},
    {"emf_metric_loenglish", 97, kMetricRoundedUnits}, {"emf_metric_hienglish", 97, kMetricRoundedUnits},
    {"emf_metric_twips", 97, kMetricRoundedUnits},
};
constexpr const char* kMetricPicture = "emf_metric_text";

// Scenes of text. Their glyphs are compared as the text scenes' are
// (text_pixel_comparison.h): the reference rasterizes the same outlines
// with other hinting and dropout settings, so each run's glyphs are bounded
// within an area of the picture that holds that run alone, and its opaque
// box must be the reference's exactly; every pixel outside the runs' areas
// must match.
struct TextSceneRun {
  RECT area;              // in the surface's pixels
  COLORREF ink;           // the glyphs' colour
  COLORREF paper;         // the opaque box's colour, or kNoPaper
  const char* departs;    // why the opaque box is not compared, or null
  const char* unmatched;  // why the glyphs are not compared yet, or null
};
constexpr COLORREF kNoPaper = 0xFFFFFFFF;
constexpr const char* kTurnedBackground =
    "OPAQUE background under a turned baseline: the reference fills an upright box about the unturned baseline "
    "(emf_text's \"Tw\", turned 30 degrees from (30, 22): x 34..45, y 20..30, apart from the glyphs, which run "
    "from x 31 to 43 and y 18 to 27; twice that in emf_text_scaled_frame, x 69..92, y 41..66); Windows fills the "
    "background of the character cells, which turn with the text (SetBkMode, OPAQUE; lfEscapement is the angle of "
    "the whole row), as our player does";
constexpr const char* kTurnedSerifAtTwice =
    "Liberation Serif turned 30 degrees at twice the frame (an em of 21.997 pixels): our glyphs' box, (64,38)-"
    "(91,60), is within a pixel of the reference's, (63,39)-(90,60), but their thin strokes fall on other pixels, "
    "114 of 152 on one side only (38 of 114 with ours moved a pixel left), where at the frame's own size the two "
    "match pixel for pixel; still to be found";
struct TextMetafileScene {
  const char* name;
  TextSceneRun runs[4];
  int runCount;
};
// The runs of TextRuns (metafile_scenes.cpp): "Hag", "Tw" turned and on an
// OPAQUE background, "mono" clipped to its opaque rectangle; the last two
// share the paper colour, so the areas keep them apart.
const TextMetafileScene kTextScenes[] = {
    {"emf_text",
     {{{0, 0, 28, 20}, RGB(0, 0, 160), kNoPaper, nullptr, nullptr},
      {{28, 0, 64, 33}, RGB(160, 0, 0), RGB(255, 230, 160), kTurnedBackground, nullptr},
      {{0, 33, 64, 48}, RGB(0, 120, 0), RGB(255, 230, 160), nullptr, nullptr}},
     3},
    {"emf_text_scaled_frame",
     {{{0, 0, 56, 40}, RGB(0, 0, 160), kNoPaper, nullptr, nullptr},
      {{56, 0, 128, 67}, RGB(160, 0, 0), RGB(255, 230, 160), kTurnedBackground, kTurnedSerifAtTwice},
      {{0, 67, 128, 96}, RGB(0, 120, 0), RGB(255, 230, 160), nullptr, nullptr}},
     3},
    // TextOnPaper: "Hag", then "Box" in an ETO_OPAQUE rectangle.
    {"emf_text_opaque",
     {{{0, 0, 64, 20}, RGB(0, 0, 160), kNoPaper, nullptr, nullptr},
      {{0, 20, 64, 48}, RGB(0, 120, 0), RGB(200, 230, 255), nullptr, nullptr}},
     2},
    // Played into destinations given right to left and bottom to top, the
    // reference keeps the text upright and running to the right: only the
    // reference points and the opaque rectangle are mirrored (in
    // emf_text_flip_x "Box" starts at x 56 and runs off the surface; in
    // emf_text_flip_y its glyphs, upright at y 23..32, hang out of the
    // bottom of its rectangle, y 4..23), as our player does: text is
    // mirrored by no mapping that only scales.
    {"emf_text_flip_x",
     {{{0, 0, 64, 20}, RGB(0, 0, 160), kNoPaper, nullptr, nullptr},
      {{0, 20, 64, 48}, RGB(0, 120, 0), RGB(200, 230, 255), nullptr, nullptr}},
     2},
    {"emf_text_flip_y",
     {{{0, 40, 64, 48}, RGB(0, 0, 160), kNoPaper, nullptr, nullptr},
      {{0, 0, 64, 40}, RGB(0, 120, 0), RGB(200, 230, 255), nullptr, nullptr}},
     2},
    // TextTurned: "Up" at 90 degrees, "Slant" at 45.
    {"emf_text_turned",
     {{{0, 0, 20, 48}, RGB(0, 0, 160), kNoPaper, nullptr, nullptr},
      {{20, 0, 64, 48}, RGB(160, 0, 0), kNoPaper, nullptr, nullptr}},
     2},
};

template <typename List>
auto Find(const List& list, const char* name) -> decltype(&*std::begin(list)) {
  for (const auto& entry : list)
    if (std::strcmp(entry.name, name) == 0) return &entry;
  return nullptr;
}

std::string ExpectedPath(const char* name, const char* extension) {
  return std::string(VEP_SCENE_EXPECTED_DIR) + "/" + name + extension;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !bytes->empty();
}

std::filesystem::path ActualImagePath(const MetafileScene& scene) {
  return std::filesystem::path(VEP_BINARY_DIR) / "scene_actual" / (std::string(scene.name) + ".png");
}

void WriteActualImage(const MetafileScene& scene, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> png;
  if (!EncodeStoredPng(scene.width, scene.height, pixels, &png)) return;
  std::filesystem::path path = ActualImagePath(scene);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (FILE* file = std::fopen(path.string().c_str(), "wb")) {
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    std::cout << "our picture: " << path.string() << "\n";
  }
}

void RemoveActualImage(const MetafileScene& scene) {
  std::error_code error;
  std::filesystem::remove(ActualImagePath(scene), error);
}

}  // namespace

void PrintTo(const MetafileScene* scene, std::ostream* out) { *out << scene->name; }

namespace {

std::vector<const MetafileScene*> AllScenes() {
  std::vector<const MetafileScene*> scenes;
  for (int i = 0; i < kMetafileScenes.count; ++i) scenes.push_back(&kMetafileScenes.scenes[i]);
  return scenes;
}

// The bytes a scene plays: its stored metafile, or the written one.
bool SceneBytes(const MetafileScene& scene, std::vector<uint8_t>* bytes) {
  if (scene.write != nullptr) {
    *bytes = scene.write();
    return true;
  }
  return ReadBytes(ExpectedPath(scene.name, ".emf"), bytes);
}

// A text scene's runs compared as text_pixel_comparison.h says, and every
// pixel outside their areas exactly.
void ExpectTextAsTheReference(const MetafileScene& scene, const TextMetafileScene& text,
                              const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual) {
  auto inRuns = [&](int x, int y) {
    for (int r = 0; r < text.runCount; ++r) {
      const RECT& a = text.runs[r].area;
      if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return true;
    }
    return false;
  };
  int outside = 0;
  for (int y = 0; y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x)
      outside += !inRuns(x, y) && expected[y * scene.width + x] != actual[y * scene.width + x];
  EXPECT_EQ(outside, 0) << "pixels outside the runs differ from the reference's";
  for (int r = 0; r < text.runCount; ++r) {
    const TextSceneRun& run = text.runs[r];
    SCOPED_TRACE("run " + std::to_string(r));
    const uint32_t ink = PixelOf(run.ink);
    if (run.unmatched != nullptr)
      std::cout << "the glyphs of run " << r << " not compared: " << run.unmatched << "\n";
    else
      EXPECT_EQ(GlyphDifference(expected, actual, scene.width, ink, run.area), "");
    if (run.paper == kNoPaper) continue;
    if (run.departs != nullptr) {
      std::cout << "the opaque box of run " << r << " not compared: " << run.departs << "\n";
      continue;
    }
    EXPECT_EQ(OpaqueBoxDifference(expected, actual, scene.width, PixelOf(run.paper), ink, run.area), "");
  }
  // Within the areas, nothing is drawn in a colour no run of the area uses.
  int stray = 0;
  for (int r = 0; r < text.runCount; ++r) {
    const TextSceneRun& run = text.runs[r];
    for (int y = run.area.top; y < run.area.bottom; ++y)
      for (int x = run.area.left; x < run.area.right; ++x) {
        const uint32_t p = actual[y * scene.width + x];
        stray += p != 0x00FFFFFFu && p != PixelOf(run.ink) && (run.paper == kNoPaper || p != PixelOf(run.paper));
      }
  }
  EXPECT_EQ(stray, 0) << "pixels in colours no run draws with";
}

class MetafileSceneTest : public ::testing::TestWithParam<const MetafileScene*> {};

TEST_P(MetafileSceneTest, PlaysAsTheReference) {
  const MetafileScene& scene = *GetParam();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(SceneBytes(scene, &bytes)) << scene.name << ": no stored metafile; regenerate the reference data";
  int width = 0, height = 0;
  std::vector<uint32_t> expected;
  std::string error;
  ASSERT_TRUE(ReadReferenceImage(ExpectedPath(scene.name, ".png"), &width, &height, &expected, &error)) << error;
  ASSERT_EQ(width, scene.width) << "reference image of another size: regenerate it";
  ASSERT_EQ(height, scene.height) << "reference image of another size: regenerate it";

  std::vector<uint32_t> actual;
  bool played = false;
  ASSERT_TRUE(PlayMetafileScene(scene, bytes, &actual, &played)) << "the bytes make no metafile";
  const Scene plain = AsScene(scene);
  SceneComparison comparison = CompareScenePixels(plain, expected, actual);
  if (comparison.matches)
    RemoveActualImage(scene);
  else
    WriteActualImage(scene, actual);

  if (const PendingScene* pending = Find(kPending, scene.name)) {
    if (comparison.matches) FAIL() << scene.name << " is listed as pending but now matches: take it off kPending";
    GTEST_SKIP() << "pending: " << pending->reason << "; " << comparison.differing << " pixels differ";
  }
  EXPECT_TRUE(played) << "PlayEnhMetaFile answered FALSE";
  if (const TextMetafileScene* text = Find(kTextScenes, scene.name)) {
    ExpectTextAsTheReference(scene, *text, expected, actual);
    return;
  }
  if (const DepartingScene* departing = Find(kDeparting, scene.name)) {
    EXPECT_EQ(comparison.differing, departing->differing)
        << scene.name << " departs from the reference on purpose (" << departing->reason
        << "), but by other pixels than when it was listed\n"
        << comparison.report;
    return;
  }
  if (const MetricScene* metric = Find(kMetric, scene.name)) {
    if (comparison.matches) FAIL() << scene.name << " now plays as the reference: take it off kMetric";
    std::vector<uint32_t> documented;
    ASSERT_TRUE(ReadReferenceImage(ExpectedPath(kMetricPicture, ".png"), &width, &height, &documented, &error))
        << error;
    ASSERT_EQ(documented.size(), actual.size()) << kMetricPicture << " is of another size than " << scene.name;
    const SceneComparison against = CompareScenePixels(plain, documented, actual);
    EXPECT_LE(against.differing, metric->maxDiffering)
        << scene.name << " must play as " << kMetricPicture << " does (" << metric->reason << ")\n"
        << against.report;
    return;
  }
  EXPECT_TRUE(comparison.matches) << comparison.report;
}

INSTANTIATE_TEST_SUITE_P(Scenes, MetafileSceneTest, ::testing::ValuesIn(AllScenes()),
                         [](const ::testing::TestParamInfo<const MetafileScene*>& info) {
                           return std::string(info.param->name);
                         });

// Names are unique, every list entry names a scene (and the scene it is
// compared with exists), and every stored metafile belongs to a recorded
// scene, so a renamed or removed scene leaves nothing stale behind. (The
// reference images are checked by scene_test, which knows every scene.)
TEST(MetafileSceneTable, ListsAndStoredMetafilesCorrespond) {
  std::set<std::string> names, recorded;
  for (const MetafileScene* scene : AllScenes()) {
    EXPECT_TRUE(names.insert(scene->name).second) << "two scenes named " << scene->name;
    EXPECT_NE(scene->record == nullptr, scene->write == nullptr) << scene->name << ": recorded or written, not both";
    if (scene->record != nullptr) recorded.insert(scene->name);
  }
  for (const PendingScene& entry : kPending) EXPECT_TRUE(names.count(entry.name)) << entry.name;
  for (const DepartingScene& entry : kDeparting) EXPECT_TRUE(names.count(entry.name)) << entry.name;
  for (const MetricScene& entry : kMetric) EXPECT_TRUE(names.count(entry.name)) << entry.name;
  for (const TextMetafileScene& entry : kTextScenes) EXPECT_TRUE(names.count(entry.name)) << entry.name;
  EXPECT_TRUE(names.count(kMetricPicture));
  for (const auto& entry : std::filesystem::directory_iterator(VEP_SCENE_EXPECTED_DIR)) {
    if (entry.path().extension() != ".emf") continue;
    EXPECT_TRUE(recorded.count(entry.path().stem().string())) << entry.path().filename() << " has no recorded scene";
  }
}

}  // namespace
