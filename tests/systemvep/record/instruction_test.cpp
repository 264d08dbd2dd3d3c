#include "record/instruction.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "job/plot_context.h"
#include "record/arena.h"

namespace {

// Node bytes each recorded kind takes.
static_assert(DescribeKind(S_StartDoc).nodeBytes == 36 && DescribeKind(S_EndDoc).nodeBytes == 36 &&
              DescribeKind(S_StartPage).nodeBytes == 36 && DescribeKind(S_EndPage).nodeBytes == 36 &&
              DescribeKind(S_Polyline).nodeBytes == 36 && DescribeKind(S_Polygon).nodeBytes == 36 &&
              DescribeKind(S_PolyBezier).nodeBytes == 36 && DescribeKind(S_SetROP2).nodeBytes == 36 &&
              DescribeKind(S_Head).nodeBytes == 36 && DescribeKind(S_TextOutW).nodeBytes == 36 &&
              DescribeKind(S_DrawImage).nodeBytes == 36);
static_assert(DescribeKind(S_SetPolyFillMode).nodeBytes == 32 && DescribeKind(S_SetPen).nodeBytes == 32 &&
              DescribeKind(S_SetBrush).nodeBytes == 32 && DescribeKind(S_PlayEnhMetaFile).nodeBytes == 32 &&
              DescribeKind(S_SetClipRgn).nodeBytes == 32);
static_assert(DescribeKind(S_StrokenAndFillPath).nodeBytes == 24 && DescribeKind(S_BeginPath).nodeBytes == 24 &&
              DescribeKind(S_EndPath).nodeBytes == 24 && DescribeKind(S_FillPath).nodeBytes == 24);
static_assert(DescribeKind(S_StretchBlt).nodeBytes == 16);
static_assert(DescribeKind(S_StretchDIBits).nodeBytes == 20 && DescribeKind(S_DrawDIB).nodeBytes == 20);
static_assert(DescribeKind(S_SetPixel).nodeBytes == 0 && DescribeKind(S_PolygonFill).nodeBytes == 0 &&
              DescribeKind(S_FillSolidRect).nodeBytes == 0 && DescribeKind(S_SetFrameHwnd).nodeBytes == 0);

TEST(InstructionKinds, CodesAndNamesFollowTheTable) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {
      {0, "S_StartDoc"},        {1, "S_EndDoc"},           {2, "S_StartPage"},    {3, "S_EndPage"},
      {4, "S_SetPixel"},        {5, "S_Polyline"},         {6, "S_Polygon"},      {7, "S_PolygonFill"},
      {8, "S_PolyBezier"},      {9, "S_SetPolyFillMode"},  {10, "S_StrokenAndFillPath"},
      {11, "S_BeginPath"},      {12, "S_EndPath"},         {13, "S_FillPath"},    {14, "S_FillSolidRect"},
      {15, "S_SetPen"},         {16, "S_SetBrush"},        {17, "S_PlayEnhMetaFile"},
      {18, "S_SetClipRgn"},     {19, "S_SetROP2"},         {20, "S_Head"},        {21, "S_StretchBlt"},
      {22, "S_StretchDIBits"},  {23, "S_TextOutW"},        {25, "S_DrawDIB"},     {26, "S_SetFrameHwnd"},
      {27, "S_DrawImage"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(DescribeKind(static_cast<BYTE>(c.code)).name, nullptr) << c.code;
    EXPECT_STREQ(DescribeKind(static_cast<BYTE>(c.code)).name, c.name) << c.code;
  }
  for (int unused : {24, 28, 40, 63}) EXPECT_EQ(DescribeKind(static_cast<BYTE>(unused)).name, nullptr) << unused;
  EXPECT_STREQ(DescribeKind(0x40 | 5).name, "S_Polyline");  // high bits ignored
}

TEST(InstructionKinds, ReadersOfEachKind) {
  // Codes written as base-36 digits: A is 10, J 19, L 21, N 23, Q 26, R 27.
  const std::string played = "0123456 89ABCD FGHIJ LMN P R";
  const std::string textDumped = "01  456789ABCDEFGHIJ   N  Q";
  const std::string binaryPayload = "0   456789     FGHIJ   N  Q";
  const std::string released = "                     LM  P R";
  auto digit = [](int code) { return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[code]; };
  auto listed = [&](const std::string& set, int code) {
    return set.find(digit(code)) != std::string::npos;
  };
  for (int code = 0; code < 28; ++code) {
    unsigned readers = DescribeKind(static_cast<BYTE>(code)).readers;
    EXPECT_EQ((readers & VEP_PLAYED) != 0, listed(played, code)) << code;
    EXPECT_EQ((readers & VEP_TEXT_DUMPED) != 0, listed(textDumped, code)) << code;
    EXPECT_EQ((readers & VEP_BINARY_PAYLOAD) != 0, listed(binaryPayload, code)) << code;
    EXPECT_EQ((readers & VEP_CLOSE_RELEASES) != 0, listed(released, code)) << code;
  }
}

TEST(InstructionKinds, SettingTheKindKeepsTheSpareBitsAndReadingMasksThem) {
  for (BYTE spare : {0x00, 0x40, 0x80, 0xC0}) {
    PlotInstruction node;
    memset(&node, 0xFF, sizeof(node));
    node.kind = static_cast<BYTE>(spare | 0x3F);
    SetKind(&node, S_SetClipRgn);
    EXPECT_EQ(node.kind, spare | 18);
    EXPECT_EQ(KindOf(&node), S_SetClipRgn);
  }
}

TEST(AppendInstruction, LinksBehindTheTailInOrder) {
  PlotContext context{};
  PlotInstruction head{}, first{}, second{};
  context.head = context.tail = &head;
  AppendInstruction(&context, &first);
  AppendInstruction(&context, &second);
  EXPECT_EQ(head.next, &first);
  EXPECT_EQ(first.next, &second);
  EXPECT_EQ(second.next, nullptr);
  EXPECT_EQ(context.head, &head);
  EXPECT_EQ(context.tail, &second);
}

TEST(NewInstruction, TakesTheKindsNodeBytesFromNodeArena) {
  nodeArena.FreeAll();
  BYTE* first = reinterpret_cast<BYTE*>(NewInstruction(S_StretchBlt));
  BYTE* second = reinterpret_cast<BYTE*>(NewInstruction(S_SetPen));
  BYTE* third = reinterpret_cast<BYTE*>(NewInstruction(S_Head));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first + 16);
  EXPECT_EQ(third, first + 16 + 32);
  EXPECT_EQ(nodeArena.CurrentChunk()->position, first + 16 + 32 + 36);
  EXPECT_EQ(KindOf(reinterpret_cast<PlotInstruction*>(second)), S_SetPen);
  // A kind that nothing records takes nothing.
  EXPECT_EQ(NewInstruction(S_SetPixel), nullptr);
  EXPECT_EQ(nodeArena.CurrentChunk()->position, first + 84);
}

}  // namespace
