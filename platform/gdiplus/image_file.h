// Image files: loading reads the whole file into memory, then decodes it by
// the reader its first bytes name (BMP, PNG or TIFF); saving encodes the
// picture in memory, then replaces the file in one step
// (kernel/file_replacement.h), so a failed save leaves no partial file.
#pragma once

#include <memory>

#include "gdiplus/bitmap_image.h"

namespace gdiplus {

// Decodes bytes held in memory. UnknownImageFormat when they start as no
// format read here; otherwise what that format's decoder answers.
Gdiplus::Status DecodeImage(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out);

// Loads the file `name` (UTF-16, as the kernel's file functions take it).
// InvalidParameter for a null name, FileNotFound when the file or a folder
// on its path does not exist, AccessDenied when it cannot be opened or is a
// folder, OutOfMemory for a file beyond kMaxBitmapBytes, Win32Error when
// reading fails; else what DecodeImage answers.
Gdiplus::Status LoadImageFile(const WCHAR* name, std::unique_ptr<BitmapImage>& out);

// Saves `image` to the file `name` in the format `format` names
// (ImageFormatBMP, ImageFormatPNG or ImageFormatTIFF; see bmp_encoder.h,
// png_encoder.h, tiff_encoder.h for the forms written). InvalidParameter
// for a null name; UnknownImageFormat for another format; OutOfMemory when
// the encoded file cannot be held; FileNotFound when a folder on the path
// does not exist, AccessDenied when the folder cannot be written or the
// name is a folder, Win32Error for another failure (a full disk among
// them). On failure the file is as it was before.
Gdiplus::Status SaveImageFile(const WCHAR* name, const BitmapImage& image, const GUID& format);

}  // namespace gdiplus
