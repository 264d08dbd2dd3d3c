// Image files written by the tests of the host's image objects: PNG and
// TIFF through libpng and libtiff, BMP byte by byte. Each writer takes the
// rows of the picture top to bottom, already packed in the file's own
// sample form, so a test states the exact bytes it stores.
#pragma once

#include <png.h>
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::uint8_t>>;

struct PngFile {
  int width = 0;
  int height = 0;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> transAlpha;  // tRNS of a palette image
  bool hasTransColor = false;            // tRNS of a grey or RGB image
  png_color_16 transColor{};
};

inline bool WritePng(const std::string& path, const PngFile& file, const Rows& rows) {
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> pointers;
  for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
  bool written = false;
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, out);
    png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colorType,
                 file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!file.palette.empty()) {
      png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
    }
    if (!file.transAlpha.empty() || file.hasTransColor) {
      png_set_tRNS(png, info, file.transAlpha.empty() ? nullptr : file.transAlpha.data(),
                   static_cast<int>(file.transAlpha.size()), file.hasTransColor ? &file.transColor : nullptr);
    }
    png_write_info(png, info);
    if (file.interlaced) png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  fclose(out);
  return written;
}

struct TiffFile {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t bitsPerSample = 8;
  std::uint16_t samplesPerPixel = 3;
  std::uint16_t photometric = PHOTOMETRIC_RGB;
  std::uint16_t compression = COMPRESSION_NONE;
  std::vector<std::uint16_t> extraSamples;
  std::vector<std::uint16_t> colormap;  // red, green and blue levels, one after the other
  std::uint32_t rowsPerStrip = 4;
  std::uint32_t tileWidth = 0;  // tiles instead of strips when set
  std::uint32_t tileLength = 0;
};

inline bool WriteTiff(const std::string& path, const TiffFile& file, const Rows& rows) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, file.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, file.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, file.bitsPerSample);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, file.samplesPerPixel);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, file.photometric);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, file.compression);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (!file.extraSamples.empty()) {
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<std::uint16_t>(file.extraSamples.size()),
                 file.extraSamples.data());
  }
  if (!file.colormap.empty()) {
    const std::size_t n = file.colormap.size() / 3;
    TIFFSetField(tiff, TIFFTAG_COLORMAP, file.colormap.data(), file.colormap.data() + n, file.colormap.data() + 2 * n);
  }
  bool ok = true;
  if (file.tileWidth) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, file.tileWidth);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, file.tileLength);
    const std::size_t pixelBits = std::size_t{file.bitsPerSample} * file.samplesPerPixel;
    const std::size_t tileRow = (file.tileWidth * pixelBits + 7) / 8;
    std::vector<std::uint8_t> tile(tileRow * file.tileLength);
    for (std::uint32_t ty = 0; ty < file.height; ty += file.tileLength) {
      for (std::uint32_t tx = 0; tx < file.width; tx += file.tileWidth) {
        std::fill(tile.begin(), tile.end(), 0);
        for (std::uint32_t r = 0; r < file.tileLength && ty + r < file.height; ++r) {
          const auto& row = rows[ty + r];
          const std::size_t from = tx * pixelBits / 8;
          const std::size_t bytes = std::min(tileRow, row.size() - from);
          std::copy(row.begin() + from, row.begin() + from + bytes, tile.begin() + r * tileRow);
        }
        ok = ok && TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0;
      }
    }
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, file.rowsPerStrip);
    for (std::uint32_t y = 0; y < file.height; ++y) {
      ok = ok && TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(rows[y].data()), y, 0) >= 0;
    }
  }
  TIFFClose(tiff);
  return ok;
}

// A BMP file: the 14-byte file header, then `info` (an info header, masks
// and colour table as the test lays them out), then the pixel rows as
// stored (the test puts them in the file's own order and padding).
inline std::string BmpBytes(const std::string& info, const std::string& pixels) {
  std::string out = "BM";
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  put32(static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  put32(0);
  put32(static_cast<std::uint32_t>(14 + info.size()));
  return out + info + pixels;
}

// Little-endian bytes of a 16 or 32-bit field.
inline std::string Le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
inline std::string Le32(std::uint32_t v) { return Le16(v) + Le16(v >> 16); }

// A 40-byte BITMAPINFOHEADER.
inline std::string InfoHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0,
                              std::uint32_t colorsUsed = 0, int planes = 1) {
  return Le32(40) + Le32(static_cast<std::uint32_t>(width)) + Le32(static_cast<std::uint32_t>(height)) + Le16(planes) +
         Le16(bits) + Le32(compression) + Le32(0) + Le32(2835) + Le32(2835) + Le32(colorsUsed) + Le32(0);
}
