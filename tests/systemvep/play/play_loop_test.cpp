// The player's frame: entry and exit, the walk and its dispatch, the
// document and page steps with the 1 cm grid, and the start of the inside
// clip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "job/plot_context.h"
#include "play/inside_clip.h"
#include "play/step_table.h"
#include "player_fixture.h"
#include "support/scoped_gdi_object.h"
#include "systemvep/dump/list_builder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::string kDottedPen = "pen{style=0x00000002, width=0, color=0x00000000}";

std::string MoveTo(int x, int y) { return "MoveToEx(x=" + std::to_string(x) + ", y=" + std::to_string(y) + ")"; }
std::string LineTo(int x, int y) { return "LineTo(x=" + std::to_string(x) + ", y=" + std::to_string(y) + ")"; }

// A job in bridge mode recorded nothing: the DC keeps its pen, brush and
// miter limit, and no call reaches it.
TEST_F(PlayerTest, BridgeJobLeavesTheDcAloneAndAnswersOne) {
  RecordPolyline({{0, 0}, {5, 5}});
  job->bridge = 1;
  SetMiterLimit(dc(), 4, nullptr);
  HGDIOBJ pen = GetCurrentObject(dc(), OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(dc(), OBJ_BRUSH);
  EXPECT_EQ(Play(), 1);
  EXPECT_THAT(Calls(), IsEmpty());
  FLOAT limit = 0;
  GetMiterLimit(dc(), &limit);
  EXPECT_EQ(limit, 4);
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_BRUSH), brush);
}

TEST(Player, DeviceWithoutAJobAnswersOne) {
  PlotDevice device{};
  EXPECT_EQ(PlayInstructions(&device, nullptr), 1);
  EXPECT_EQ(PlayInstructions(nullptr, nullptr), 1);
}

// A list of the head alone: the initial pen and brush are selected, the
// miter limit set, the pixel measured, and the entry objects come back;
// the player's pen and brush are gone.
TEST_F(PlayerTest, HeadAloneSelectsTheInitialObjectsAndPutsTheEntryOnesBack) {
  const size_t live = gditrace::LiveObjectCount();
  EXPECT_THAT(PlayedSteps(), IsEmpty());
  EXPECT_EQ(gditrace::LiveObjectCount(), live);
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  FLOAT limit = 0;
  GetMiterLimit(dc(), &limit);
  EXPECT_EQ(limit, 10);
}

// The last pen and brush the list set are the player's and are deleted at
// the end; the DC's own come back.
TEST_F(PlayerTest, ExitDeletesTheLastPenAndBrushSet) {
  const PenRecord red = {PS_GEOMETRIC | PS_SOLID, 3, 0, RGB(255, 0, 0), 0, 0, {}};
  const LOGBRUSH blue = {BS_SOLID, RGB(0, 0, 255), 0};
  plot::SetPen(device(), &red);
  plot::SetBrush(device(), &blue);
  plot::SetPen(device(), &red);
  const size_t live = gditrace::LiveObjectCount();
  Play();
  EXPECT_EQ(gditrace::LiveObjectCount(), live);
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

// StartDocW fails on a DC that is no printer: the player answers 0, plays
// nothing after it (no page, no drawing, no EndDoc) and puts the entry pen
// and brush back, deleting its own.
TEST_F(PlayerTest, FailingStartDocEndsThePlayWithZero) {
  const DOCINFOW info = {sizeof(DOCINFOW), u"Plan", nullptr, nullptr, 0};
  plot::StartDoc(device(), &info);
  plot::StartPage(device());
  RecordPolyline({{0, 0}, {5, 5}});
  plot::EndPage(device());
  plot::EndDoc(device());
  HDC memory = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(gditrace::Enable(memory, true));
  const size_t live = gditrace::LiveObjectCount();
  EXPECT_EQ(PlayInstructions(device(), memory), 0);
  Lines expected = EntryCalls();
  expected.push_back("StartDocW(info={doc=\"Plan\", output=\"\"})");
  for (const std::string& call : ExitCalls()) expected.push_back(call);
  EXPECT_THAT(gditrace::Calls(memory), ElementsAreArray(expected));
  EXPECT_EQ(gditrace::LiveObjectCount(), live);
  DeleteDC(memory);
}

// The kinds no recorder makes, the head, codes without a kind and codes 28
// to 63 are passed over; a kind byte's two spare bits do not change its
// kind.
TEST_F(PlayerTest, SkippedKindsDoNothingAndSpareBitsAreIgnored) {
  ListBuilder list(job);
  for (int code : {7, 14, 20, 24, 26, 28, 40, 63}) list.Points(static_cast<InstructionKind>(code), {{1, 1}, {9, 9}});
  PlotInstruction* spare = list.Points(S_Polyline, {{1, 2}, {3, 4}});
  spare->kind |= 0xC0;
  EXPECT_THAT(PlayedSteps(), ElementsAre(PolylineCall({{1, 2}, {3, 4}})));
  // Kinds that no recorder makes are no business of the fixture's checks.
  job->head->next = nullptr;
  job->tail = job->head;
}

// Instructions whose payload is missing (lists not made by the recorders)
// play as far as they can: a pen, a brush or a pixel without one is passed
// over, a clip without one removes the clip, a document without one starts
// unnamed.
TEST_F(PlayerTest, MissingPayloadsPlayAsFarAsTheyCan) {
  TempFolder folder;
  ListBuilder list(job);
  list.Add(S_StartDoc);
  list.Add(S_SetPen);
  list.Add(S_SetBrush);
  list.Add(S_SetPixel);
  list.Add(S_SetClipRgn);
  list.Add(S_EndDoc);
  const size_t live = gditrace::LiveObjectCount();
  EXPECT_THAT(PlayedSteps(),
              ElementsAre("StartDocW(info={doc=\"\", output=\"\"})", "SelectClipRgn(region=NULL)", "EndDoc()"));
  EXPECT_EQ(gditrace::LiveObjectCount(), live);
  job->head->next = nullptr;
  job->tail = job->head;
}

// The dispatch follows the kinds table: a step for every kind it marks
// played, none for the others, whatever the spare bits hold.
TEST(PlayStepTable, HoldsAStepForEachPlayedKindOnly) {
  for (int code = 0; code < kKindCodes; ++code) {
    SCOPED_TRACE(code);
    const bool played = (DescribeKind(static_cast<BYTE>(code)).readers & VEP_PLAYED) != 0;
    for (int spare : {0x00, 0x40, 0x80, 0xC0})
      EXPECT_EQ(StepOfKind(static_cast<BYTE>(code | spare)) != nullptr, played);
  }
  for (int code : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23, 25, 27})
    EXPECT_NE(StepOfKind(static_cast<BYTE>(code)), nullptr) << code;
}

// Raster instructions without their records (no parameters, no image, a
// copy shorter than a header) draw nothing, and what they hold stays for
// Close to release.
TEST_F(PlayerTest, RasterInstructionsWithoutTheirRecordsDrawNothingAndKeepTheirBlocks) {
  ListBuilder list(job);
  PlotInstruction* dib = list.Add(S_StretchDIBits);
  dib->param = list.Take(40);
  dib->data = new BYTE[44]();
  list.Add(S_DrawImage);
  list.Add(S_StretchBlt);
  list.Add(S_DrawDIB);
  EXPECT_THAT(PlayedSteps(), IsEmpty());
  EXPECT_NE(dib->data, nullptr);
  ReleaseInstructionBlocks(job);
}

// The grid of a 300 dpi page of 2480 x 3507 pixels: a step of 118.11
// pixels, 21 columns (2480 / 118.11 = 20.99) and 30 rows (3507 / 118.11 =
// 29.69); horizontal lines at y = trunc(i x 118.11) from 0 to 3425, each
// from x = 0 to min(trunc(21 x 118.11), 2480) = 2480; vertical lines at x
// = 0 to 2362, each to y = min(trunc(30 x 118.11), 3507) = 3507. It is
// drawn right after each StartPage, never at the document's start.
TEST_F(PlayerTest, GridFollowsEachStartPageWithThePrintersMetrics) {
  UsePrinter(SmallPaper(2100, 2969, 300));
  ASSERT_EQ(GetDeviceCaps(dc(), HORZRES), 2480);
  ASSERT_EQ(GetDeviceCaps(dc(), VERTRES), 3507);
  job->grillwork = 1;
  TempFolder folder;
  const std::u16string output = Wide(folder.File("grid.png"));
  const DOCINFOW info = {sizeof(DOCINFOW), u"Grid", output.c_str(), nullptr, 0};
  plot::StartDoc(device(), &info);
  plot::StartPage(device());
  plot::EndPage(device());
  plot::StartPage(device());
  Lines grid = {"StartPage()", Select(kDottedPen), "GetDeviceCaps(index=88)", "GetDeviceCaps(index=8)",
                "GetDeviceCaps(index=10)"};
  for (int i = 0; i < 30; ++i) {
    const int y = i * 300 * 100 / 254;  // trunc(i x 300 / 2.54), exactly
    grid.push_back(MoveTo(0, y));
    grid.push_back(LineTo(2480, y));
  }
  for (int j = 0; j < 21; ++j) {
    const int x = j * 300 * 100 / 254;
    grid.push_back(MoveTo(x, 0));
    grid.push_back(LineTo(x, 3507));
  }
  grid.push_back(Select(kInitialPen));
  ASSERT_EQ(grid[5 + 2 * 29], MoveTo(0, 3425));
  ASSERT_EQ(grid[5 + 2 * 30 + 2 * 20], MoveTo(2362, 0));

  gditrace::Clear(dc());
  // Played on a DC that is not yet in a document.
  const Lines steps = PlayedSteps();
  ASSERT_GE(steps.size(), 1u);
  EXPECT_EQ(steps[0].rfind("StartDocW(info={doc=\"Grid\", output=", 0), 0u) << steps[0];
  Lines expected = {steps[0]};
  expected.insert(expected.end(), grid.begin(), grid.end());
  expected.push_back("EndPage()");
  expected.insert(expected.end(), grid.begin(), grid.end());
  EXPECT_THAT(steps, ElementsAreArray(expected));
}

// The grid's metrics come from the printer DC of the job even when another
// DC is played (as the offscreen path will): the lines reach the played
// DC, the capabilities are asked of the printer.
TEST_F(PlayerTest, GridMetricsComeFromThePrinterWhileAnotherDcIsPlayed) {
  job->grillwork = 1;
  plot::StartDoc(device(), nullptr);
  plot::StartPage(device());
  HDC played = VirtualPrinter(SmallPaper(2100, 2969, 300));
  ASSERT_TRUE(gditrace::Enable(played, true));
  gditrace::Clear(dc());
  EXPECT_EQ(PlayInstructions(device(), played), 1);
  EXPECT_THAT(Calls(), ElementsAre("GetDeviceCaps(index=88)", "GetDeviceCaps(index=8)", "GetDeviceCaps(index=10)"));
  // The player's page is 236 x 177: two rows and two columns.
  const Lines calls = gditrace::Calls(played);
  const Lines lines(std::find(calls.begin(), calls.end(), MoveTo(0, 0)), calls.end() - 3);
  EXPECT_THAT(lines, ElementsAre(MoveTo(0, 0), LineTo(236, 0), MoveTo(0, 118), LineTo(236, 118), MoveTo(0, 0),
                                 LineTo(0, 177), MoveTo(118, 0), LineTo(118, 177)));
  AbortDoc(played);
  DeleteDC(played);
}

// pixelSize, seen through the widened rectangle clip: the device pixel in
// logical units, 0 when x grows to the left.
TEST_F(PlayerTest, PixelSizeFollowsTheMapping) {
  struct Case {
    const char* name;
    int windowX;  // window extent in x for a viewport extent of 1 (0: MM_TEXT)
    std::string clip;
  };
  const Case cases[] = {
      {"one to one", 0, ClipRect(9, 19, 111, 221)},
      {"five units a pixel", 5, ClipRect(5, 15, 115, 225)},
      {"x to the left", -1, ClipRect(10, 20, 110, 220)},
  };
  RecordClip({{1, Corners(10, 20, 110, 220)}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.windowX) {
      SetMapMode(dc(), MM_ANISOTROPIC);
      SetWindowExtEx(dc(), c.windowX, 1, nullptr);
      SetViewportExtEx(dc(), 1, 1, nullptr);
    } else {
      SetMapMode(dc(), MM_TEXT);
    }
    Play();
    const Lines calls = Calls();
    EXPECT_THAT(calls, ::testing::Contains(c.clip));
  }
}

// Under the inside clip a document starts clipped to its printable page: a
// rectangle, with its region object and its minimal rectangle the page
// itself, whatever clip an earlier document left.
TEST_F(InsideClipTest, DocumentStartsWithThePageAsItsClip) {
  const int width = GetDeviceCaps(dc(), HORZRES), height = GetDeviceCaps(dc(), VERTRES);
  plot::StartDoc(device(), nullptr);
  RecordClip({{1, {{10, 10}, {100, 10}, {10, 100}}}});
  plot::EndDoc(device());
  plot::StartDoc(device(), nullptr);
  ASSERT_EQ(Play(), 1);
  EXPECT_EQ(job->clipIsRect, 1);
  EXPECT_EQ(CRect(job->clipBox), CRect(0, 0, width, height));
  ASSERT_NE(job->clipData, nullptr);
  EXPECT_EQ(job->clipData->next, nullptr);
  EXPECT_EQ(job->clipData->count, 4);
  ASSERT_NE(job->clipRgn, nullptr);
  RECT box;
  EXPECT_EQ(job->clipRgn->GetRgnBox(&box), SIMPLEREGION);
  EXPECT_EQ(CRect(box), CRect(0, 0, width, height));
  EXPECT_EQ(job->hasClipMinRect, 1);
  EXPECT_EQ(CRect(job->clipMinRect), CRect(0, 0, width, height));

  PlaybackState state = {dc(), device(), job, nullptr, 0, nullptr, nullptr, 1};
  Calls();
  ApplyInsideClip(state);
  EXPECT_THAT(Calls(), ElementsAre(ClipRect(0, 0, width, height)));
}

}  // namespace
