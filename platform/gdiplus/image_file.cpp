/*
 * Moves whole pictures between files and BitmapImage. LoadImageFile checks the file, reads it and
 * passes the bytes to DecodeImage, which tries each format's signature test in turn; SaveImageFile
 * chooses the encoder by GUID and reaches the disk only with a finished encoding. Both turn kernel
 * error codes into statuses through StatusOfError.
 */
#include "gdiplus/image_file.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include <vector>

#include "gdiplus/bmp_decoder.h"
#include "gdiplus/bmp_encoder.h"
#include "gdiplus/png_decoder.h"
#include "gdiplus/png_encoder.h"
#include "gdiplus/tiff_decoder.h"
#include "gdiplus/tiff_encoder.h"
#include "kernel/file_replacement.h"
#include "kernel/path.h"

namespace gdiplus {
namespace {

// Codes without a case become Win32Error. Success maps to Ok, so SaveImageFile can return the
// replacement's result directly.
Gdiplus::Status StatusOfError(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return Gdiplus::Ok;
    case ERROR_INVALID_PARAMETER:
      return Gdiplus::InvalidParameter;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return Gdiplus::FileNotFound;
    case ERROR_ACCESS_DENIED:
      return Gdiplus::AccessDenied;
    default:
      return Gdiplus::Win32Error;
  }
}

// Closes the file on every return path of LoadImageFile. It may hold null after a failed fopen,
// and copying is deleted because two copies would close the same FILE twice.
class OpenFile {
 public:
  explicit OpenFile(FILE* file) : m_file(file) {}
  ~OpenFile() {
    if (m_file) fclose(m_file);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  FILE* get() const { return m_file; }

 private:
  FILE* m_file;
};

}  // namespace

Gdiplus::Status DecodeImage(const uint8_t* bytes, size_t size, std::unique_ptr<BitmapImage>& out) {
  if (LooksLikeBmp(bytes, size)) return DecodeBmp(bytes, size, out);
  if (LooksLikePng(bytes, size)) return DecodePng(bytes, size, out);
  if (LooksLikeTiff(bytes, size)) return DecodeTiff(bytes, size, out);
  return Gdiplus::UnknownImageFormat;
}

Gdiplus::Status LoadImageFile(const WCHAR* name, std::unique_ptr<BitmapImage>& out) {
  std::string path;
  if (DWORD error = kernel::ToLinuxPath(name, path); error != ERROR_SUCCESS) return StatusOfError(error);
  OpenFile file(fopen(path.c_str(), "rb"));
  // errno has to be read before another library call can change it.
  if (!file.get()) return StatusOfError(kernel::ErrorFromErrno(errno, path));
  struct stat st;
  // Asks the open file rather than the path, so the size belongs to the file being read even if
  // the name is replaced meanwhile.
  if (fstat(fileno(file.get()), &st) != 0) return Gdiplus::Win32Error;
  // On Linux fopen can open a folder for reading, so it is refused here, as are pipes and devices,
  // whose st_size does not tell their length.
  if (!S_ISREG(st.st_mode)) return Gdiplus::AccessDenied;
  // Checked before the allocation, which takes its size from the file.
  if (static_cast<uint64_t>(st.st_size) > kMaxBitmapBytes) return Gdiplus::OutOfMemory;
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  // A short read counts as failure. An empty file skips the read and is left to DecodeImage.
  if (!bytes.empty() && fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return Gdiplus::Win32Error;
  return DecodeImage(bytes.data(), bytes.size(), out);
}

Gdiplus::Status SaveImageFile(const WCHAR* name, const BitmapImage& image, const GUID& format) {
  if (!name) return Gdiplus::InvalidParameter;
  std::string path;
  if (DWORD error = kernel::ToLinuxPath(name, path); error != ERROR_SUCCESS) return StatusOfError(error);
  std::vector<uint8_t> bytes;
  Gdiplus::Status status;
  if (format == Gdiplus::ImageFormatBMP) {
    status = EncodeBmp(image, bytes);
  } else if (format == Gdiplus::ImageFormatPNG) {
    status = EncodePng(image, bytes);
  } else if (format == Gdiplus::ImageFormatTIFF) {
    status = EncodeTiff(image, bytes);
  } else {
    return Gdiplus::UnknownImageFormat;
  }
  // Leaving here keeps an existing file untouched when encoding fails.
  if (status != Gdiplus::Ok) return status;
  return StatusOfError(kernel::ReplaceFile(path, bytes.data(), bytes.size()));
}

}  // namespace gdiplus
