// Draws and measures the text scenes on our platform and compares them with
// what the reference GDI painted and answered (expected/<scene>.png and
// expected/text_metrics.txt, made by scripts/make-reference-images.sh).
//
// What must match exactly: every measurement (GetTextMetricsW,
// GetTextExtentPoint32W, GetCharWidth32W, GetTextFaceW, ExtTextOutW's
// answer and the current position after it), and the pixels of each opaque
// box. What is bounded: where the glyphs lie and which pixels they cover,
// because the two rasterize the same outlines with different settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reference_image.h"
#include "scene.h"
#include "text_facts.h"
#include "text_pixel_comparison.h"
#include "text_scene.h"

namespace {

constexpr const char* kNoText = "the platform draws and measures no text yet";

// Where the reference GDI departs from what Windows documents, this
// platform follows Windows: the facts listed are not compared with the
// reference for those runs, and each entry says what the reference does
// (with the numbers it gives) and what Windows documents.
enum DepartingFact : unsigned {
  kInkBox = 1,    // where the glyphs lie, and which pixels they cover
  kPaperBox = 2,  // the opaque box
  kMeasures = 4,  // the metrics, extent and widths lines
};
struct TextDeparture {
  const char* scene;
  int run;  // -1 for every run of the scene
  unsigned facts;
  const char* reason;
};

constexpr const char* kRotatedBackground =
    "OPAQUE background under a turned baseline: the reference fills an upright box as tall as the unturned cell, "
    "about the unturned baseline, and as wide as the string reaches across (text_opaque_escapement run 0, 45 "
    "degrees, extent 181: the box (30,225)-(157,281), 127 x 56 pixels; run 1, 90 degrees: no background pixel at "
    "all; text_world_rotation_align run 0, a 30 degree world rotation: the upright box (163,35)-(227,72)); Windows "
    "fills the background of the character cells before it draws the glyphs (SetBkMode, OPAQUE), and the cells "
    "turn with the text (lfEscapement is the angle of the whole row, the world transform maps the whole string)";
constexpr const char* kRotatedWorldMetrics =
    "metrics under a turning world transform: the reference answers them shrunk (Arial at 12 points, 56 pixels "
    "tall unturned, answers height 42, ascent 34 under a 30 degree rotation, and an extent of 152 for a string "
    "176 long unturned); Windows answers GetTextMetricsW and GetTextExtentPoint32W in logical units, and a "
    "rotation keeps a logical unit one pixel long, so the answers are those of the unturned font";
constexpr const char* kRotatedWorldAlign =
    "TA_TOP and TA_BOTTOM under a turning world transform: the reference moves the text from its baseline by the "
    "ascent or descent straight down or up the device, not along the turned vertical of the text (under a 30 "
    "degree rotation TA_TOP puts the glyphs 15 pixels below where TA_BASELINE puts them and not a pixel across, "
    "where the turned vertical takes them across by half as much as down); Windows puts "
    "the reference point on the top or bottom edge of the text's bounding rectangle (SetTextAlign), which turns "
    "with the text";
constexpr const char* kRotatedWorldRightAlign =
    "TA_RIGHT under a turning world transform: the reference moves the run back by the shrunk extent it answers "
    "there, not by the string's length (text_world_rotation_align run 2, \"Base\" under a 30 degree rotation: "
    "back 99 units for a string 114 long, its glyphs at (233,228)-(337,307), 13 pixels across and 7 down from "
    "(221,221)-(323,301) where the full length puts them); Windows puts the reference point on the right edge "
    "of the text's bounding rectangle (SetTextAlign, TA_RIGHT), the logical extent away along the turned "
    "baseline";
constexpr const char* kScaledWorldAdvance =
    "centre and right alignment under a world scale: the reference aligns by the logical extent scaled, but "
    "places the glyphs by their advances at the device size, which add up to another length (text_world_scale_align "
    "at 0.7: run 1's box ends at its point, x=434, its glyphs at x=426, 8 pixels short for a last glyph with a side "
    "bearing of about one pixel, and run 0's glyphs sit 3 pixels left of the middle of their box; "
    "text_world_grow_align at 1.3: run 0's box ends at x=429, its glyphs at x=424); Windows lays the glyphs out by "
    "the logical advances the extent is made of, so right-aligned text ends at its reference point (SetTextAlign, "
    "TA_RIGHT: the point is on the right edge of the bounding rectangle)";
constexpr const char* kScaledTurnedWorldAdvance =
    "glyph steps under a world transform that scales and turns: the reference steps Arial's glyphs by their hinted "
    "advances at the device size (text_world_scale_rotation run 1: the \"i\" at 52 pixels steps by (12, -5)) but "
    "DejaVu Sans in run 0 of the same scene by the logical advances taken through the transform, so that run 1's "
    "glyphs drift from their places along the string (161 of 399 glyph pixels on one side only); Windows lays the "
    "glyphs out by the logical advances the extent is made of, for every face, as this platform does "
    "(TextTransform.RightAlignedUnderAWorldTurnEndsAtThePoint)";
constexpr const char* kAnisotropicGlyphs =
    "unequal scales of MM_ANISOTROPIC: the reference sizes the font by the y scale alone and keeps its "
    "proportions (text_anisotropic, a unit 2 pixels across and 1 down: run 0 covers the same 116 pixels across as "
    "at one pixel a unit, and answers aveCharWidth 15 and an extent of 57, half the unstretched font's; "
    "text_anisotropic_tall, 1 across and 2 down: DejaVu Sans 66 pixels tall on the device answers aveCharWidth 33, "
    "its own proportions at that height); Windows takes a font's height and width in logical units (LOGFONTW: "
    "lfHeight, lfWidth) and maps the glyphs with the window-to-viewport scales, x and y each, so that the glyphs "
    "stretch with the mapping and the logical answers are those of the font at its logical size";
constexpr const char* kEscapementYUp =
    "escapement under a y-up mapping (GM_COMPATIBLE): the reference turns the text clockwise on the device, as if "
    "the angle were taken in logical units (text_escapement_y_up run 0, 45 degrees from (40,150): glyphs at "
    "(47,129)-(155,238), down to the right; run 1, 90 degrees from (240,160) on the device: glyphs at "
    "(231,163)-(269,269), downwards; text_escapement_lometric the same under MM_LOMETRIC); Windows measures "
    "lfEscapement from the x-axis of the device (LOGFONTW), so the text runs up to the right, and up at 90 "
    "degrees, as it does under MM_TEXT";

// Under an escapement alone (text_align_escapement_45 and _90) the reference
// puts every alignment where Windows documents it, to within the rounding of
// the offsets, so those scenes are compared as any other.
const TextDeparture kDepartures[] = {
    {"text_opaque_escapement", -1, kPaperBox, kRotatedBackground},
    {"text_world_rotation_align", 0, kPaperBox | kInkBox, kRotatedBackground},
    {"text_world_rotation_align", 1, kInkBox, kRotatedWorldAlign},
    {"text_world_rotation_align", 2, kInkBox, kRotatedWorldRightAlign},
    {"text_world_rotation_align", -1, kMeasures, kRotatedWorldMetrics},
    {"text_world_rotation", -1, kMeasures, kRotatedWorldMetrics},
    {"text_world_scale_rotation", -1, kMeasures, kRotatedWorldMetrics},
    {"text_world_scale_rotation", 1, kInkBox, kScaledTurnedWorldAdvance},
    {"text_world_scale_align", -1, kInkBox, kScaledWorldAdvance},
    {"text_world_grow_align", -1, kInkBox, kScaledWorldAdvance},
    {"text_anisotropic", -1, kInkBox | kPaperBox | kMeasures, kAnisotropicGlyphs},
    {"text_anisotropic_tall", -1, kInkBox | kPaperBox | kMeasures, kAnisotropicGlyphs},
    {"text_escapement_y_up", -1, kInkBox, kEscapementYUp},
    {"text_escapement_lometric", -1, kInkBox, kEscapementYUp},
};

// The departures that cover `fact` for run `run` of `scene`, as one text.
std::string DepartureReason(const TextScene& scene, int run, unsigned fact) {
  std::string reasons;
  for (const TextDeparture& d : kDepartures) {
    if (std::strcmp(d.scene, scene.name) != 0 || (d.run != -1 && d.run != run) || !(d.facts & fact)) continue;
    if (!reasons.empty()) reasons += "; ";
    reasons += d.reason;
  }
  return reasons;
}

// Scenes under MM_LOMETRIC, whose logical unit is a size on the screen:
// the reference's screen (1024 x 768 pixels on 271 x 203 mm) and ours
// (1920 x 1080 on 508 x 286 mm) differ in the fourth digit of their scales,
// so a logical answer made from the same device value may round to the
// next unit on one of them (66 pixels are 174.45 units down there, 174.78
// here). Their measurements may differ by one unit each; everything else
// in their lines must match.
const char* const kScreenScaledScenes[] = {"text_lometric", "text_escapement_lometric"};

bool IsScreenScaled(const TextScene& scene) {
  for (const char* name : kScreenScaledScenes)
    if (std::strcmp(name, scene.name) == 0) return true;
  return false;
}

// The lines' words, with the numbers in them apart: "height=56" gives
// "height=" and 56.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : line) {
    const bool digit = (c >= '0' && c <= '9') || (c == '-' && word.empty());
    const bool wordIsNumber = !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '-');
    if (c == ' ' || (digit && !word.empty() && !wordIsNumber) || (!digit && wordIsNumber)) flush();
    if (c != ' ') word += c;
  }
  flush();
  return words;
}

// Whether `actual` says what `expected` says, its numbers allowed to be
// `slack` off.
bool SameWithin(const std::string& expected, const std::string& actual, int slack) {
  const std::vector<std::string> want = Words(expected), got = Words(actual);
  if (want.size() != got.size()) return false;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] == got[i]) continue;
    char* wantEnd = nullptr;
    char* gotEnd = nullptr;
    const long a = std::strtol(want[i].c_str(), &wantEnd, 10), b = std::strtol(got[i].c_str(), &gotEnd, 10);
    if (*wantEnd != 0 || *gotEnd != 0 || wantEnd == want[i].c_str() || gotEnd == got[i].c_str()) return false;
    if (std::abs(a - b) > slack) return false;
  }
  return true;
}

// Says once per test which departures leave facts of its runs uncompared.
class DepartureNotes {
 public:
  void Note(int run, const char* fact, const std::string& reason) {
    m_runs[reason] += (m_runs[reason].empty() ? "" : ", ") + std::to_string(run);
    m_facts[reason] = fact;
  }
  ~DepartureNotes() {
    for (const auto& [reason, runs] : m_runs)
      std::cout << m_facts[reason] << " of run " << runs << " not compared: " << reason << "\n";
  }

 private:
  std::map<std::string, std::string> m_runs;
  std::map<std::string, const char*> m_facts;
};

// Whether the platform measures text at all: an Arial of 12 points at
// 300 dpi selected in a memory DC has a height.
bool PlatformMeasuresText() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  LOGFONTW log = {};
  log.lfHeight = -HeightAt300Dpi(12);
  const WCHAR face[] = TEXT("Arial");
  std::memcpy(log.lfFaceName, face, sizeof(face));
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  const bool measures = GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0;
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return measures;
}

const std::string& ExpectedFolder() {
  static const std::string folder = VEP_SCENE_EXPECTED_DIR;
  return folder;
}

// The reference's facts file, read once; a failure to read it leaves it
// empty and the reason in `error`.
const std::vector<std::string>& ExpectedFacts(std::string* error) {
  static std::string readError;
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> read;
    ReadTextFacts(ExpectedFolder() + "/text_metrics.txt", &read, &readError);
    return read;
  }();
  *error = readError;
  return lines;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}

// A measurement line's run, for "<scene>/<run> ..." keys.
int RunOf(const std::string& line, const std::string& scenePrefix) {
  return std::atoi(line.c_str() + scenePrefix.size());
}

bool IsMeasurement(const std::string& line) {
  const std::string key = TextFactKey(line);
  return key.size() > 8 &&
         (key.compare(key.size() - 8, 8, " metrics") == 0 || key.compare(key.size() - 7, 7, " extent") == 0 ||
          key.compare(key.size() - 7, 7, " widths") == 0 || key.compare(key.size() - 6, 6, " ascii") == 0);
}

// Compares `actual` with `expected` line by line, matched by key, the
// numbers of measurement lines allowed `slack` off; lines for which `skip`
// answers a reason are left out and reported once each.
template <typename Skip>
void ExpectSameFacts(const std::vector<std::string>& expected, const std::vector<std::string>& actual, Skip skip,
                     int slack = 0) {
  std::map<std::string, std::string> ours;
  for (const std::string& line : actual) ours[TextFactKey(line)] = line;
  std::set<std::string> reported;
  for (const std::string& line : expected) {
    const std::string reason = skip(line);
    if (!reason.empty()) {
      if (reported.insert(reason).second) std::cout << "measurements not compared: " << reason << "\n";
      continue;
    }
    auto found = ours.find(TextFactKey(line));
    if (found == ours.end()) {
      ADD_FAILURE() << "no answer for: " << line;
      continue;
    }
    if (slack > 0 && IsMeasurement(line)) {
      EXPECT_TRUE(SameWithin(line, found->second, slack))
          << "ours:      " << found->second << "\nreference: " << line << "\n(numbers may be " << slack << " off)";
    } else {
      EXPECT_EQ(found->second, line);
    }
  }
}

// ---- The pixels of a run -----------------------------------------------------

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// The reference's picture of a scene, read once per test.
bool ReadExpected(const TextScene& scene, Picture* picture, std::string* error) {
  if (!ReadReferenceImage(ExpectedFolder() + "/" + scene.name + ".png", &picture->width, &picture->height,
                          &picture->pixels, error))
    return false;
  if (picture->width != scene.width || picture->height != scene.height) {
    *error = "reference image of another size: regenerate it";
    return false;
  }
  return true;
}

}  // namespace

void PrintTo(const TextScene* scene, std::ostream* out) { *out << scene->name; }

namespace {

std::vector<const TextScene*> AllTextScenes() {
  std::vector<const TextScene*> scenes;
  for (int i = 0; i < kTextScenes.count; ++i) scenes.push_back(&kTextScenes.scenes[i]);
  return scenes;
}

class TextSceneTest : public ::testing::TestWithParam<const TextScene*> {
 protected:
  void SetUp() override {
    if (!PlatformMeasuresText()) GTEST_SKIP() << kNoText;
  }
};

// What the GDI answers for each run, before and after drawing it, is the
// reference's to the number.
TEST_P(TextSceneTest, MeasuresAsTheReference) {
  const TextScene& scene = *GetParam();
  std::string error;
  const std::vector<std::string>& all = ExpectedFacts(&error);
  ASSERT_TRUE(error.empty()) << error;
  const std::string prefix = std::string(scene.name) + "/";
  const std::vector<std::string> expected = LinesStartingWith(all, prefix);
  ASSERT_FALSE(expected.empty()) << "no reference facts for " << scene.name << ": regenerate them";

  std::vector<uint32_t> pixels;
  std::vector<std::string> actual;
  ASSERT_TRUE(RenderTextScene(scene, &pixels, &actual)) << "cannot make the drawing surface";
  ExpectSameFacts(
      expected, actual,
      [&](const std::string& line) {
        return IsMeasurement(line) ? DepartureReason(scene, RunOf(line, prefix), kMeasures) : std::string();
      },
      IsScreenScaled(scene) ? 1 : 0);
}

// The opaque box (ETO_OPAQUE's rectangle, or the cells under OPAQUE
// background) covers the reference's pixels exactly: the same box, and
// every pixel the reference paints in the paper colour is paper or the
// run's own ink here, and the other way round.
TEST_P(TextSceneTest, OpaqueBoxAsTheReference) {
  const TextScene& scene = *GetParam();
  Picture expected;
  std::string error;
  ASSERT_TRUE(ReadExpected(scene, &expected, &error)) << error;
  std::vector<uint32_t> actual;
  ASSERT_TRUE(RenderTextScene(scene, &actual, nullptr)) << "cannot make the drawing surface";

  DepartureNotes notes;
  for (int run = 0; run < scene.runCount; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string departs = DepartureReason(scene, run, kPaperBox);
    if (!departs.empty()) {
      notes.Note(run, "the opaque box", departs);
      continue;
    }
    const RECT whole = {0, 0, scene.width, scene.height};
    EXPECT_EQ(OpaqueBoxDifference(expected.pixels, actual, scene.width, PixelOf(TextPaper(run)), PixelOf(TextInk(run)),
                                  whole),
              "");
  }
}

// The glyphs lie where the reference draws them, give or take the
// rasterizers' differences, and cover nearly the same pixels.
TEST_P(TextSceneTest, GlyphsAsTheReference) {
  const TextScene& scene = *GetParam();
  Picture expected;
  std::string error;
  ASSERT_TRUE(ReadExpected(scene, &expected, &error)) << error;
  std::vector<uint32_t> actual;
  ASSERT_TRUE(RenderTextScene(scene, &actual, nullptr)) << "cannot make the drawing surface";

  DepartureNotes notes;
  for (int run = 0; run < scene.runCount; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string departs = DepartureReason(scene, run, kInkBox);
    if (!departs.empty()) {
      notes.Note(run, "the glyphs", departs);
      continue;
    }
    const RECT whole = {0, 0, scene.width, scene.height};
    EXPECT_EQ(GlyphDifference(expected.pixels, actual, scene.width, PixelOf(TextInk(run)), whole), "");
  }

  // Nothing is drawn in a colour no run uses.
  std::set<uint32_t> colours = {0x00FFFFFFu};
  for (int run = 0; run < scene.runCount; ++run) {
    colours.insert(PixelOf(TextInk(run)));
    colours.insert(PixelOf(TextPaper(run)));
  }
  int stray = 0;
  for (uint32_t pixel : actual) stray += colours.count(pixel) == 0;
  EXPECT_EQ(stray, 0) << "pixels in colours no run draws with";
}

INSTANTIATE_TEST_SUITE_P(TextScenes, TextSceneTest, ::testing::ValuesIn(AllTextScenes()),
                         [](const ::testing::TestParamInfo<const TextScene*>& info) {
                           return std::string(info.param->name);
                         });

// The fonts alone, every face and style from 6 to 72 points, measure as the
// reference's do.
TEST(TextMetrics, MetricCasesAsTheReference) {
  if (!PlatformMeasuresText()) GTEST_SKIP() << kNoText;
  std::string error;
  const std::vector<std::string> expected = LinesStartingWith(ExpectedFacts(&error), "metric/");
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(expected.empty()) << "no reference metric cases: regenerate them";
  ExpectSameFacts(expected, MeasureTextMetricCases(), [](const std::string&) { return std::string(); });
}

// The table, the stored images and facts and the departures list agree, so
// that a renamed, added or removed scene leaves nothing stale behind (the
// images without a scene are found by scene_test, which knows both kinds).
// This needs no text from the platform.
TEST(TextSceneTable, ScenesImagesAndFactsCorrespond) {
  std::string error;
  const std::vector<std::string>& facts = ExpectedFacts(&error);
  ASSERT_TRUE(error.empty()) << error;
  std::set<std::string> names;
  for (const TextScene* scene : AllTextScenes()) {
    EXPECT_TRUE(names.insert(scene->name).second) << "two scenes named " << scene->name;
    EXPECT_LE(scene->runCount, kTextRunColours) << scene->name << ": more runs than colours to tell them apart";
    Picture picture;
    EXPECT_TRUE(ReadExpected(*scene, &picture, &error)) << scene->name << ": " << error;
    for (int run = 0; run < scene->runCount; ++run) {
      const std::string key = std::string(scene->name) + "/" + std::to_string(run) + " drawn";
      EXPECT_EQ(LinesStartingWith(facts, key + ":").size(), 1u) << "no reference facts for " << key;
    }
  }
  for (const char* name : kScreenScaledScenes) {
    bool found = false;
    for (const TextScene* scene : AllTextScenes()) found = found || std::strcmp(scene->name, name) == 0;
    EXPECT_TRUE(found) << "screen-scaled scene " << name << " does not exist";
  }
  for (const TextDeparture& d : kDepartures) {
    const TextScene* found = nullptr;
    for (const TextScene* scene : AllTextScenes())
      if (std::strcmp(scene->name, d.scene) == 0) found = scene;
    ASSERT_NE(found, nullptr) << "departing scene " << d.scene << " does not exist";
    EXPECT_LT(d.run, found->runCount) << d.scene << " has no run " << d.run;
  }
}

}  // namespace
