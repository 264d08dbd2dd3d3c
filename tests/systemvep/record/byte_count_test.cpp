// The checked byte counts and offsets of the payload records whose size
// follows a host count. The records' layouts are asserted in their headers.
#include <gtest/gtest.h>

#include "record/byte_count.h"
#include "record/doc_info_copy.h"
#include "record/text_copy.h"

static_assert(TextCopySpacingFlagOffset(3) == 98 && TextCopySpacingOffset(3) == 102);

namespace {

TEST(PayloadBytes, CountsThatFitAreExact) {
  DWORD bytes = 0;
  ASSERT_TRUE(CountedBytes(3, 8, 0, &bytes));
  EXPECT_EQ(bytes, 24u);
  ASSERT_TRUE(TextCopyBytes(0, &bytes));
  EXPECT_EQ(bytes, 96u);
  ASSERT_TRUE(TextCopyBytes(5, &bytes));
  EXPECT_EQ(bytes, 126u);
  ASSERT_TRUE(DocInfoCopyBytes(0, 0, &bytes));
  EXPECT_EQ(bytes, 24u);
  ASSERT_TRUE(DocInfoCopyBytes(4, 7, &bytes));
  EXPECT_EQ(bytes, 46u);
  ASSERT_TRUE(CountedBytes(0x1FFFFFFF, 8, 0, &bytes));
  EXPECT_EQ(bytes, 0xFFFFFFF8u);
}

TEST(PayloadBytes, CountsThatWouldWrapOrAreNegativeAreRefused) {
  DWORD bytes = 1234;
  EXPECT_FALSE(CountedBytes(0x20000001, 8, 0, &bytes));  // 8 in 32 bits
  EXPECT_FALSE(CountedBytes(0x1FFFFFFF, 8, 8, &bytes));
  EXPECT_FALSE(CountedBytes(-1, 8, 0, &bytes));
  EXPECT_FALSE(TextCopyBytes(0x2AAAAAAB, &bytes));  // 6k + 96 wraps to 98
  EXPECT_FALSE(TextCopyBytes(-2, &bytes));
  EXPECT_FALSE(DocInfoCopyBytes(0x7FFFFFFF, 0x7FFFFFFF, &bytes));
  EXPECT_EQ(bytes, 1234u);
}

}  // namespace
