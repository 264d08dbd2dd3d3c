// Instruction nodes: the kind byte, the list, and what reads the kinds
// table (record/instruction_kinds.h). The table is the one place that
// gives each kind's code, name, node bytes, fields and readers, so these
// tests check the code that reads it and do not copy its entries; each
// recorded kind is tested by recording it through its device function
// (the *_recorders_test.cpp files).
#include "record/instruction.h"

#include <gtest/gtest.h>
#include <string.h>

#include "job/plot_context.h"
#include "record/arena.h"

namespace {

// Only the low 6 bits of a code are looked at: the high bits of a kind
// byte never select another descriptor.
TEST(DescribeKind, LooksAtTheLowSixBitsOnly) {
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(&DescribeKind(static_cast<BYTE>(byte)), &DescribeKind(static_cast<BYTE>(byte % 64))) << byte;
}

// Codes 24 and 28 to 63 have no kind: no name, and no node to record.
TEST(DescribeKind, CodesWithoutAKindHaveNoNameAndNoNode) {
  for (int code = 0; code < 64; ++code) {
    const InstructionKindInfo& info = DescribeKind(static_cast<BYTE>(code));
    const bool unused = code == 24 || code >= 28;
    EXPECT_EQ(info.name == nullptr, unused) << code;
    if (unused) {
      EXPECT_EQ(info.nodeBytes, 0u) << code;
    }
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

// Every code in turn: a kind with node bytes gets a node of exactly that
// many bytes, directly behind the previous one, with its code in the low 6
// bits of the kind byte; the spare bits and every other byte of the node
// are left as the memory held them. A code whose descriptor has no node
// bytes (a kind nothing records, or no kind at all) gives null and takes
// nothing.
TEST(NewInstruction, TakesEachKindsNodeBytesFromNodeArenaAndSetsTheKind) {
  constexpr BYTE kFill = 0xA5;  // spare bits 10
  nodeArena.FreeAll();
  BYTE* position = static_cast<BYTE*>(nodeArena.Allocate(0));
  ASSERT_NE(position, nullptr);
  const ArenaChunk* chunk = nodeArena.CurrentChunk();
  memset(position, kFill, static_cast<size_t>(chunk->blockEnd - position));

  int recorded = 0, notRecorded = 0;
  for (int code = 0; code < 64; ++code) {
    const DWORD bytes = DescribeKind(static_cast<BYTE>(code)).nodeBytes;
    BYTE* node = reinterpret_cast<BYTE*>(NewInstruction(static_cast<InstructionKind>(code)));
    ASSERT_EQ(nodeArena.CurrentChunk(), chunk) << code;
    if (bytes == 0) {
      ++notRecorded;
      EXPECT_EQ(node, nullptr) << code;
      EXPECT_EQ(chunk->position, position) << code;
      continue;
    }
    ++recorded;
    ASSERT_EQ(node, position) << code;
    EXPECT_EQ(chunk->position, position + bytes) << code;
    EXPECT_EQ(KindOf(reinterpret_cast<PlotInstruction*>(node)), code) << code;
    for (DWORD i = 0; i < bytes; ++i) {
      const BYTE expected = i == offsetof(PlotInstruction, kind) ? static_cast<BYTE>((kFill & 0xC0) | code) : kFill;
      EXPECT_EQ(node[i], expected) << "code " << code << ", byte " << i;
    }
    position += bytes;
  }
  // Both branches ran.
  EXPECT_GT(recorded, 0);
  EXPECT_GT(notRecorded, 0);
  nodeArena.FreeAll();
}

}  // namespace
