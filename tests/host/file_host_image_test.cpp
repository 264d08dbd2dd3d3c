// FileHostImage as a driver uses it: banded reading in the bands a driver
// asks for, references, placement, a caller's transparent entry, and every
// kind of bad input.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/host_image_check.h"
#include "host/image_files.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using RowMaker = std::function<Bytes(int width, int y)>;

// Channel values wrap at 256 through the casts in RedAt and its companions. Pixel (1, 0) gives 40,
// 3, 9 here and 9, 3, 40 in BgrRow, so swapped channels show up in a comparison.
Bytes RgbRow(int width, int y) {
  Bytes row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), {RedAt(x, y), GreenAt(x, y), BlueAt(x, y)});
  return row;
}
// Serves twice: as the stored form of a 24-bit BMP row and as the expected DIB row of every RGB
// case, whatever the file format.
Bytes BgrRow(int width, int y) {
  Bytes row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), {BlueAt(x, y), GreenAt(x, y), RedAt(x, y)});
  return row;
}
// At width 70 the row is 9 bytes, the last with six used bits. PackBits leaves the other two at
// zero, and the banded test compares them as well.
Bytes InkRow(int width, int y) { return PackBits(width, y, InkAt); }

Rows PictureRows(int width, int height, const RowMaker& make) {
  Rows rows;
  for (int y = 0; y < height; ++y) rows.push_back(make(width, y));
  return rows;
}

std::string WriteBmp24(const TempFolder& folder, int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes. At 37 pixels: (888 + 31) / 32 * 4 = 112 bytes,
  // of which 111 are used; at 5 pixels, 16 with 15 used.
  const std::size_t stride = (24 * std::size_t(width) + 31) / 32 * 4;
  std::string pixels;
  for (int i = 0; i < height; ++i) {  // bottom-up: the last picture row first
    Bytes row = BgrRow(width, height - 1 - i);
    row.resize(stride, 0);
    pixels.append(row.begin(), row.end());
  }
  return folder.Write("banded.bmp", BmpBytes(InfoHeader(width, height, 24), pixels));
}

// `stored` has to pack its rows to suit `colorType` and `depth`, since WritePng passes the row
// pointers to libpng as they are.
std::string WritePngOf(const TempFolder& folder, int width, int height, int colorType, int depth, RowMaker stored,
                       bool interlaced = false) {
  PngFile file;
  file.width = width;
  file.height = height;
  file.colorType = colorType;
  file.bitDepth = depth;
  file.interlaced = interlaced;
  const std::string path = folder.File("banded.png");
  // An ASSERT would not compile in a function that returns a value, so a failed write is only
  // recorded and the path still goes back to the caller.
  EXPECT_TRUE(WritePng(path, file, PictureRows(width, height, stored)));
  return path;
}

// Neither dimension is a multiple of the tile size: at 37 x 2500 the second tile column holds 5
// picture columns and the last tile row 4 picture rows, so a reader has to drop the tiles'
// padding.
std::string WriteTiledTiff(const TempFolder& folder, int width, int height) {
  TiffFile file;
  file.width = width;
  file.height = height;
  file.tileWidth = 32;
  file.tileLength = 64;
  const std::string path = folder.File("banded.tif");
  EXPECT_TRUE(WriteTiff(path, file, PictureRows(width, height, RgbRow)));
  return path;
}

// ---- Banded reading ----------------------------------------------------

struct BandedCase {
  const char* name;
  int width;
  std::function<std::string(const TempFolder&, int width, int height)> write;
  // Whether the DIB is expected to have a negative biHeight, with the picture's top row first in
  // memory.
  bool topDown;
  RowMaker expected;  // used bytes of a picture row in the DIB
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BandedCase. Without it a failing case is printed as raw bytes.
void PrintTo(const BandedCase& c, std::ostream* os) { *os << c.name; }

// Must stay above 2048, or the last band of DriverBands has no rows. 2500 gives bands of 1024,
// 1024 and 452 rows.
constexpr int kTallRows = 2500;

std::vector<BandedCase> BandedCases() {
  return {
      {"PngRgbTopDown", 37,
       [](const TempFolder& f, int w, int h) { return WritePngOf(f, w, h, PNG_COLOR_TYPE_RGB, 8, RgbRow); }, true,
       BgrRow},
      {"PngBilevelBottomUp", 70,
       [](const TempFolder& f, int w, int h) { return WritePngOf(f, w, h, PNG_COLOR_TYPE_GRAY, 1, InkRow); }, false,
       InkRow},
      {"BmpRgbBottomUp", 37, WriteBmp24, false, BgrRow},
      {"TiffTiledTopDown", 37, WriteTiledTiff, true, BgrRow},
  };
}

// The bands a driver asks for, 1024 rows each and the rest last, as first
// memory row and count: from the end of a bottom-up image (the top of the
// picture first), from the start of a top-down one.
std::vector<std::pair<int, int>> DriverBands(int height, bool topDown) {
  if (topDown) return {{0, 1024}, {1024, 1024}, {2048, height - 2048}};
  // For 2500 rows: (1476, 1024), (452, 1024), (0, 452). These starts fall inside a 64-row tile,
  // while those of the top-down order fall on tile edges.
  return {{height - 1024, 1024}, {height - 2048, 1024}, {0, height - 2048}};
}

class BandedRead : public ::testing::TestWithParam<BandedCase> {};

// Each band is held against two references: the formula the file was written from, and the same
// file opened unbanded. The first catches an error common to both ways of reading, the second a
// difference between them.
TEST_P(BandedRead, BandsGiveTheRowsOfTheWholeImage) {
  const BandedCase& c = GetParam();
  TempFolder folder;
  const std::string path = c.write(folder, c.width, kTallRows);
  ImageRef whole(Open(path));
  FileHostImageOptions small;
  // Far below the smallest array here: the bilevel case has rows of 12 bytes, 30000 in all, and
  // the 24-bit cases 280000. The default options must leave both sizes unbanded, which the
  // assertions below confirm.
  small.bandingThreshold = 1000;
  ImageRef banded(Open(path, small));
  ASSERT_TRUE(whole && banded);
  ASSERT_FALSE(whole->IsBanded());
  ASSERT_TRUE(banded->IsBanded());
  EXPECT_EQ(banded->GetBits(), nullptr);

  // Rows are read through a rendition, not the opened image, so the rendition has to carry the
  // banding and row order over.
  ImageRef rendition(banded->CreateRendition(50.0, 50.0, 0.0, 0, 0));
  ASSERT_TRUE(rendition);
  const BITMAPINFO256 info = InfoOf(rendition.get());
  ASSERT_EQ(info.bmiHeader.biHeight, c.topDown ? -kTallRows : kTallRows);
  const std::size_t stride = StrideOf(info.bmiHeader);
  // Bytes of a row without its padding: 111 of 112 for 37 pixels at 24 bits, 9 of 12 for 70 pixels
  // at 1 bit. Only these are compared.
  const std::size_t used = (info.bmiHeader.biBitCount * std::size_t(c.width) + 7) / 8;
  const auto* wholeBits = static_cast<const std::uint8_t*>(whole->GetBits());
  std::vector<std::uint8_t> band(stride * 1024);

  auto check = [&](int first, int count) {
    // Cleared before each request, so rows left from the previous band cannot pass for rows just
    // read.
    std::fill(band.begin(), band.end(), 0);
    rendition->ReadRows(band.data(), first, count);
    EXPECT_EQ(static_cast<FileHostImage*>(rendition.get())->lastError(), "");
    for (int i = 0; i < count; ++i) {
      const int memoryRow = first + i;
      // In a bottom-up DIB memory row 0 is the picture's last row: of 2500 rows, memory row 1476
      // is picture row 1023.
      const int pictureRow = c.topDown ? memoryRow : kTallRows - 1 - memoryRow;
      const Bytes got(band.begin() + i * stride, band.begin() + i * stride + used);
      // A failed ASSERT leaves only this lambda. It ends the current band at its first wrong row,
      // and the remaining bands are still checked.
      ASSERT_EQ(got, c.expected(c.width, pictureRow)) << "memory row " << memoryRow;
      ASSERT_EQ(0, std::memcmp(got.data(), wholeBits + memoryRow * stride, used)) << "memory row " << memoryRow;
    }
  };
  for (const auto& [first, count] : DriverBands(kTallRows, c.topDown)) check(first, count);
  // Asked again in the other order, which takes a sequential reader back.
  for (const auto& [first, count] : DriverBands(kTallRows, !c.topDown)) check(first, count);
  // A short request away from band edges, at a lower row than the band before it or inside that
  // band.
  check(7, 3);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BothRowOrders, BandedRead, ::testing::ValuesIn(BandedCases()),
                         [](const ::testing::TestParamInfo<BandedCase>& info) { return info.param.name; });

TEST(BandedRead, ThresholdIsThePixelArraySize) {
  TempFolder folder;
  const std::string path = WriteBmp24(folder, 5, 4);  // rows of 16 bytes: 64 bytes of pixels
  FileHostImageOptions options;
  // The limit is inclusive: 64 bytes at a threshold of 64 stay whole, and at 63 the same file is
  // banded.
  options.bandingThreshold = 64;
  ImageRef atThreshold(Open(path, options));
  options.bandingThreshold = 63;
  ImageRef above(Open(path, options));
  ASSERT_TRUE(atThreshold && above);
  EXPECT_FALSE(atThreshold->IsBanded());
  EXPECT_TRUE(above->IsBanded());
}

TEST(BandedRead, DamagedFileGivesZeroRowsAndSaysWhy) {
  TempFolder folder;
  const std::string path = WritePngOf(folder, 37, kTallRows, PNG_COLOR_TYPE_RGB, 8, RgbRow);
  // Half the file keeps the header, so opening succeeds and the damage shows only when rows are
  // read.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  FileHostImageOptions options;
  options.bandingThreshold = 1000;
  ImageRef image(Open(path, options));  // the header is whole
  ASSERT_TRUE(image);
  // Room for the last band, 452 rows of 112 bytes. The 0xAB filling proves that the zeros were
  // written by ReadRows and were not there before.
  std::vector<std::uint8_t> band(112 * 452, 0xAB);
  image->ReadRows(band.data(), 2048, 452);
  EXPECT_EQ(band, std::vector<std::uint8_t>(band.size(), 0));
  EXPECT_NE(static_cast<FileHostImage*>(image.get())->lastError().find("damaged PNG"), std::string::npos)
      << static_cast<FileHostImage*>(image.get())->lastError();
}

// ---- References ---------------------------------------------------------

TEST(FileHostImageReferences, CountAndRenditionsOutliveTheirImage) {
  TempFolder folder;
  // Raw pointers instead of ImageRef, because the test checks the count that each Release returns.
  // The opener starts with one reference.
  HostImage* image = Open(WriteBmp24(folder, 5, 4));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->AddRef(), 2u);
  EXPECT_EQ(image->Release(), 1u);
  HostImage* rendition = image->CreateRendition(50.0, 50.0, 0.0, 0, 0);
  ASSERT_NE(rendition, nullptr);
  ASSERT_NE(rendition, image);
  EXPECT_EQ(rendition->AddRef(), 2u);
  EXPECT_EQ(rendition->Release(), 1u);
  EXPECT_EQ(image->Release(), 0u);  // the image is gone; its rendition still holds the pixels
  const BITMAPINFO256 info = InfoOf(rendition);
  ASSERT_NE(rendition->GetBits(), nullptr);
  // Row 3 is the bottom of the picture, so in this bottom-up DIB it is memory row 0.
  EXPECT_EQ(PictureRow(info, rendition->GetBits(), 3), BgrRow(5, 3));
  EXPECT_EQ(rendition->Release(), 0u);
}

// ---- Placement ----------------------------------------------------------

struct PlacementCase {
  const char* name;
  FileHostImageOptions options;
  double origin[2];
  double unitsPerPixel[2];
};

TEST(FileHostImagePlacement, FromOriginAndScaleOrFromARectangle) {
  FileHostImageOptions placed, filled;
  placed.placement = ImagePlacement{12.5, -3, 6, 0.5};
  // The expected scale follows from the file's size: 200 / 40 = 5 units per pixel across and 50 /
  // 20 = 2.5 down.
  filled.destination = RECT{100, 200, 300, 250};  // 200 x 50 units for 40 x 20 pixels
  const PlacementCase cases[] = {
      {"default", {}, {0, 0}, {1, 1}},
      {"placed", placed, {12.5, -3}, {6, 0.5}},
      {"rectangle", filled, {100, 200}, {5, 2.5}},
  };
  TempFolder folder;
  const std::string path = WriteBmp24(folder, 40, 20);
  for (const PlacementCase& c : cases) {
    ImageRef image(Open(path, c.options));
    ASSERT_TRUE(image) << c.name;
    ImageRef rendition(image->CreateRendition(50.0, 50.0, 0.0, 0, 0));
    // No case expects 99, so a value that GetPlacement leaves unwritten fails the comparison.
    double origin[2] = {99, 99}, axisX[2] = {99, 99}, axisY[2] = {99, 99};
    rendition->GetPlacement(origin, axisX, axisY);
    // Exact comparison of doubles works because every expected value, such as 12.5 or 0.5, is
    // exact in binary.
    EXPECT_EQ(origin[0], c.origin[0]) << c.name;
    EXPECT_EQ(origin[1], c.origin[1]) << c.name;
    EXPECT_EQ(axisX[0], c.unitsPerPixel[0]) << c.name;
    EXPECT_EQ(axisY[1], c.unitsPerPixel[1]) << c.name;
    EXPECT_EQ(axisX[1], 0) << c.name;
    EXPECT_EQ(axisY[0], 0) << c.name;
  }
}

// ---- A caller's transparent entry ---------------------------------------

TEST(FileHostImageTransparency, CallerNamesTheBackgroundOfAOneBitImage) {
  TempFolder folder;
  // Both entries carry a reserved byte of 7 in the file. The checks below expect 255 and 0, so the
  // values must come from the option; and in the plain image the 7s must not count as
  // transparency. The explicit lengths keep the zero bytes in the strings.
  const std::string table = std::string("\x00\x00\x00\x07", 4) + std::string("\xFF\xFF\xFF\x07", 4);
  const std::string path =
      folder.Write("stamp.bmp", BmpBytes(InfoHeader(8, 1, 1, 0, 2) + table, std::string("\x0F\0\0\0", 4)));
  for (int entry : {0, 1}) {
    FileHostImageOptions options;
    options.transparentEntry = entry;
    ImageRef image(Open(path, options));
    ASSERT_TRUE(image);
    EXPECT_NE(image->IsTransparent(), 0);
    const BITMAPINFO256 info = InfoOf(image.get());
    EXPECT_EQ(info.bmiColors[entry].rgbReserved, 255) << entry;  // the background: the larger byte
    EXPECT_EQ(info.bmiColors[1 - entry].rgbReserved, 0) << entry;
  }
  ImageRef plain(Open(path));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->IsTransparent(), 0);
}

// ---- Bad input ----------------------------------------------------------

// The standard CRC-32 of PNG chunks (polynomial 0xEDB88320, reflected).
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    // `0u - (crc & 1)` is all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// PNG stores its numbers with the high byte first: 13 becomes 00 00 00 0D.
std::string Be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A PNG of a signature, a header chunk (with a correct CRC unless
// `damageCrc`) and an empty data chunk: enough for its header to be read.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height, bool damageCrc = false) {
  const std::string body = "IHDR" + Be32(width) + Be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
  // The length 13 counts the chunk's data only, while the CRC covers the four type letters too,
  // hence `body` is 17 bytes. Flipping one bit of the CRC is enough to make it wrong.
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + body + Be32(Crc32(body) ^ (damageCrc ? 1 : 0)) + Be32(0) +
         "IDAT" + Be32(Crc32("IDAT"));
}

std::string Truncated(const std::string& path, double fraction) {
  // Cuts the file in place and rounds the new size down. The same path comes back, so the call can
  // wrap a writer.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(std::filesystem::file_size(path) * fraction));
  return path;
}

struct BadCase {
  const char* name;
  std::function<std::string(const TempFolder&)> write;
  FileHostImageOptions options;
  const char* reason;  // a part of the error text
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

FileHostImageOptions WithThreshold(std::uint64_t bytes) {
  FileHostImageOptions o;
  o.bandingThreshold = bytes;
  return o;
}

// Cases are built so that the named fault decides the message. BmpPixelsCut has 47 of the 48 bytes
// it needs. The 30000 x 30000 BMP needs 2.7 billion bytes and has 16, yet must be called too
// large, so size is judged before the missing pixels.
std::vector<BadCase> BadCases() {
  const auto bmp = [](std::string info, std::string pixels) {
    // Captures by value, because the strings are gone by the time the test runs and writes the
    // file.
    return [=](const TempFolder& f) { return f.Write("bad.bmp", BmpBytes(info, pixels)); };
  };
  const std::string fourPixels(4 * 4, '\0');
  FileHostImageOptions both, empty, entryTwo, entryOn24, zeroScale;
  both.placement = ImagePlacement{};
  both.destination = RECT{0, 0, 10, 10};
  // Left equals right: no width, though the height is 10.
  empty.destination = RECT{10, 10, 10, 20};
  // Also used on a 24-bit file, where "0 or 1" is expected, so the entry's range has to be checked
  // before the bit depth. `entryOn24` has a valid entry and reaches the depth check.
  entryTwo.transparentEntry = 2;
  entryOn24.transparentEntry = 0;
  zeroScale.placement = ImagePlacement{0, 0, 0, 1};
  return {
      {"MissingFile", [](const TempFolder& f) { return f.File("none.png"); }, {}, "cannot open"},
      {"EmptyFile", [](const TempFolder& f) { return f.Write("empty.bmp", ""); }, {}, "is not a BMP, PNG or TIFF"},
      {"TextFile",
       [](const TempFolder& f) { return f.Write("text.png", "hello, world"); },
       {},
       "is not a BMP, PNG or TIFF"},
      {"BmpEndsInHeader",
       [](const TempFolder& f) { return f.Write("bad.bmp", "BM\x10\0\0\0\0\0\0\0\x36\0\0\0(\0"); },
       {},
       "ends inside"},
      {"BmpPixelsCut", bmp(InfoHeader(4, 4, 24), std::string(47, '\0')), {}, "truncated"},
      {"BmpOddDepth", bmp(InfoHeader(4, 1, 7), fourPixels), {}, "7 bits"},
      {"BmpTwoPlanes", bmp(InfoHeader(4, 1, 24, 0, 0, 2), fourPixels), {}, "planes"},
      {"BmpRunLength", bmp(InfoHeader(4, 1, 8, BI_RLE8), fourPixels), {}, "run-length"},
      {"BmpNoWidth", bmp(InfoHeader(0, 4, 24), fourPixels), {}, "no pixels"},
      {"BmpNoHeight", bmp(InfoHeader(4, 0, 24), fourPixels), {}, "no pixels"},
      {"BmpTooLargeToDraw", bmp(InfoHeader(30000, 30000, 24), fourPixels), {}, "too large"},
      {"BmpTableTooLong", bmp(InfoHeader(4, 1, 8, 0, 300), std::string(1300, '\0')), {}, "colour table"},
      {"BmpTableOverPixels", bmp(InfoHeader(4, 1, 8, 0, 16), fourPixels), {}, "colour table"},
      {"BmpScatteredMask",
       bmp(InfoHeader(4, 1, 32, BI_BITFIELDS) + Le32(0x00FF00FF) + Le32(0x0000FF00) + Le32(0xFF000000), fourPixels),
       {},
       "masks"},
      {"PngHeaderCrc",
       [](const TempFolder& f) { return f.Write("bad.png", PngHeaderOnly(4, 4, true)); },
       {},
       "damaged PNG"},
      {"PngTooLargeToDraw",
       [](const TempFolder& f) { return f.Write("big.png", PngHeaderOnly(50000, 50000)); },
       {},
       "too large"},
      {"PngPixelsCut",
       [](const TempFolder& f) { return Truncated(WritePngOf(f, 64, 64, PNG_COLOR_TYPE_RGB, 8, RgbRow), 0.5); },
       {},
       "damaged PNG"},
      {"PngInterlacedAboveThreshold",
       [](const TempFolder& f) { return WritePngOf(f, 16, 16, PNG_COLOR_TYPE_RGB, 8, RgbRow, true); },
       WithThreshold(100), "interlaced"},
      {"TiffCut",
       [](const TempFolder& f) {
         TiffFile file;
         file.width = 16;
         file.height = 16;
         const std::string path = f.File("bad.tif");
         WriteTiff(path, file, PictureRows(16, 16, RgbRow));
         // WriteTiff has closed the file by now, so all of it is on disk. libtiff writes the
         // directory after the strips, and the cut removes it.
         return Truncated(path, 0.5);
       },
       {},
       "TIFF"},
      {"Tiff16BitSamples",
       [](const TempFolder& f) {
         TiffFile file;
         file.width = 2;
         file.height = 2;
         file.bitsPerSample = 16;
         const std::string path = f.File("deep.tif");
         // Two rows of 2 pixels x 3 samples x 2 bytes = 12 bytes.
         WriteTiff(path, file, Rows(2, Bytes(12, 0)));
         return path;
       },
       {},
       "not supported"},
      {"PlacementAndRectangle", [](const TempFolder& f) { return WriteBmp24(f, 4, 4); }, both, "not both"},
      {"EmptyRectangle", [](const TempFolder& f) { return WriteBmp24(f, 4, 4); }, empty, "empty"},
      {"ZeroScale", [](const TempFolder& f) { return WriteBmp24(f, 4, 4); }, zeroScale, "positive"},
      {"TransparentEntryTwo", [](const TempFolder& f) { return WriteBmp24(f, 4, 4); }, entryTwo, "0 or 1"},
      {"TransparentEntryOnColour", [](const TempFolder& f) { return WriteBmp24(f, 4, 4); }, entryOn24, "24 bits"},
  };
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, OpeningFailsWithTheReason) {
  const BadCase& c = GetParam();
  TempFolder folder;
  std::string error;
  // Calls OpenFileHostImage directly, since the Open helper records a test failure for a null
  // image.
  FileHostImage* image = OpenFileHostImage(c.write(folder), c.options, &error);
  EXPECT_EQ(image, nullptr);
  // Gives the reference back if opening succeeds against expectation, so a failing case does not
  // leak the image.
  if (image) image->Release();
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BadInput, ::testing::ValuesIn(BadCases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(BadInput, RowsOutsideTheImageFillNothing) {
  TempFolder folder;
  const std::string path = WriteBmp24(folder, 5, 4);
  // Valid rows are 0 to 3. (3, 2) starts inside and must not be filled in part; (4, 1) starts one
  // past the end. In the last two, first + count does not fit an int, so a plain sum would
  // overflow.
  const std::pair<int, int> requests[] = {{-1, 1}, {0, -1}, {3, 2}, {4, 1}, {INT_MAX, 2}, {1, INT_MAX}};
  // The pixels take 64 bytes: the first threshold keeps the image whole, the second bands it, and
  // both ways of reading must refuse alike.
  for (std::uint64_t threshold : {std::uint64_t{1} << 20, std::uint64_t{10}}) {
    ImageRef image(Open(path, WithThreshold(threshold)));
    ASSERT_TRUE(image);
    auto* file = static_cast<FileHostImage*>(image.get());
    // Twice the size of the image, so rows written past its end would show as changed bytes.
    std::vector<std::uint8_t> buffer(16 * 8, 0xAB);
    for (const auto& [first, count] : requests) {
      image->ReadRows(buffer.data(), first, count);
      EXPECT_EQ(buffer, std::vector<std::uint8_t>(buffer.size(), 0xAB)) << first << " " << count;
      EXPECT_NE(file->lastError(), "") << first << " " << count;
    }
    image->ReadRows(nullptr, 0, 1);
    EXPECT_NE(file->lastError(), "");
    // Row 4 is one past the end and is accepted with a count of zero. The call also has to clear
    // the error left by the null buffer.
    image->ReadRows(buffer.data(), 4, 0);  // no rows: nothing to do, nothing wrong
    EXPECT_EQ(file->lastError(), "");
    image->ReadRows(buffer.data(), 0, 4);  // the whole image
    EXPECT_EQ(file->lastError(), "");
    // Picture row 0 is the last memory row, at byte 48; 15 of its 16 bytes are pixels.
    EXPECT_EQ(Bytes(buffer.begin() + 3 * 16, buffer.begin() + 3 * 16 + 15), BgrRow(5, 0));
  }
}

}  // namespace
