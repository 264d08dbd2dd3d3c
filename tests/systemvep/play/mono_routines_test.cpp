// The three ways of drawing a transparent monochrome image: DrawMonoTwoPass,
// DrawMonoMasked and DrawMonoRuns, by the pixels they leave on a small
// 32-bit surface and by the calls they make.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "gdi_trace.h"
#include "play/host_image_header.h"
#include "play/mono_masked.h"
#include "play/mono_runs.h"
#include "play/mono_two_pass.h"
#include "support/scripted_host_image.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

constexpr COLORREF kPage = RGB(180, 200, 255);  // what lies on the surface before the drawing

// A memory DC over a 32-bit top-down DIB section, filled with kPage, traced.
class Surface {
 public:
  Surface(int width, int height) : m_width(width), m_height(height) {
    m_dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<DWORD*>(bits);
    m_replaced = SelectObject(m_dc, m_bitmap);
    for (int i = 0; i < width * height; ++i) m_bits[i] = Pixel(kPage);
    gditrace::Enable(m_dc, true);
  }
  ~Surface() {
    SelectObject(m_dc, m_replaced);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return m_dc; }
  // The pixels as rows: '#' in `ink`, '.' where the page shows, '?' else.
  std::vector<std::string> Rows(COLORREF ink) const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
      std::string row;
      for (int x = 0; x < m_width; ++x) {
        const DWORD p = m_bits[y * m_width + x] & 0xFFFFFF;
        row += p == Pixel(ink) ? '#' : p == Pixel(kPage) ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  Lines Calls() const {
    Lines lines = gditrace::Calls(m_dc);
    gditrace::Clear(m_dc);
    return lines;
  }

 private:
  static DWORD Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

  int m_width, m_height;
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_replaced = nullptr;
  DWORD* m_bits = nullptr;
};

// The image's header and colour entries in a 1064-byte buffer, as
// DrawHostImage hands them over.
struct MonoHeader {
  explicit MonoHeader(const HostImageScript& script) {
    block.header = script.header;
    for (size_t i = 0; i < script.colors.size(); ++i) block.colors[i] = script.colors[i];
  }
  BITMAPINFO* info() { return block.info(); }
  HostImageHeader block = {};
};

int Height(const HostImageScript& s) { return s.header.biHeight < 0 ? -s.header.biHeight : s.header.biHeight; }

void Draw(MonoRoutine routine, HDC dc, int x, int y, int width, int height, HostImageScript& s) {
  MonoHeader header(s);
  routine(dc, x, y, width, height, header.info(), s.bits.data(), s.header.biWidth, Height(s));
}

const RGBQUAD kWhiteEntry = {255, 255, 255, 255}, kBlackEntry = {0, 0, 0, 0};
const RGBQUAD kRedEntry = {0, 0, 220, 0}, kBlueEntry = {200, 0, 0, 7};

// An 5 x 3 image with a distinct top row, so that a picture upside down or
// mirrored shows.
const std::vector<std::string> kPicture = {
    "###..",
    "#...#",
    ".#.#.",
};

struct Routine {
  const char* name;
  MonoRoutine draw;
};
const Routine kRoutines[] = {{"two passes", &DrawMonoTwoPass}, {"masked", &DrawMonoMasked}, {"runs", &DrawMonoRuns}};

// Each routine prints the foreground in its colour and leaves the page under
// the background, for the foreground picked by the rgbReserved rule, in
// either row order, at 1:1 and at twice the size.
TEST(MonoRoutines, PrintTheForegroundAndLeaveTheBackground) {
  struct Case {
    const char* name;
    RGBQUAD entry0, entry1;
    COLORREF ink;
    bool bottomUp;
    int scale;
    std::vector<std::string> expected;  // the 12 x 8 surface, the picture at (1, 1)
  };
  const std::vector<std::string> asDrawn = {
      "............",  //
      ".###........",  //
      ".#...#......",  //
      "..#.#.......",  //
      "............",  //
      "............",  //
      "............",  //
      "............",  //
  };
  const std::vector<std::string> inverted = {
      "............",  //
      "....##......",  //
      "..###.......",  //
      ".#.#.#......",  //
      "............",  //
      "............",  //
      "............",  //
      "............",  //
  };
  const std::vector<std::string> doubled = {
      "............",  //
      ".######.....",  //
      ".######.....",  //
      ".##......##.",  //
      ".##......##.",  //
      "...##..##...",  //
      "...##..##...",  //
      "............",  //
  };
  const Case cases[] = {
      // Entry 1's reserved byte (0) is below entry 0's (255): entry 1 prints.
      {"entry 1 red, bottom-up", kWhiteEntry, kRedEntry, RGB(220, 0, 0), true, 1, asDrawn},
      {"entry 1 red, top-down", kWhiteEntry, kRedEntry, RGB(220, 0, 0), false, 1, asDrawn},
      // Entry 0's reserved byte (0) is below entry 1's (7): entry 0 prints,
      // so the picture's '.' pixels are the ink and its '#' the page.
      {"entry 0 red, bottom-up", kRedEntry, {255, 255, 255, 7}, RGB(220, 0, 0), true, 1, inverted},
      // Equal bytes: entry 0.
      {"tie: entry 0 blue", {200, 0, 0, 0}, {255, 255, 255, 0}, RGB(0, 0, 200), true, 1, inverted},
      {"entry 1 black, twice the size", kWhiteEntry, kBlackEntry, RGB(0, 0, 0), true, 2, doubled},
      {"entry 1 blue over 7, top-down", {255, 255, 255, 9}, kBlueEntry, RGB(0, 0, 200), false, 1, asDrawn},
  };
  for (const Case& c : cases) {
    for (const Routine& r : kRoutines) {
      SCOPED_TRACE(std::string(c.name) + ", " + r.name);
      Surface surface(12, 8);
      HostImageScript s = MonoImage(kPicture, c.entry0, c.entry1, c.bottomUp);
      Draw(r.draw, surface.dc(), 1, 1, 5 * c.scale, 3 * c.scale, s);
      EXPECT_EQ(surface.Rows(c.ink), c.expected);
    }
  }
}

// A negative width or height: DrawMonoRuns takes the rectangle from its
// other corner without mirroring; the two other routines mirror the picture
// over the pixels from the start back, as StretchDIBits does.
TEST(MonoRoutines, NegativeExtents) {
  struct Case {
    const char* name;
    int x, y, width, height;
    std::vector<std::string> mirrored, normalised;  // 8 x 5 surfaces
  };
  const Case cases[] = {
      {"width -5 from x 6",
       6,
       1,
       -5,
       3,
       {"........", "....###.", "..#...#.", "...#.#..", "........"},
       {"........", ".###....", ".#...#..", "..#.#...", "........"}},
      {"height -3 from y 3",
       1,
       3,
       5,
       -3,
       {"........", "..#.#...", ".#...#..", ".###....", "........"},
       {".###....", ".#...#..", "..#.#...", "........", "........"}},
  };
  for (const Case& c : cases) {
    for (const Routine& r : kRoutines) {
      SCOPED_TRACE(std::string(c.name) + ", " + r.name);
      Surface surface(8, 5);
      HostImageScript s = MonoImage(kPicture, kWhiteEntry, kRedEntry);
      Draw(r.draw, surface.dc(), c.x, c.y, c.width, c.height, s);
      EXPECT_EQ(surface.Rows(RGB(220, 0, 0)), r.draw == &DrawMonoRuns ? c.normalised : c.mirrored);
    }
  }
}

std::string Fill(int left, int top, int right, int bottom) {
  return "ExtTextOutW(x=0, y=0, options=0x00000002, rect=(" + std::to_string(left) + "," + std::to_string(top) + "," +
         std::to_string(right) + "," + std::to_string(bottom) + "), text=NULL, count=0)";
}

// DrawMonoRuns fills one rectangle per run of foreground pixels, right edges
// exclusive, in the foreground colour set as the background colour, and
// puts the DC's background colour back.
TEST(MonoRoutines, RunsFillOneRectanglePerRun) {
  Surface surface(4, 4);
  SetBkColor(surface.dc(), RGB(1, 2, 3));
  surface.Calls();
  // F, F, B, F: entry 1 is the foreground.
  HostImageScript s = MonoImage({"##.#"}, kWhiteEntry, kRedEntry);
  Draw(&DrawMonoRuns, surface.dc(), 0, 0, 4, 1, s);
  EXPECT_THAT(surface.Calls(), ElementsAre("SetBkColor(color=0x000000DC)", Fill(0, 0, 2, 1), Fill(3, 0, 4, 1),
                                           "SetBkColor(color=0x00030201)"));

  // A row of foreground at x 500 with width -100: columns 400 to 499.
  HostImageScript full = MonoImage({"########"}, kWhiteEntry, kRedEntry);
  Draw(&DrawMonoRuns, surface.dc(), 500, 7, -100, 2, full);
  EXPECT_THAT(surface.Calls(), ElementsAre("SetBkColor(color=0x000000DC)", Fill(400, 7, 500, 8), Fill(400, 8, 500, 9),
                                           "SetBkColor(color=0x00030201)"));

  // A row of background costs no fill; here every row is background.
  HostImageScript none = MonoImage({"........", "........"}, kWhiteEntry, kRedEntry);
  Draw(&DrawMonoRuns, surface.dc(), 0, 0, 16, 4, none);
  for (const std::string& call : surface.Calls())
    EXPECT_THAT(call, ::testing::Not(::testing::StartsWith("ExtTextOut")));
}

// DrawMonoRuns reads a top-down image from its first row in memory and a
// bottom-up one from its last: both come out upright, and an enlarged
// picture repeats each row as StretchDIBits does (12 rows of 5: rows 0-2,
// 3-4, 5-7, 8-9, 10-11).
TEST(MonoRoutines, RunsReadBothRowOrdersTheSameWay) {
  const std::vector<std::string> tall = {"#....", ".#...", "..#..", "...#.", "....#"};
  Surface bottomUp(5, 12), topDown(5, 12);
  HostImageScript a = MonoImage(tall, kWhiteEntry, kRedEntry, true), b = MonoImage(tall, kWhiteEntry, kRedEntry, false);
  Draw(&DrawMonoRuns, bottomUp.dc(), 0, 0, 5, 12, a);
  Draw(&DrawMonoRuns, topDown.dc(), 0, 0, 5, 12, b);
  const std::vector<std::string> expected = {"#....", "#....", "#....", ".#...", ".#...", "..#..",
                                             "..#..", "..#..", "...#.", "...#.", "....#", "....#"};
  EXPECT_EQ(bottomUp.Rows(RGB(220, 0, 0)), expected);
  EXPECT_EQ(topDown.Rows(RGB(220, 0, 0)), expected);
}

// DrawMonoMasked sets the DC's colours for its two passes and puts both
// back; its mask DC and bitmap are gone afterwards.
TEST(MonoRoutines, MaskedPutsTheColoursBackAndLeavesNoObjects) {
  Surface surface(8, 4);
  SetBkColor(surface.dc(), RGB(10, 20, 30));
  SetTextColor(surface.dc(), RGB(40, 50, 60));
  surface.Calls();
  const size_t objects = gditrace::LiveObjectCount();
  HostImageScript s = MonoImage(kPicture, kWhiteEntry, kRedEntry);
  Draw(&DrawMonoMasked, surface.dc(), 1, 1, 5, 3, s);
  EXPECT_THAT(surface.Calls(),
              ElementsAre("CreateCompatibleDC()", "SetBkColor(color=0x00FFFFFF)", "SetTextColor(color=0x00000000)",
                          "BitBlt(x=1, y=1, width=5, height=3, source=memdc{}, sourceX=0, sourceY=0, rop=0x008800C6)",
                          "SetBkColor(color=0x00000000)", "SetTextColor(color=0x000000DC)",
                          "BitBlt(x=1, y=1, width=5, height=3, source=memdc{}, sourceX=0, sourceY=0, rop=0x00EE0086)",
                          "SetBkColor(color=0x001E140A)", "SetTextColor(color=0x003C3228)"));
  EXPECT_EQ(GetBkColor(surface.dc()), RGB(10, 20, 30));
  EXPECT_EQ(GetTextColor(surface.dc()), RGB(40, 50, 60));
  EXPECT_EQ(gditrace::LiveObjectCount(), objects);
}

// DrawMonoTwoPass draws with each entry blacked out in turn and gives the
// caller's colour table back as it was; the DC's colours are not touched.
TEST(MonoRoutines, TwoPassGivesTheColourTableBack) {
  Surface surface(8, 4);
  HostImageScript s = MonoImage(kPicture, kWhiteEntry, kRedEntry);
  MonoHeader header(s);
  const MonoHeader before(s);
  DrawMonoTwoPass(surface.dc(), 1, 1, 5, 3, header.info(), s.bits.data(), 5, 3);
  EXPECT_EQ(memcmp(&header.block, &before.block, sizeof(header.block)), 0);
  EXPECT_THAT(surface.Calls(),
              ElementsAre("StretchDIBits(x=1, y=1, width=5, height=3, sourceX=0, sourceY=0, sourceWidth=5, "
                          "sourceHeight=3, usage=0, rop=0x008800C6)",
                          "StretchDIBits(x=1, y=1, width=5, height=3, sourceX=0, sourceY=0, sourceWidth=5, "
                          "sourceHeight=3, usage=0, rop=0x00EE0086)"));
}

// A routine handed no pixels or an empty rectangle draws nothing; the runs
// draw nothing for a rectangle beyond 32-bit coordinates.
TEST(MonoRoutines, NothingToReadDrawsNothing) {
  for (const Routine& r : kRoutines) {
    SCOPED_TRACE(r.name);
    Surface surface(8, 4);
    HostImageScript s = MonoImage(kPicture, kWhiteEntry, kRedEntry);
    MonoHeader header(s);
    r.draw(surface.dc(), 0, 0, 5, 3, header.info(), nullptr, 5, 3);
    r.draw(surface.dc(), 0, 0, 0, 3, header.info(), s.bits.data(), 5, 3);
    // A rectangle whose far corner lies beyond 32-bit coordinates.
    if (r.draw == &DrawMonoRuns) r.draw(surface.dc(), 0x7FFFFFF0, 0, 100, 3, header.info(), s.bits.data(), 5, 3);
    EXPECT_THAT(surface.Calls(), ::testing::Each(::testing::Not(::testing::StartsWith("BitBlt"))));
    EXPECT_EQ(surface.Rows(0), std::vector<std::string>(4, "........"));
  }
}

}  // namespace
