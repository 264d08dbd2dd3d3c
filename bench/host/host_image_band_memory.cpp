// Peak memory and speed of reading a large image once through all its
// bands, as a driver does: writes a square 24-bit PNG, BMP or TIFF (20,000
// pixels a side unless told), opens it as a banded FileHostImage, reads it
// in bands of 1024 rows and reports the process's peak resident size
// before and after the read, beside the size of the pixel array and of one
// band, and the read rate beside memcpy's over the same band.
//
//   host_image_band_memory [png|bmp|tif] [side] [folder]
#include <png.h>
#include <stdio.h>
#include <sys/resource.h>
#include <tiffio.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "file_host_image.h"

namespace {

// Picture row y of the stored image, red, green, blue.
void FillRow(std::vector<std::uint8_t>& row, int width, int y) {
  for (int x = 0; x < width; ++x) {
    row[3 * x] = static_cast<std::uint8_t>(x + y);
    row[3 * x + 1] = static_cast<std::uint8_t>(x >> 4);
    row[3 * x + 2] = static_cast<std::uint8_t>(y >> 4);
  }
}

bool WritePng(const std::string& path, int side) {
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(side));
  bool ok = false;
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < side; ++y) {
      FillRow(row, side, y);
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  fclose(out);
  return ok;
}

bool WriteBmp(const std::string& path, int side) {
  FILE* out = fopen(path.c_str(), "wb");
  if (!out) return false;
  const std::uint32_t stride = (24u * side + 31) / 32 * 4;
  BITMAPFILEHEADER file{0x4D42, 0, 0, 0, 14 + 40};
  BITMAPINFOHEADER header{40, side, -side, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  file.bfSize = static_cast<DWORD>(14 + 40 + static_cast<std::uint64_t>(stride) * side);
  bool ok = fwrite(&file, 14, 1, out) == 1 && fwrite(&header, 40, 1, out) == 1;
  std::vector<std::uint8_t> row(stride, 0);
  for (int y = 0; ok && y < side; ++y) {
    FillRow(row, side, y);
    for (int x = 0; x < side; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    ok = fwrite(row.data(), stride, 1, out) == 1;
  }
  return fclose(out) == 0 && ok;
}

bool WriteTiff(const std::string& path, int side) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w8");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 64);
  std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(side));
  bool ok = true;
  for (int y = 0; ok && y < side; ++y) {
    FillRow(row, side, y);
    ok = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
  }
  TIFFClose(tiff);
  return ok;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string format = argc > 1 ? argv[1] : "png";
  const int side = argc > 2 ? std::atoi(argv[2]) : 20000;
  const std::string folder = argc > 3 ? argv[3] : "/tmp";
  const std::string path = folder + "/host_image_band_memory_" + std::to_string(getpid()) + "." + format;
  auto start = std::chrono::steady_clock::now();
  const bool written = format == "png"   ? WritePng(path, side)
                       : format == "bmp" ? WriteBmp(path, side)
                       : format == "tif" ? WriteTiff(path, side)
                                         : false;
  if (!written) {
    fprintf(stderr, "cannot write a %s file at %s\n", format.c_str(), path.c_str());
    unlink(path.c_str());
    return 1;
  }
  printf("wrote %s, %d x %d, 24 bits, in %.1f s\n", path.c_str(), side, side, Seconds(start));

  std::string error;
  FileHostImage* image = OpenFileHostImage(path, FileHostImageOptions{}, &error);
  if (!image) {
    fprintf(stderr, "%s\n", error.c_str());
    unlink(path.c_str());
    return 1;
  }
  BITMAPINFO256 info{};
  HostImage* rendition = image->CreateRendition(50.0, 50.0, 0.0, 0, 0);
  rendition->GetBitmapInfo(reinterpret_cast<BITMAPINFO*>(&info));
  const std::size_t stride = (24u * side + 31) / 32 * 4;
  std::vector<std::uint8_t> band(stride * 1024, 0);
  const long before = PeakKilobytes();
  start = std::chrono::steady_clock::now();
  bool right = rendition->IsBanded();
  for (int first = 0; first < side; first += 1024) {
    const int count = std::min(1024, side - first);
    rendition->ReadRows(band.data(), first, count);
    // Spot check: the first pixel of each band's last row (blue, green, red).
    const int y = info.bmiHeader.biHeight < 0 ? first + count - 1 : side - first - count;
    const std::uint8_t* last = band.data() + (count - 1) * stride;
    right = right && last[2] == static_cast<std::uint8_t>(y) && last[0] == static_cast<std::uint8_t>(y >> 4);
  }
  const double readSeconds = Seconds(start);
  const long after = PeakKilobytes();

  std::vector<std::uint8_t> copy(band.size());
  start = std::chrono::steady_clock::now();
  for (int first = 0; first < side; first += 1024) {
    std::memcpy(copy.data(), band.data(), band.size());
    asm volatile("" : : "r"(copy.data()) : "memory");
  }
  const double copySeconds = Seconds(start);
  const double pixelBytes = static_cast<double>(stride) * side;
  printf("banded %s, pixels %s: %.0f MB of pixels, band buffer %.1f MB\n", rendition->IsBanded() ? "yes" : "no",
         right ? "as written" : "WRONG", pixelBytes / 1e6, band.size() / 1e6);
  printf("peak resident size: %.1f MB before the read, %.1f MB after it\n", before / 1024.0, after / 1024.0);
  printf("read %.1f s, %.0f MB/s; memcpy of the same bands %.0f MB/s\n", readSeconds, pixelBytes / 1e6 / readSeconds,
         pixelBytes / 1e6 / copySeconds);
  rendition->Release();
  image->Release();
  unlink(path.c_str());
  return right ? 0 : 1;
}
