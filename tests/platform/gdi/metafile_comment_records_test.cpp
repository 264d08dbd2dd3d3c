// GDI comments: GdiComment records its bytes on a metafile DC and does
// nothing elsewhere; comments play as nothing, public and EMF+ ones
// included, so that an EMF+ dual file plays its EMF records; an EMF+ only
// file says it was not drawn; a comment larger than its record is passed
// over.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "support/metafile_bytes.h"
#include "test_surface.h"
#include "windows.h"

namespace {

// 48 x 27 pixels of the 1920 x 1080 display of 508 x 286 mm, in 0.01 mm
// (48 * 50800 / 1920 and 27 * 28600 / 1080, both exact).
constexpr int kWidth = 48, kHeight = 27;
constexpr RECT kFrame = {0, 0, 1270, 715};
constexpr RECT kRect = {0, 0, kWidth, kHeight};

MetafileBytes Rec(uint32_t type, uint32_t size) { return RecordStart(type, size); }

MetafileBytes RedPixel() { return std::move(Rec(EMR_SETPIXELV, 20).Pair(20, 20).Dword(RGB(255, 0, 0))); }

// The first record of `type` after the header, as bytes; empty when none.
std::vector<uint8_t> FirstRecord(const std::vector<uint8_t>& bytes, uint32_t type) {
  uint32_t headerSize;
  memcpy(&headerSize, bytes.data() + 4, 4);
  for (size_t at = headerSize; at + 8 <= bytes.size();) {
    uint32_t t, size;
    memcpy(&t, bytes.data() + at, 4);
    memcpy(&size, bytes.data() + at + 4, 4);
    if (size < 8 || at + size > bytes.size()) break;
    if (t == type) return std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + size);
    at += size;
  }
  return {};
}

TEST(MetafileCommentRecords, GdiCommentRecordsItsBytesPadded) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  const BYTE data[] = {'n', 'o', 't', 'e', 0x01};
  EXPECT_TRUE(GdiComment(dc, sizeof data, data));
  EXPECT_FALSE(GdiComment(dc, 4, nullptr));
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  const std::vector<uint8_t> record = FirstRecord(BitsOf(metafile), EMR_GDICOMMENT);
  // type, size 20 (12 + 5 bytes padded to 8), cbData 5, the bytes, zeros.
  const std::vector<uint8_t> expected = {70, 0, 0, 0, 20, 0, 0, 0, 5, 0, 0, 0, 'n', 'o', 't', 'e', 1, 0, 0, 0};
  EXPECT_EQ(record, expected);
  DeleteEnhMetaFile(metafile);
}

TEST(MetafileCommentRecords, GdiCommentOnAnotherDcDoesNothing) {
  TestSurface s(4, 4);
  const BYTE data[] = {1, 2, 3, 4};
  EXPECT_TRUE(GdiComment(s.dc(), sizeof data, data));
  EXPECT_TRUE(GdiComment(s.dc(), 0, nullptr));
  EXPECT_FALSE(GdiComment(s.dc(), 4, nullptr));
}

// Public comments between drawings: the picture plays whole, as if they
// were not there.
TEST(MetafileCommentRecords, PublicCommentsPlayAsNothing) {
  auto draw = [](HDC dc, bool comments) {
    struct Group {
      DWORD identifier, type;
      RECTL bounds;
      DWORD descriptionLength;
    } begin = {GDICOMMENT_IDENTIFIER, GDICOMMENT_BEGINGROUP, {0, 0, 20, 20}, 0};
    const DWORD end[] = {GDICOMMENT_IDENTIFIER, GDICOMMENT_ENDGROUP};
    const DWORD multi[] = {GDICOMMENT_IDENTIFIER, GDICOMMENT_MULTIFORMATS, 0, 0, 20, 20, 0};
    if (comments) GdiComment(dc, sizeof begin, reinterpret_cast<const BYTE*>(&begin));
    Rectangle(dc, 2, 2, 20, 14);
    if (comments) GdiComment(dc, sizeof multi, reinterpret_cast<const BYTE*>(multi));
    Ellipse(dc, 22, 4, 40, 20);
    if (comments) GdiComment(dc, sizeof end, reinterpret_cast<const BYTE*>(end));
  };
  TestSurface direct(kWidth, kHeight), played(kWidth, kHeight);
  draw(direct.dc(), false);
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &kFrame, nullptr);
  draw(dc, true);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  ASSERT_NE(metafile, nullptr);
  EXPECT_TRUE(PlayEnhMetaFile(played.dc(), metafile, &kRect));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(direct.At(x, y), played.At(x, y)) << x << "," << y;
  DeleteEnhMetaFile(metafile);
}

// An EMF+ header comment: "EMF+", then the EmfPlusHeader record (type
// 0x4001, flags, size 28, data size 16, version, EMF+ flags, DPI x and y).
MetafileBytes EmfPlusHeader(uint16_t flags) {
  MetafileBytes b = Rec(EMR_GDICOMMENT, 12 + 4 + 28);
  b.Dword(4 + 28).Dword(0x2B464D45);
  b.Word(0x4001).Word(flags).Dword(28).Dword(16).Dword(0xDBC01002).Dword(0).Dword(96).Dword(96);
  return b;
}

TEST(MetafileCommentRecords, EmfPlusFiles) {
  struct Case {
    const char* what;
    std::vector<MetafileBytes> records;
    bool played;
    bool red;
  };
  std::vector<Case> cases;
  cases.push_back({"a dual file plays its EMF records", {EmfPlusHeader(1), RedPixel()}, true, true});
  cases.push_back({"an EMF+ only file says it was not drawn", {EmfPlusHeader(0)}, false, false});
  cases.push_back(
      {"a later EMF+ comment of another record plays as nothing",
       {EmfPlusHeader(1),
        std::move(Rec(EMR_GDICOMMENT, 28).Dword(16).Dword(0x2B464D45).Word(0x4002).Word(0).Dword(12).Dword(0)),
        RedPixel()},
       true,
       true});
  cases.push_back({"a comment larger than its record",
                   {std::move(Rec(EMR_GDICOMMENT, 16).Dword(8).Dword(0)), RedPixel()},
                   false,
                   true});
  cases.push_back({"a comment without its size", {Rec(EMR_GDICOMMENT, 8), RedPixel()}, false, true});
  cases.push_back({"an empty comment", {std::move(Rec(EMR_GDICOMMENT, 12).Dword(0)), RedPixel()}, true, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> bytes = MetafileOf(c.records, 1, {0, 0, kWidth - 1, kHeight - 1}, kFrame);
    HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    ASSERT_NE(metafile, nullptr);
    TestSurface s(kWidth, kHeight);
    SetLastError(0);
    EXPECT_EQ(PlayEnhMetaFile(s.dc(), metafile, &kRect), c.played ? TRUE : FALSE);
    if (!c.played) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    }
    EXPECT_EQ(s.At(20, 20), c.red ? RGB(255, 0, 0) : RGB(255, 255, 255));
    DeleteEnhMetaFile(metafile);
  }
}

}  // namespace
