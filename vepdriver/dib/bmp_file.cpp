// Writing a DIB as a .bmp file: file header, info header, colour table,
// pixels.
#include "vepdriver.h"

namespace {

constexpr WORD kBmpSignature = 0x4D42;  // "BM"

// The info header sizes of the BMP format: BITMAPINFOHEADER, the two
// extended forms with masks, BITMAPV4HEADER and BITMAPV5HEADER.
bool IsKnownHeaderSize(DWORD size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

bool WriteAll(HANDLE file, const void* data, DWORD bytes) {
  DWORD written = 0;
  return WriteFile(file, data, bytes, &written, nullptr) && written == bytes;
}

}  // namespace

BOOL QM_SaveBmp(LPCWSTR path, const BITMAPINFO* info, const void* bits) {
  if (!path || !info || !bits) return FALSE;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (!IsKnownHeaderSize(header.biSize)) return FALSE;
  const DWORD pixelBytes = QM_GetDIBPixelSize(&header);
  if (pixelBytes == 0) return FALSE;
  const unsigned long long infoBytes = header.biSize + 4ull * static_cast<unsigned>(QM_GetDIBColorCount(&header));
  const unsigned long long offBits = sizeof(BITMAPFILEHEADER) + infoBytes;
  const unsigned long long fileBytes = offBits + pixelBytes;
  if (fileBytes > 0xFFFFFFFFull) return FALSE;

  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = kBmpSignature;
  fileHeader.bfSize = static_cast<DWORD>(fileBytes);
  fileHeader.bfOffBits = static_cast<DWORD>(offBits);

  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  const bool written = WriteAll(file, &fileHeader, sizeof(fileHeader)) &&
                       WriteAll(file, info, static_cast<DWORD>(infoBytes)) && WriteAll(file, bits, pixelBytes);
  CloseHandle(file);
  if (!written) DeleteFileW(path);
  return written ? TRUE : FALSE;
}
