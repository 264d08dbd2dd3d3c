// CImage: a picture held as a 32-bit DIB section, loaded from and saved to
// BMP, PNG and TIFF files through the platform's GDI+.
//
// Pixels. The section is bottom-up, 32 bits per pixel, bytes blue, green,
// red and a fourth byte: the alpha (not premultiplied) when the image has
// an alpha channel (one created with createAlphaChannel, or loaded from a
// file GDI+ reads with alpha: PNG and TIFF files, opaque ones included),
// else 0 and not used (BMP files). The platform's
// DIB sections hold 1 or 32 bits per pixel and its decoders give every
// picture as 32 bits, so a loaded file of any depth becomes a 32-bit
// image. GetBits is the first byte of the top row and GetPitch the
// (negative) step from one row to the next below it, so row y starts at
// GetBits() + y * GetPitch().
//
// GDI+. Load and Save start GDI+ for the image when they first need it,
// so a program that never started it can use the class; the class's share
// of GDI+ ends when the last image that took one is destroyed. A program
// that started GDI+ itself keeps its own session throughout (startups are
// counted). The share is guarded by a lock, so images may live on
// different threads; one image is used by one thread at a time.
//
// Results. S_OK on success. E_INVALIDARG for a null file name;
// E_OUTOFMEMORY when the picture is beyond what a bitmap may hold or
// memory runs out; E_FAIL for every other failure: a file that is missing,
// cannot be opened or read, is no BMP, PNG or TIFF the platform reads;
// Save of a null image, to a type it cannot write, to a folder that is
// missing or cannot be written, or onto a full disk. A failed Load leaves
// the image as it was; a failed Save leaves the target file as it was.
#pragma once

#include "win32/base_types.h"
#include "win32/gdiplus_types.h"

#pragma GCC visibility push(default)

class CImage {
 public:
  // Create's flag for an image whose fourth byte is its alpha.
  static constexpr DWORD createAlphaChannel = 0x01;

  CImage() noexcept;
  // Destroys the image, and ends the class's GDI+ session when this is the
  // last image that took a share of it.
  ~CImage() noexcept;
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // A new image of width x height zeroed pixels (both positive) and
  // `bpp` bits per pixel, which must be 32; `flags` may hold
  // createAlphaChannel. Replaces the image held. FALSE (the image left as it
  // was) for other arguments or when the section cannot be made.
  BOOL Create(int width, int height, int bpp, DWORD flags = 0) noexcept;
  // Releases the section (and the DC of GetDC, if one is out); the image is
  // then null. Nothing happens for a null image.
  void Destroy() noexcept;

  // Reads the file `fileName` (BMP, PNG or TIFF, as GdipCreateBitmapFromFile
  // reads it) into a new section, which replaces the image held on success.
  HRESULT Load(LPCWSTR fileName) noexcept;
  // Writes the image to `fileName`. The type: `fileType` when it is not
  // GUID_NULL (Gdiplus::ImageFormatBMP, ImageFormatPNG, ImageFormatTIFF);
  // else the name's extension, compared ignoring case: ".bmp" for BMP,
  // ".png" for PNG, ".tif" or ".tiff" for TIFF, no extension for BMP, any
  // other extension E_FAIL. An image with an alpha channel keeps it in PNG
  // and TIFF and in the fourth byte of a 32-bit BMP. The file is written
  // under a temporary name beside the target and renamed into place.
  HRESULT Save(LPCWSTR fileName, REFGUID fileType = GUID_NULL) const noexcept;

  bool IsNull() const noexcept { return m_bitmap == nullptr; }
  int GetWidth() const noexcept { return m_width; }
  int GetHeight() const noexcept { return m_height; }
  int GetBPP() const noexcept { return m_bitmap ? 32 : 0; }
  int GetPitch() const noexcept { return m_bitmap ? -m_width * 4 : 0; }
  void* GetBits() noexcept;
  const void* GetBits() const noexcept;
  bool IsDIBSection() const noexcept { return m_bitmap != nullptr; }
  // True for an image whose fourth byte is its alpha.
  bool HasAlphaChannel() const noexcept { return m_hasAlpha; }

  // The section's handle, owned by the image (null for a null image).
  operator HBITMAP() const noexcept { return m_bitmap; }

  // A memory DC with the section selected, for drawing on the image; each
  // GetDC is matched by a ReleaseDC, and the DC is deleted at the last one.
  // Null for a null image.
  HDC GetDC() const noexcept;
  void ReleaseDC() const noexcept;

 private:
  bool TakeGdiplus() const noexcept;

  HBITMAP m_bitmap = nullptr;
  BYTE* m_memory = nullptr;  // the section's bits, bottom row first
  int m_width = 0;
  int m_height = 0;
  bool m_hasAlpha = false;
  mutable bool m_holdsGdiplus = false;
  mutable HDC m_dc = nullptr;
  mutable HGDIOBJ m_replaced = nullptr;
  mutable int m_dcCount = 0;
};

#pragma GCC visibility pop
