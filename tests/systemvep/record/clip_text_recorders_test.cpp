// Recording clip regions and text: deep copies of the host's chain, font,
// characters and spacing.
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <string.h>

#include <string>
#include <vector>

#include "node_layout.h"
#include "record/recorders.h"
#include "record/text_copy.h"
#include "recording_fixture.h"

namespace {

class ClipTextRecording : public RecordingTest {};

TEST_F(ClipTextRecording, NullChainRecordsAClipRegionWithoutData) {
  ASSERT_EQ(plot::SetClipRgn(device(), nullptr), 1);
  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(KindOf(node), S_SetClipRgn);
  EXPECT_EQ(NodeBytesTaken(), 32);
  ExpectNodeLayout(node, 18, 32, kData);
  EXPECT_EQ(node->data, nullptr);
  EXPECT_EQ(PayloadBytesTaken(), 0);
}

// Three elements take six blocks in order: element, its points, element,
// its points, element, its points; the copy links only to itself.
TEST_F(ClipTextRecording, ChainOfThreeTakesSixBlocksInOrderAndOwnsThem) {
  std::vector<POINT> a = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  std::vector<POINT> b = {{1, 2}, {3, 4}, {5, 6}};
  std::vector<POINT> c = {{-7, 8}};
  std::vector<QM_ClipRgn> host(3);
  host[0] = {1, &host[1], 4, a.data()};
  host[1] = {2, &host[2], 3, b.data()};
  host[2] = {7, nullptr, 1, c.data()};
  ASSERT_EQ(plot::SetClipRgn(device(), host.data()), 1);
  Spoil(a);
  Spoil(b);
  Spoil(c);
  Spoil(host);

  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(NodeBytesTaken(), 32);
  ExpectNodeLayout(node, 18, 32, kData);
  BYTE* at = PayloadMark();
  const QM_ClipRgn* e = static_cast<const QM_ClipRgn*>(node->data);
  const int counts[3] = {4, 3, 1};
  const int modes[3] = {1, 2, 7};
  for (int i = 0; i < 3; ++i, e = e->next) {
    SCOPED_TRACE(i);
    ASSERT_EQ(reinterpret_cast<const BYTE*>(e), at);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(e->points), at + 16);
    EXPECT_EQ(e->mode, modes[i]);
    EXPECT_EQ(e->count, counts[i]);
    at += 16 + 8 * counts[i];
  }
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(PayloadBytesTaken(), at - PayloadMark());
  const QM_ClipRgn* first = static_cast<const QM_ClipRgn*>(node->data);
  EXPECT_EQ(first->points[2].x, 10);
  EXPECT_EQ(first->next->points[2].y, 6);
  EXPECT_EQ(first->next->next->points[0].x, -7);
}

LOGFONTW Font() {
  LOGFONTW font = {};
  font.lfHeight = -24;
  font.lfWeight = FW_BOLD;
  font.lfItalic = 1;
  memcpy(font.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
  return font;
}

int FlagOf(const BYTE* copy, int k) {
  int flag;
  memcpy(&flag, copy + 92 + 2 * k, 4);
  return flag;
}

std::vector<LONG> SpacingOf(const BYTE* copy, int k) {
  std::vector<LONG> values(static_cast<size_t>(k));
  memcpy(values.data(), copy + 96 + 2 * k, 4 * static_cast<size_t>(k));
  return values;
}

// Three characters take the position record (8 bytes) and a TextCopy of
// 96 + 6 x 3 = 114 bytes; the spacing values are truncated toward zero, or
// left unwritten when none are passed.
TEST_F(ClipTextRecording, TextCopyHoldsFontCharactersFlagAndTruncatedSpacing) {
  for (bool withSpacing : {true, false}) {
    SCOPED_TRACE(withSpacing ? "spacing" : "no spacing");
    Mark();
    std::vector<LOGFONTW> font = {Font()};
    const LOGFONTW fontSent = font[0];
    std::vector<WCHAR> text = {u'A', u'\u00e9', u'z'};
    std::vector<double> spacing = {10.9, -2.7, 0.5};
    ASSERT_EQ(plot::TextOutW(device(), font.data(), -40, 75, text.data(), 3, withSpacing ? spacing.data() : nullptr),
              1);
    Spoil(font);
    Spoil(text);
    Spoil(spacing);

    PlotInstruction* node = Last();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(KindOf(node), S_TextOutW);
    EXPECT_EQ(NodeBytesTaken(), 36);
    ExpectNodeLayout(node, 23, 36, kParam | kData | kSize);
    EXPECT_EQ(node->size, 3);
    ASSERT_EQ(node->param, PayloadMark());
    const POINT* position = static_cast<const POINT*>(node->param);
    EXPECT_EQ(position->x, -40);
    EXPECT_EQ(position->y, 75);
    ASSERT_EQ(node->data, PayloadMark() + 8);
    EXPECT_EQ(PayloadBytesTaken(), 8 + 114);

    const BYTE* copy = static_cast<const BYTE*>(node->data);
    EXPECT_EQ(memcmp(copy, &fontSent, 92), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy + 92), 3), u"A\u00e9z");
    EXPECT_EQ(FlagOf(copy, 3), withSpacing ? 1 : 0);
    if (withSpacing) {
      EXPECT_EQ(SpacingOf(copy, 3), (std::vector<LONG>{10, -2, 0}));
    } else {
      for (int i = 102; i < 114; ++i) EXPECT_EQ(copy[i], kUnwritten) << i;
    }
    EXPECT_EQ(copy[114], kUnwritten);
  }
}

// Spacing beyond the 32-bit range saturates and NaN gives 0, instead of a
// conversion whose result is undefined.
TEST_F(ClipTextRecording, SpacingBeyondThirtyTwoBitsSaturates) {
  const LOGFONTW font = Font();
  const WCHAR text[4] = {u'a', u'b', u'c', u'd'};
  const double spacing[4] = {1e300, -1e300, NAN, -2147483648.5};
  ASSERT_EQ(plot::TextOutW(device(), &font, 0, 0, text, 4, spacing), 1);
  const BYTE* copy = static_cast<const BYTE*>(Last()->data);
  EXPECT_EQ(FlagOf(copy, 4), 1);
  EXPECT_EQ(SpacingOf(copy, 4), (std::vector<LONG>{LONG_MAX, LONG_MIN, 0, LONG_MIN}));
}

TEST_F(ClipTextRecording, NoCharactersTakeTheFontAndFlagOnly) {
  const LOGFONTW font = Font();
  const double spacing[1] = {5.0};
  ASSERT_EQ(plot::TextOutW(device(), &font, 1, 2, nullptr, 0, spacing), 1);
  PlotInstruction* node = Last();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->size, 0);
  EXPECT_EQ(PayloadBytesTaken(), 8 + 96);
  EXPECT_EQ(FlagOf(static_cast<const BYTE*>(node->data), 0), 1);
}

}  // namespace
