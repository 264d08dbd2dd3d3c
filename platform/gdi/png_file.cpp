#include "gdi/png_file.h"

#include <png.h>
#include <stdio.h>

#include <vector>

namespace gdi {
namespace {

// libpng's own handlers print to standard error; a failed write is the
// caller's to report, so errors only jump back and warnings are dropped.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports errors through longjmp; everything the writer owns is
// released by the caller after the jump.
bool WriteRows(FILE* file, const Bitmap& bitmap, std::vector<uint8_t>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      COLORREF c = bitmap.ColorOf(bitmap.GetValue(x, y));
      row[static_cast<size_t>(x) * 3] = GetRValue(c);
      row[static_cast<size_t>(x) * 3 + 1] = GetGValue(c);
      row[static_cast<size_t>(x) * 3 + 2] = GetBValue(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, FILE* file) {
  std::vector<uint8_t> row;
  try {
    row.resize(static_cast<size_t>(bitmap.width) * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return WriteRows(file, bitmap, row) && fflush(file) == 0 && !ferror(file);
}

bool WritePng(const Bitmap& bitmap, const std::string& path) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = WritePng(bitmap, file);
  if (fclose(file) != 0) ok = false;
  if (!ok) remove(path.c_str());
  return ok;
}

}  // namespace gdi
