// CImage: loading BMP, PNG and TIFF files into a 32-bit section, saving it
// by extension or by type and reading the saved file back through GDI+,
// its share of GDI+, and the answers for files and folders that fail.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "afxwin.h"
#include "gdiplus.h"
#include "platform/gdiplus/test_tiff.h"
#include "support/temp_folder.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// Rows of non-premultiplied ARGB pixels, top row first.
using Pixels = std::vector<std::vector<ARGB>>;

// A 5 x 3 picture whose alpha runs through 0, partial values and 255.
Pixels AlphaPicture() {
  Pixels rows(3, std::vector<ARGB>(5));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      uint32_t a = static_cast<uint32_t>((x * 60 + y * 25) & 0xFF);
      if (x == 4) a = 255;
      rows[y][x] = a << 24 | static_cast<uint32_t>(x * 50) << 16 | static_cast<uint32_t>(y * 90) << 8 |
                   static_cast<uint32_t>(x * 7 + y * 30);
    }
  }
  return rows;
}

Pixels Opaque(Pixels rows) {
  for (auto& row : rows) {
    for (ARGB& c : row) c |= 0xFF000000u;
  }
  return rows;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A PNG of the pixels written by libpng, with alpha.
std::string PngOf(const Pixels& rows) {
  std::vector<uint8_t> rgba;
  for (const auto& row : rows) {
    for (ARGB c : row) {
      rgba.insert(rgba.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                               static_cast<uint8_t>(c >> 24)});
    }
  }
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rows[0].size());
  image.height = static_cast<png_uint_32>(rows.size());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr));
  std::string bytes(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

// The image's pixels read from its section: row y at GetBits() + y * GetPitch().
Pixels PixelsOf(const CImage& image) {
  Pixels rows(static_cast<size_t>(image.GetHeight()), std::vector<ARGB>(static_cast<size_t>(image.GetWidth())));
  const BYTE* top = static_cast<const BYTE*>(image.GetBits());
  for (int y = 0; y < image.GetHeight(); ++y) {
    const BYTE* row = top + static_cast<ptrdiff_t>(y) * image.GetPitch();
    for (int x = 0; x < image.GetWidth(); ++x) {
      const BYTE* p = row + x * 4;
      rows[y][x] = static_cast<ARGB>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
  }
  return rows;
}

void Fill(CImage& image, const Pixels& rows) {
  BYTE* top = static_cast<BYTE*>(image.GetBits());
  for (int y = 0; y < image.GetHeight(); ++y) {
    BYTE* row = top + static_cast<ptrdiff_t>(y) * image.GetPitch();
    for (int x = 0; x < image.GetWidth(); ++x) {
      ARGB c = rows[y][x];
      row[x * 4 + 0] = static_cast<BYTE>(c);
      row[x * 4 + 1] = static_cast<BYTE>(c >> 8);
      row[x * 4 + 2] = static_cast<BYTE>(c >> 16);
      row[x * 4 + 3] = static_cast<BYTE>(c >> 24);
    }
  }
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&m_token, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(m_token); }

  std::u16string Path(const std::string& name) const { return Wide(m_folder.File(name)); }

  // The file's pixels as GDI+ reads them, with its pixel format; empty when
  // it cannot be read.
  static Pixels LoadWithGdiplus(const std::u16string& path, PixelFormat* format = nullptr) {
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromFile(path.c_str(), &bitmap) != Ok) return {};
    UINT width = 0, height = 0;
    GdipGetImageWidth(bitmap, &width);
    GdipGetImageHeight(bitmap, &height);
    if (format) GdipGetImagePixelFormat(bitmap, format);
    Pixels rows(height, std::vector<ARGB>(width));
    for (UINT y = 0; y < height; ++y) {
      for (UINT x = 0; x < width; ++x) EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &rows[y][x]), Ok);
    }
    GdipDisposeImage(bitmap);
    return rows;
  }

  TempFolder m_folder;

 private:
  ULONG_PTR m_token = 0;
};

TEST_F(ImageTest, NewImageIsNull) {
  CImage image;
  EXPECT_TRUE(image.IsNull());
  EXPECT_EQ(static_cast<HBITMAP>(image), nullptr);
  EXPECT_EQ(image.GetBits(), nullptr);
  EXPECT_EQ(image.GetBPP(), 0);
  EXPECT_EQ(image.GetDC(), nullptr);
  image.Destroy();
  EXPECT_TRUE(image.IsNull());
}

TEST_F(ImageTest, CreatedImageIsABottomUpSection) {
  CImage image;
  ASSERT_TRUE(image.Create(5, 3, 32, CImage::createAlphaChannel));
  EXPECT_FALSE(image.IsNull());
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 3);
  EXPECT_EQ(image.GetBPP(), 32);
  EXPECT_EQ(image.GetPitch(), -20);
  EXPECT_TRUE(image.HasAlphaChannel());

  DIBSECTION section = {};
  ASSERT_EQ(GetObjectW(static_cast<HBITMAP>(image), sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBmih.biHeight, 3);  // positive: bottom-up
  EXPECT_EQ(section.dsBmih.biBitCount, 32);
  // The top row is the last one in memory.
  EXPECT_EQ(static_cast<BYTE*>(image.GetBits()), static_cast<BYTE*>(section.dsBm.bmBits) + 2 * 20);

  EXPECT_FALSE(image.Create(0, 3, 32));
  EXPECT_FALSE(image.Create(5, 3, 24));
  EXPECT_EQ(image.GetWidth(), 5) << "a refused Create leaves the image as it was";
  image.Destroy();
  EXPECT_TRUE(image.IsNull());
}

TEST_F(ImageTest, DcDrawsOnTheSection) {
  CImage image;
  ASSERT_TRUE(image.Create(4, 2, 32));
  HDC dc = image.GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(image.GetDC(), dc) << "nested GetDC calls share the DC";
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 1, WHITENESS));
  image.ReleaseDC();
  image.ReleaseDC();
  Pixels rows = PixelsOf(image);
  EXPECT_EQ(rows[0][0] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(rows[0][2] & 0xFFFFFF, 0u);
  EXPECT_EQ(rows[1][0] & 0xFFFFFF, 0u);
}

TEST_F(ImageTest, LoadsEachFormatAsA32BitSection) {
  const Pixels picture = AlphaPicture();
  // The BMP is 24-bit, written by hand: 5 pixels of 3 bytes padded to 16.
  std::string bmp = "BM";
  auto put = [&bmp](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  put(14 + 40 + 48, 4), put(0, 4), put(54, 4), put(40, 4), put(5, 4), put(3, 4), put(1, 2), put(24, 2);
  put(0, 4), put(48, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
  for (int y = 2; y >= 0; --y) {
    for (int x = 0; x < 5; ++x) put(picture[y][x] & 0xFFFFFF, 3);
    put(0, 1);
  }
  TiffPage tiff;
  tiff.width = 5, tiff.height = 3, tiff.samplesPerPixel = 4, tiff.photometric = PHOTOMETRIC_RGB;
  tiff.extraSample = EXTRASAMPLE_UNASSALPHA, tiff.compression = COMPRESSION_LZW;
  for (const auto& row : picture) {
    for (ARGB c : row) {
      tiff.samples.insert(tiff.samples.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                               static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24)});
    }
  }
  m_folder.Write("picture.bmp", bmp);
  m_folder.Write("picture.png", PngOf(picture));
  ASSERT_TRUE(WriteTiff(m_folder.File("picture.tif"), {tiff}));

  struct Case {
    const char* name;
    bool alpha;
  } cases[] = {{"picture.bmp", false}, {"picture.png", true}, {"picture.tif", true}};
  for (const Case& c : cases) {
    CImage image;
    ASSERT_EQ(image.Load(Path(c.name).c_str()), S_OK) << c.name;
    EXPECT_EQ(image.GetBPP(), 32) << c.name;
    EXPECT_EQ(image.HasAlphaChannel(), c.alpha) << c.name;
    Pixels expected = picture;
    // Without alpha the fourth byte is 0.
    if (!c.alpha) {
      for (auto& row : expected) {
        for (ARGB& p : row) p &= 0xFFFFFF;
      }
    }
    EXPECT_EQ(PixelsOf(image), expected) << c.name;
  }
}

TEST_F(ImageTest, SavedFilesReadBackThroughGdiplus) {
  CImage image;
  ASSERT_TRUE(image.Create(5, 3, 32, CImage::createAlphaChannel));
  Fill(image, AlphaPicture());
  struct Case {
    const char* name;
    const char* signature;
    PixelFormat format;
    bool keepsAlpha;
  } cases[] = {
      {"out.png", "\x89PNG", PixelFormat32bppARGB, true},
      {"out.tif", "II*", PixelFormat32bppARGB, true},
      {"OUT2.TIFF", "II*", PixelFormat32bppARGB, true},
      // GDI+ reads a BMP without alpha.
      {"out.bmp", "BM", PixelFormat32bppRGB, false},
      {"Out.Bmp", "BM", PixelFormat32bppRGB, false},
      {"no_extension", "BM", PixelFormat32bppRGB, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(image.Save(Path(c.name).c_str()), S_OK) << c.name;
    EXPECT_EQ(ReadBytes(m_folder.File(c.name)).rfind(c.signature, 0), 0u) << c.name;
    PixelFormat format = 0;
    EXPECT_EQ(LoadWithGdiplus(Path(c.name), &format), c.keepsAlpha ? AlphaPicture() : Opaque(AlphaPicture())) << c.name;
    EXPECT_EQ(format, c.format) << c.name;
  }
}

TEST_F(ImageTest, SavedFileHasTheModeOfANewFile) {
  CImage image;
  ASSERT_TRUE(image.Create(2, 2, 32));
  ASSERT_EQ(image.Save(Path("saved.png").c_str()), S_OK);
  m_folder.Write("plain.txt", "x");
  struct stat saved = {}, plain = {};
  ASSERT_EQ(stat(m_folder.File("saved.png").c_str(), &saved), 0);
  ASSERT_EQ(stat(m_folder.File("plain.txt").c_str(), &plain), 0);
  EXPECT_EQ(saved.st_mode & 0777, plain.st_mode & 0777);
}

TEST_F(ImageTest, FileTypeOutranksTheExtension) {
  CImage image;
  ASSERT_TRUE(image.Create(2, 2, 32));
  ASSERT_EQ(image.Save(Path("really_png.bmp").c_str(), ImageFormatPNG), S_OK);
  EXPECT_EQ(ReadBytes(m_folder.File("really_png.bmp")).rfind("\x89PNG", 0), 0u);
  ASSERT_EQ(image.Save(Path("really_tiff.png").c_str(), ImageFormatTIFF), S_OK);
  EXPECT_EQ(ReadBytes(m_folder.File("really_tiff.png")).rfind("II*", 0), 0u);
  // Formats no encoder here writes, by type or by extension.
  EXPECT_EQ(image.Save(Path("photo.jpg").c_str(), ImageFormatJPEG), E_FAIL);
  EXPECT_EQ(image.Save(Path("photo.jpg").c_str()), E_FAIL);
  EXPECT_EQ(image.Save(Path("picture.tif.gz").c_str()), E_FAIL);
  EXPECT_EQ(FolderNames(m_folder.path()), (std::vector<std::string>{"really_png.bmp", "really_tiff.png"}));
}

TEST_F(ImageTest, LoadedImageSavesEveryPixel) {
  m_folder.Write("source.png", PngOf(AlphaPicture()));
  CImage first;
  ASSERT_EQ(first.Load(Path("source.png").c_str()), S_OK);
  for (const char* name : {"copy.png", "copy.tif", "copy.bmp"}) {
    ASSERT_EQ(first.Save(Path(name).c_str()), S_OK) << name;
    bool alpha = std::string(name) != "copy.bmp";
    EXPECT_EQ(LoadWithGdiplus(Path(name)), alpha ? AlphaPicture() : Opaque(AlphaPicture())) << name;
    CImage second;
    ASSERT_EQ(second.Load(Path(name).c_str()), S_OK) << name;
    EXPECT_EQ(second.HasAlphaChannel(), alpha) << name;
    Pixels expected = AlphaPicture();
    if (!alpha) {
      for (auto& row : expected) {
        for (ARGB& p : row) p &= 0xFFFFFF;
      }
    }
    EXPECT_EQ(PixelsOf(second), expected) << name;
  }
}

TEST_F(ImageTest, LoadAnswersForFilesItCannotRead) {
  m_folder.Write("empty.tif", "");
  m_folder.Write("text.png", "not a picture at all");
  TiffPage page;
  page.width = 4, page.height = 4, page.compression = COMPRESSION_LZW, page.samples.assign(16, 0x55);
  ASSERT_TRUE(WriteTiff(m_folder.File("whole.tif"), {page}));
  std::string whole = ReadBytes(m_folder.File("whole.tif"));
  m_folder.Write("cut.tif", whole.substr(0, whole.size() / 2));
  // A little-endian header whose one directory claims 100000 x 100000 grey
  // pixels.
  std::string huge("II*\0\x08\0\0\0\x03\0", 10);
  auto entry = [&huge](uint16_t tag, uint32_t value) {
    huge += std::string{static_cast<char>(tag & 0xFF), static_cast<char>(tag >> 8), 4, 0, 1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) huge += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  entry(256, 100000);
  entry(257, 100000);
  entry(273, 8);
  huge += std::string(4, '\0');
  m_folder.Write("huge.tif", huge);

  struct Case {
    const char* name;
    HRESULT result;
  } cases[] = {
      {"missing.bmp", E_FAIL}, {"empty.tif", E_FAIL},       {"text.png", E_FAIL},
      {"cut.tif", E_FAIL},     {"huge.tif", E_OUTOFMEMORY},
  };
  for (const Case& c : cases) {
    CImage image;
    EXPECT_EQ(image.Load(Path(c.name).c_str()), c.result) << c.name;
    EXPECT_TRUE(image.IsNull()) << c.name;
  }
  CImage image;
  EXPECT_EQ(image.Load(Wide(m_folder.path()).c_str()), E_FAIL) << "a folder";
  EXPECT_EQ(image.Load(nullptr), E_INVALIDARG);

  // A failed Load keeps the image held.
  ASSERT_TRUE(image.Create(3, 1, 32));
  EXPECT_EQ(image.Load(Path("missing.bmp").c_str()), E_FAIL);
  EXPECT_EQ(image.GetWidth(), 3);
}

TEST_F(ImageTest, FailedSaveLeavesNoFileBehind) {
  CImage image;
  EXPECT_EQ(image.Save(Path("null.png").c_str()), E_FAIL) << "a null image";
  ASSERT_TRUE(image.Create(4, 4, 32));
  m_folder.Write("plain_file", "x");
  std::filesystem::create_directory(m_folder.File("folder.png"));
  EXPECT_EQ(image.Save(Path("no_such_folder/out.png").c_str()), E_FAIL);
  EXPECT_EQ(image.Save(Path("plain_file/out.png").c_str()), E_FAIL);
  EXPECT_EQ(image.Save(Path("folder.png").c_str()), E_FAIL) << "the name of a folder";
  EXPECT_EQ(image.Save(nullptr), E_INVALIDARG);
  // A folder nobody may create files in, whoever runs the test.
  EXPECT_EQ(image.Save(u"/proc/out.png"), E_FAIL);
  if (geteuid() != 0) {
    std::filesystem::create_directory(m_folder.File("locked"));
    chmod(m_folder.File("locked").c_str(), 0555);
    EXPECT_EQ(image.Save(Path("locked/out.png").c_str()), E_FAIL);
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.File("locked")));
  }
  EXPECT_EQ(FolderNames(m_folder.path()), (std::vector<std::string>{"folder.png", "plain_file"}));
}

TEST_F(ImageTest, SaveOntoAFullDiskKeepsTheOldFile) {
  CImage image;
  ASSERT_TRUE(image.Create(64, 64, 32));
  m_folder.Write("kept.bmp", "the old contents");
  // A file size limit of 1000 bytes stands in for a full disk: the 16 KiB
  // BMP cannot be written whole. SIGXFSZ is ignored so that the write fails
  // with EFBIG instead of ending the process.
  struct rlimit old = {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  HRESULT result = image.Save(Path("kept.bmp").c_str());
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result, E_FAIL);
  EXPECT_EQ(ReadBytes(m_folder.File("kept.bmp")), "the old contents");
  EXPECT_EQ(FolderNames(m_folder.path()), (std::vector<std::string>{"kept.bmp"}));
  // Without the limit the same save replaces the file.
  ASSERT_EQ(image.Save(Path("kept.bmp").c_str()), S_OK);
  EXPECT_EQ(ReadBytes(m_folder.File("kept.bmp")).size(), 14u + 40 + 64 * 64 * 3);
  EXPECT_EQ(FolderNames(m_folder.path()), (std::vector<std::string>{"kept.bmp"}));
}

// Without the fixture's own GDI+ session.
TEST(ImageGdiplusShareTest, StartsGdiplusAndEndsItWithTheLastImage) {
  TempFolder folder;
  std::u16string png = Wide(folder.Write("p.png", PngOf(AlphaPicture())));
  GpBitmap* bitmap = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromFile(png.c_str(), &bitmap), GdiplusNotInitialized);
  {
    CImage first;
    {
      CImage second;
      ASSERT_EQ(second.Load(png.c_str()), S_OK);
      ASSERT_EQ(first.Load(png.c_str()), S_OK);
    }
    // The second image is gone; the first still holds GDI+.
    ASSERT_EQ(GdipCreateBitmapFromFile(png.c_str(), &bitmap), Ok);
    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  }
  EXPECT_EQ(GdipCreateBitmapFromFile(png.c_str(), &bitmap), GdiplusNotInitialized);
  {
    CImage image;  // never loads or saves: takes no share
  }
  // A program's own session outlives the images.
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  {
    CImage image;
    ASSERT_EQ(image.Load(png.c_str()), S_OK);
  }
  ASSERT_EQ(GdipCreateBitmapFromFile(png.c_str(), &bitmap), Ok);
  EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
  GdiplusShutdown(token);
}

}  // namespace
