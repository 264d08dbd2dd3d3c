// The payload records' layouts and the checked byte counts of the records
// whose size follows a host count.
#include <gtest/gtest.h>

#include "pen_record.h"
#include "record/byte_count.h"
#include "record/doc_info_copy.h"
#include "record/metafile_params.h"
#include "record/text_copy.h"
#include "vepdriver.h"

static_assert(sizeof(PenRecord) == 64);
static_assert(offsetof(PenRecord, elpPenStyle) == 0 && offsetof(PenRecord, elpWidth) == 4 &&
              offsetof(PenRecord, elpBrushStyle) == 8 && offsetof(PenRecord, elpColor) == 12 &&
              offsetof(PenRecord, elpPenData) == 16 && offsetof(PenRecord, elpNumEntries) == 20 &&
              offsetof(PenRecord, elpStyleEntry) == 24);
static_assert(sizeof(MetafileParams) == 64 && offsetof(MetafileParams, destination) == 48);
static_assert(sizeof(LOGBRUSH) == 12);
static_assert(offsetof(DocInfoCopy, info.cbSize) == 0 && offsetof(DocInfoCopy, info.lpszDocName) == 4 &&
              offsetof(DocInfoCopy, info.lpszOutput) == 8 && offsetof(DocInfoCopy, info.lpszDatatype) == 12 &&
              offsetof(DocInfoCopy, info.fwType) == 16 && offsetof(DocInfoCopy, text) == 20);
static_assert(sizeof(DocInfoCopy) == 24);
static_assert(offsetof(TextCopy, font) == 0 && offsetof(TextCopy, text) == 92);
static_assert(TextCopySpacingFlagOffset(3) == 98 && TextCopySpacingOffset(3) == 102);
static_assert(sizeof(QM_ClipRgn) == 16 && offsetof(QM_ClipRgn, mode) == 0 && offsetof(QM_ClipRgn, next) == 4 &&
              offsetof(QM_ClipRgn, count) == 8 && offsetof(QM_ClipRgn, points) == 12);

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
