// Loading BMP and PNG files: the pixels of small files written by hand (BMP)
// or by libpng's encoder (PNG), and the answers for names and bytes that are
// no image.
#include <png.h>

#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus_fixture.h"
#include "support/temp_folder.h"

namespace {

class ImageFileTest : public GdiplusTest {
 protected:
  std::u16string WriteFile(const std::string& name, const std::string& bytes) {
    return Wide(m_folder.Write(name, bytes));
  }
  std::u16string Path(const std::string& name) { return Wide(m_folder.File(name)); }

  // The picture's pixels, row by row, or an empty list when it cannot be loaded.
  std::vector<std::vector<ARGB>> Load(const std::u16string& path) {
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromFile(path.c_str(), &bitmap) != Ok) return {};
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    std::vector<std::vector<ARGB>> rows(height, std::vector<ARGB>(width));
    for (UINT y = 0; y < height; ++y) {
      for (UINT x = 0; x < width; ++x) EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &rows[y][x]), Ok);
    }
    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
    return rows;
  }

  TempFolder m_folder;
};

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A BMP file with a 40-byte header, no colour table, and `rows` as given
// (already padded), bottom-up when `height` is positive.
std::string Bmp(int width, int height, int bitCount, const std::string& rows) {
  std::string s = "BM";
  Put32(s, static_cast<uint32_t>(14 + 40 + rows.size()));
  Put32(s, 0);
  Put32(s, 14 + 40);  // offset of the rows
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, static_cast<uint32_t>(bitCount));
  Put32(s, BI_RGB);
  Put32(s, static_cast<uint32_t>(rows.size()));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  return s + rows;
}

// A PNG of 8-bit RGBA pixels (R, G, B, A bytes) written by libpng.
std::string Png(int width, int height, const std::vector<uint8_t>& rgba, bool gray = false) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = gray ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

TEST_F(ImageFileTest, ReadsA24BitBottomUpBmp) {
  // 3 x 2 pixels; each row of 9 bytes is padded to 12. The first row in the
  // file is the bottom one.
  std::string rows = std::string(
                         "\x01\x02\x03"
                         "\x04\x05\x06"
                         "\x07\x08\x09"
                         "\0\0\0",
                         12) +
                     std::string(
                         "\xFF\x00\x00"
                         "\x00\xFF\x00"
                         "\x00\x00\xFF"
                         "\0\0\0",
                         12);
  auto pixels = Load(WriteFile("picture.bmp", Bmp(3, 2, 24, rows)));
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(pixels[0], (std::vector<ARGB>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
  EXPECT_EQ(pixels[1], (std::vector<ARGB>{0xFF030201, 0xFF060504, 0xFF090807}));
}

TEST_F(ImageFileTest, ThirtyTwoBitBmpReadsOpaqueWhateverItsFourthByte) {
  std::string rows(
      "\x10\x20\x30\x00"
      "\x40\x50\x60\x80",
      8);
  auto pixels = Load(WriteFile("top_down.bmp", Bmp(2, -1, 32, rows)));
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0], (std::vector<ARGB>{0xFF302010, 0xFF605040}));
}

TEST_F(ImageFileTest, ReadsPngWithItsAlpha) {
  std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
  // Folders separated the Windows way.
  WriteFile("alpha.png", Png(2, 2, rgba));
  std::u16string name = Path("alpha.png");
  for (char16_t& c : name) {
    if (c == u'/') c = u'\\';
  }
  auto pixels = Load(name);
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_EQ(pixels[0], (std::vector<ARGB>{0xFFFF0000, 0x8000FF00}));
  EXPECT_EQ(pixels[1], (std::vector<ARGB>{0x000000FF, 0x280A141E}));
}

TEST_F(ImageFileTest, ReadsGrayPngAsOpaqueGray) {
  auto pixels = Load(WriteFile("gray.png", Png(3, 1, {0, 100, 255}, /*gray=*/true)));
  ASSERT_EQ(pixels.size(), 1u);
  EXPECT_EQ(pixels[0], (std::vector<ARGB>{0xFF000000, 0xFF646464, 0xFFFFFFFF}));
}

TEST_F(ImageFileTest, AnswersForNamesAndBytesThatAreNoImage) {
  std::string rows = std::string(
      "\x01\x02\x03"
      "\x04\x05\x06"
      "\x07\x08\x09"
      "\0\0\0",
      12);
  std::string bmp = Bmp(3, 2, 24, rows + rows);
  std::string png = Png(2, 2, std::vector<uint8_t>(16, 7));
  std::string badOffset = bmp;
  badOffset[10] = '\x7F';  // rows said to start past the end
  std::string badDepth = bmp;
  badDepth[28] = 7;
  std::string damagedPng = png;
  damagedPng[20] ^= 0x55;  // inside the IHDR chunk: its CRC no longer matches
  struct Case {
    const char* what;
    std::string bytes;
    Status expected;
  };
  const Case cases[] = {
      {"empty file", "", UnknownImageFormat},
      {"text", "not a picture at all", UnknownImageFormat},
      {"only the BMP signature", "BM", UnknownImageFormat},
      {"BMP cut inside its header", bmp.substr(0, 30), UnknownImageFormat},
      {"BMP cut inside its rows", bmp.substr(0, bmp.size() - 5), UnknownImageFormat},
      {"BMP rows past the end", badOffset, UnknownImageFormat},
      {"BMP of 7 bits a pixel", badDepth, UnknownImageFormat},
      {"PNG signature only", png.substr(0, 8), UnknownImageFormat},
      {"PNG cut short", png.substr(0, png.size() - 20), UnknownImageFormat},
      {"PNG with a damaged header", damagedPng, UnknownImageFormat},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::u16string name = WriteFile("case" + std::to_string(index++), c.bytes);
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromFile(name.c_str(), &bitmap), c.expected) << c.what;
    EXPECT_EQ(bitmap, nullptr) << c.what;
  }

  GpBitmap* bitmap = nullptr;
  EXPECT_EQ(GdipCreateBitmapFromFile(Path("missing.png").c_str(), &bitmap), FileNotFound);
  EXPECT_EQ(GdipCreateBitmapFromFile(Path("no_folder/missing.png").c_str(), &bitmap), FileNotFound);
  EXPECT_EQ(GdipCreateBitmapFromFile(Wide(m_folder.path()).c_str(), &bitmap), AccessDenied);
  EXPECT_EQ(GdipCreateBitmapFromFile(u"", &bitmap), FileNotFound);
  EXPECT_EQ(GdipCreateBitmapFromFile(nullptr, &bitmap), InvalidParameter);
  EXPECT_EQ(bitmap, nullptr);
  std::u16string good = WriteFile("good.bmp", bmp);
  EXPECT_EQ(GdipCreateBitmapFromFile(good.c_str(), nullptr), InvalidParameter);
}

}  // namespace
