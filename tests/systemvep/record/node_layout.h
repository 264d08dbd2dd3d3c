// Checks of a recorded node's bytes against its kind's layout: the node
// fields a kind uses are written, and no other byte of the node, nor the
// byte behind it, is touched.
#pragma once

#include <gtest/gtest.h>

#include "record/instruction.h"
#include "recording_fixture.h"

// Node fields, by their offsets in PlotInstruction.
enum NodeField : unsigned { kParam = 1, kData = 2, kSize = 4 };

// `node` was taken from arena memory holding kUnwritten: its next is null,
// its kind byte holds `code` under the pattern's two high bits, the fields
// in `written` lie inside its `nodeBytes`, and every other byte up to and
// including the one behind the node still holds kUnwritten.
inline void ExpectNodeLayout(const PlotInstruction* node, int code, long nodeBytes, unsigned written) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(node);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(bytes[4], (kUnwritten & 0xC0) | code);
  for (long i = 5; i <= nodeBytes; ++i) {
    const bool inParam = (written & kParam) && i >= 8 && i < 12;
    const bool inData = (written & kData) && i >= 12 && i < 16;
    const bool inSize = (written & kSize) && i >= 16 && i < 20;
    if (inParam || inData || inSize) {
      EXPECT_LT(i, nodeBytes) << "a written field lies beyond the node";
      continue;
    }
    EXPECT_EQ(bytes[i], kUnwritten) << "byte " << i << " of a node of " << nodeBytes << " bytes";
  }
}
