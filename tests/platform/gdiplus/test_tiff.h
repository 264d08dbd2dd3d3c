// TIFF files for the tests, written by libtiff itself from the samples a
// test states: the form (bits and samples per pixel, photometric, extra
// sample), the compression, the byte order and strips or tiles. A second
// page can follow the first.
#pragma once

#include <gtest/gtest.h>
#include <tiffio.h>

#include <string>
#include <vector>

struct TiffPage {
  int width = 0;
  int height = 0;
  int bitsPerSample = 8;
  int samplesPerPixel = 1;
  int photometric = PHOTOMETRIC_MINISBLACK;
  int extraSample = -1;  // EXTRASAMPLE_ASSOCALPHA or _UNASSALPHA; -1 for none
  int compression = COMPRESSION_NONE;
  bool bigEndian = false;
  int tileSize = 0;  // 0: strips of rowsPerStrip rows; else square tiles of this size
  int rowsPerStrip = 3;
  std::vector<uint16_t> colorMap;  // 3 * 2^bits entries (red, then green, then blue) for palette pages
  std::vector<uint8_t> samples;    // rows top to bottom, each packed to whole bytes
};

inline int TiffRowBytes(const TiffPage& page) {
  return (page.width * page.bitsPerSample * page.samplesPerPixel + 7) / 8;
}

// Writes `pages` to the file `path` (UTF-8 on this system); false when
// libtiff refuses.
inline bool WriteTiff(const std::string& path, const std::vector<TiffPage>& pages) {
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  TIFF* tiff = TIFFOpen(path.c_str(), pages.empty() || !pages[0].bigEndian ? "wl" : "wb");
  if (!tiff) return false;
  bool ok = true;
  for (const TiffPage& page : pages) {
    ok = ok && TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width) &&
         TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height) &&
         TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, page.bitsPerSample) &&
         TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, page.samplesPerPixel) &&
         TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, page.photometric) &&
         TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
         TIFFSetField(tiff, TIFFTAG_COMPRESSION, page.compression);
    if (page.extraSample >= 0) {
      uint16_t kind = static_cast<uint16_t>(page.extraSample);
      ok = ok && TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    if (!page.colorMap.empty()) {
      size_t n = page.colorMap.size() / 3;
      ok = ok && TIFFSetField(tiff, TIFFTAG_COLORMAP, page.colorMap.data(), page.colorMap.data() + n,
                              page.colorMap.data() + 2 * n);
    }
    const int rowBytes = TiffRowBytes(page);
    if (page.tileSize == 0) {
      ok = ok && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.rowsPerStrip);
      for (int y = 0; ok && y < page.height; ++y) {
        std::vector<uint8_t> row(page.samples.begin() + y * rowBytes, page.samples.begin() + (y + 1) * rowBytes);
        ok = TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == 1;
      }
    } else {
      ok = ok && TIFFSetField(tiff, TIFFTAG_TILEWIDTH, page.tileSize) &&
           TIFFSetField(tiff, TIFFTAG_TILELENGTH, page.tileSize);
      const int bitsPerPixel = page.bitsPerSample * page.samplesPerPixel;
      const int tileRowBytes = (page.tileSize * bitsPerPixel + 7) / 8;
      // Whole bytes per pixel here: tiles of bilevel pages are not written.
      const int pixelBytes = bitsPerPixel / 8;
      for (int ty = 0; ok && ty < page.height; ty += page.tileSize) {
        for (int tx = 0; ok && tx < page.width; tx += page.tileSize) {
          std::vector<uint8_t> tile(static_cast<size_t>(tileRowBytes) * page.tileSize, 0);
          for (int y = ty; y < ty + page.tileSize && y < page.height; ++y) {
            for (int x = tx; x < tx + page.tileSize && x < page.width; ++x) {
              for (int b = 0; b < pixelBytes; ++b) {
                tile[static_cast<size_t>((y - ty) * tileRowBytes + (x - tx) * pixelBytes + b)] =
                    page.samples[static_cast<size_t>(y * rowBytes + x * pixelBytes + b)];
              }
            }
          }
          ok = TIFFWriteTile(tiff, tile.data(), static_cast<uint32_t>(tx), static_cast<uint32_t>(ty), 0, 0) >= 0;
        }
      }
    }
    ok = ok && TIFFWriteDirectory(tiff);
  }
  TIFFClose(tiff);
  return ok;
}
