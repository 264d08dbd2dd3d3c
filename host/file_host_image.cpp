#include "file_host_image.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "image_source.h"

struct FileHostImage::Content {
  std::string path;
  ImageLayout layout;
  ImagePlacement placement;
  bool banded = false;
  std::vector<BYTE> pixels;  // the whole pixel array, for an image that is not banded
};

namespace {

// Where memory rows first to first + count - 1 of the layout's DIB go, as
// picture rows: the first picture row, and where it and the next ones land.
struct PictureRange {
  int top;
  BYTE* out;
  std::ptrdiff_t pitch;
};

PictureRange MemoryRowsToPicture(const ImageLayout& layout, BYTE* buffer, int first, int count) {
  const auto stride = static_cast<std::ptrdiff_t>(layout.RowStride());
  if (layout.topDown) return {first, buffer, stride};
  return {layout.height - first - count, buffer + (count - 1) * stride, -stride};
}

bool ChoosePlacement(const FileHostImageOptions& options, const ImageLayout& layout, ImagePlacement* placement,
                     std::string* error) {
  if (options.placement && options.destination) {
    *error = "give either a placement or a destination rectangle, not both";
    return false;
  }
  if (options.destination) {
    const RECT& rect = *options.destination;
    const double width = static_cast<double>(rect.right) - rect.left;
    const double height = static_cast<double>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0) {
      *error = "the destination rectangle is empty";
      return false;
    }
    *placement = ImagePlacement{static_cast<double>(rect.left), static_cast<double>(rect.top), width / layout.width,
                                height / layout.height};
    return true;
  }
  if (options.placement) *placement = *options.placement;
  const ImagePlacement& p = *placement;
  if (!std::isfinite(p.originX) || !std::isfinite(p.originY) || !std::isfinite(p.unitsPerPixelX) ||
      !std::isfinite(p.unitsPerPixelY) || p.unitsPerPixelX <= 0 || p.unitsPerPixelY <= 0) {
    *error = "the placement must be finite with positive units per pixel";
    return false;
  }
  return true;
}

bool MarkTransparentEntry(int entry, ImageLayout* layout, std::string* error) {
  if (entry == -1) return true;
  if (entry != 0 && entry != 1) {
    *error = "the transparent entry of a 1-bit image is 0 or 1, not " + std::to_string(entry);
    return false;
  }
  if (layout->bitCount != 1) {
    *error = "a transparent entry is given for an image of " + std::to_string(layout->bitCount) + " bits";
    return false;
  }
  layout->transparent = true;
  layout->colors[entry].rgbReserved = 255;
  layout->colors[1 - entry].rgbReserved = 0;
  return true;
}

bool SameForm(const ImageLayout& a, const ImageLayout& b) {
  return a.width == b.width && a.height == b.height && a.bitCount == b.bitCount && a.topDown == b.topDown;
}

}  // namespace

FileHostImage* OpenFileHostImage(const std::string& path, const FileHostImageOptions& options, std::string* error) {
  std::string reason;
  std::unique_ptr<ImageSource> source = OpenImageSource(path, &reason);
  if (!source) {
    *error = reason;
    return nullptr;
  }
  auto content = std::make_shared<FileHostImage::Content>();
  content->path = path;
  content->layout = source->layout();
  if (!MarkTransparentEntry(options.transparentEntry, &content->layout, &reason) ||
      !ChoosePlacement(options, content->layout, &content->placement, &reason)) {
    *error = path + ": " + reason;
    return nullptr;
  }
  const ImageLayout& layout = content->layout;
  content->banded = layout.PixelBytes() > options.bandingThreshold;
  if (content->banded && !source->CanReadInBands()) {
    *error = path + ": an interlaced PNG cannot be read in bands, and its " + std::to_string(layout.PixelBytes()) +
             " bytes of pixels are more than the " + std::to_string(options.bandingThreshold) +
             " an image read whole may take";
    return nullptr;
  }
  if (!content->banded) {
    try {
      content->pixels.assign(layout.PixelBytes(), 0);
    } catch (const std::bad_alloc&) {
      *error = path + ": no memory for " + std::to_string(layout.PixelBytes()) + " bytes of pixels";
      return nullptr;
    }
    const PictureRange range = MemoryRowsToPicture(layout, content->pixels.data(), 0, layout.height);
    if (!source->ReadPictureRows(range.top, layout.height, range.out, range.pitch, &reason)) {
      *error = path + ": " + reason;
      return nullptr;
    }
  }
  return new (std::nothrow) FileHostImage(std::move(content));
}

FileHostImage::FileHostImage(std::shared_ptr<Content> content) : m_content(std::move(content)) {}
FileHostImage::~FileHostImage() = default;

const ImageLayout& FileHostImage::layout() const { return m_content->layout; }

ULONG FileHostImage::AddRef() { return ++m_references; }

ULONG FileHostImage::Release() {
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

int FileHostImage::IsTransparent() { return m_content->layout.transparent ? 1 : 0; }

bool FileHostImage::IsBanded() { return m_content->banded; }

void* FileHostImage::GetBits() { return m_content->banded ? nullptr : m_content->pixels.data(); }

void FileHostImage::GetPlacement(double* origin, double* scaleX, double* scaleY) {
  const ImagePlacement& p = m_content->placement;
  if (origin) {
    origin[0] = p.originX;
    origin[1] = p.originY;
  }
  if (scaleX) {
    scaleX[0] = p.unitsPerPixelX;
    scaleX[1] = 0;
  }
  if (scaleY) {
    scaleY[0] = 0;
    scaleY[1] = p.unitsPerPixelY;
  }
}

HostImage* FileHostImage::CreateRendition(double, double, double, int, int) {
  return new (std::nothrow) FileHostImage(m_content);
}

void FileHostImage::GetBitmapInfo(BITMAPINFO* info) {
  if (!info) return;
  const ImageLayout& layout = m_content->layout;
  BITMAPINFOHEADER& header = info->bmiHeader;
  header = BITMAPINFOHEADER{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = layout.width;
  header.biHeight = layout.topDown ? -layout.height : layout.height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(layout.bitCount);
  header.biCompression = BI_RGB;
  header.biClrUsed = static_cast<DWORD>(layout.colors.size());
  // The entries follow the header in the caller's 1064-byte block.
  if (layout.colors.empty()) return;
  std::memcpy(reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER), layout.colors.data(),
              layout.colors.size() * sizeof(RGBQUAD));
}

void FileHostImage::ReadRows(void* buffer, int firstRow, int rowCount) {
  m_lastError.clear();
  const ImageLayout& layout = m_content->layout;
  if (!buffer || firstRow < 0 || rowCount < 0 || firstRow > layout.height - rowCount) {
    m_lastError = "rows " + std::to_string(firstRow) + " to " + std::to_string(firstRow + int64_t{rowCount} - 1) +
                  (buffer ? "" : " into no buffer") + " do not lie in the image of " + std::to_string(layout.height) +
                  " rows";
    return;
  }
  if (rowCount == 0) return;
  BYTE* out = static_cast<BYTE*>(buffer);
  const std::size_t stride = layout.RowStride();
  if (!m_content->banded) {
    std::memcpy(out, m_content->pixels.data() + firstRow * stride, rowCount * stride);
    return;
  }
  if (!ReadBandedRows(out, firstRow, rowCount)) {
    std::memset(out, 0, rowCount * stride);
    m_source.reset();  // the next request starts on a fresh reader
  }
}

bool FileHostImage::ReadBandedRows(BYTE* buffer, int firstRow, int rowCount) {
  const ImageLayout& layout = m_content->layout;
  if (!m_source) {
    std::string reason;
    m_source = OpenImageSource(m_content->path, &reason);
    if (!m_source || !SameForm(m_source->layout(), layout)) {
      m_lastError = m_source ? m_content->path + " changed since it was opened" : reason;
      m_source.reset();
      return false;
    }
  }
  const PictureRange range = MemoryRowsToPicture(layout, buffer, firstRow, rowCount);
  std::string reason;
  if (!m_source->ReadPictureRows(range.top, rowCount, range.out, range.pitch, &reason)) {
    m_lastError = m_content->path + ": " + reason;
    return false;
  }
  return true;
}
