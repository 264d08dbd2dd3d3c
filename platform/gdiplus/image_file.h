// Loading an image file: the whole file read into memory, then decoded by
// the reader its first bytes name (BMP, PNG or TIFF).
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

}  // namespace gdiplus
