#include "play/host_image_bands.h"

#include <memory>
#include <new>

#include "vepdriver.h"

namespace {

constexpr unsigned long long kMostBandBytes = 0x7FFFFFFFull;  // what one block of this address space can be

// The bands of one drawing, top to bottom: where the next one starts and
// how much of the destination height is done.
class BandPainter {
 public:
  BandPainter(HDC hdc, BITMAPINFO* header, BYTE* buffer, int x, int y, int destWidth, int destHeight, long long rows)
      : m_hdc(hdc),
        m_header(header),
        m_buffer(buffer),
        m_x(x),
        m_y(y),
        m_destWidth(destWidth),
        m_destHeight(destHeight),
        m_rows(rows),
        m_width(header->bmiHeader.biWidth) {}

  // A band whose end lies after `rowsDone` of the image's rows; its rows are
  // in the buffer, `signedRows` of them (negative for a top-down image).
  void Band(long long rowsDone, int signedRows) {
    const long long end = TruncateToLong(static_cast<double>(rowsDone) / static_cast<double>(m_rows) * m_destHeight);
    Draw(end - m_done, signedRows);
  }
  // The last band: the destination height that is left.
  void LastBand(int signedRows) { Draw(m_destHeight - m_done, signedRows); }

 private:
  void Draw(long long bandHeight, int signedRows) {
    const long long top = m_y + m_done;
    m_done += bandHeight;
    if (top < -0x7FFFFFFFll - 1 || top > 0x7FFFFFFF || bandHeight < -0x7FFFFFFFll - 1 || bandHeight > 0x7FFFFFFF)
      return;
    m_header->bmiHeader.biHeight = signedRows;
    const int rows = signedRows < 0 ? -signedRows : signedRows;
    StretchDIBits(m_hdc, m_x, static_cast<int>(top), m_destWidth, static_cast<int>(bandHeight), 0, 0, m_width, rows,
                  m_buffer, m_header, DIB_RGB_COLORS, SRCCOPY);
  }

  HDC m_hdc;
  BITMAPINFO* m_header;
  BYTE* m_buffer;
  int m_x;
  long long m_y;
  int m_destWidth;
  long long m_destHeight;
  long long m_rows;
  int m_width;
  long long m_done = 0;
};

// Bottom-up: the last rows in memory are the top of the picture.
void DrawBottomUp(HostImage* rendition, BandPainter& painter, BYTE* buffer, int height) {
  int remaining = height;
  while (remaining >= kHostImageBandRows) {
    remaining -= kHostImageBandRows;
    rendition->ReadRows(buffer, remaining, kHostImageBandRows);
    painter.Band(static_cast<long long>(height) - remaining, kHostImageBandRows);
  }
  if (remaining > 0) {
    rendition->ReadRows(buffer, 0, remaining);
    painter.LastBand(remaining);
  }
}

// Top-down: the first rows in memory are the top.
void DrawTopDown(HostImage* rendition, BandPainter& painter, BYTE* buffer, int rows) {
  int done = 0;
  while (rows - done >= kHostImageBandRows) {
    rendition->ReadRows(buffer, done, kHostImageBandRows);
    done += kHostImageBandRows;
    painter.Band(done, -kHostImageBandRows);
  }
  const int rest = rows - done;
  if (rest > 0) {
    rendition->ReadRows(buffer, done, rest);
    painter.LastBand(-rest);
  }
}

}  // namespace

size_t HostImageBandBytes(const BITMAPINFOHEADER& header) {
  if (header.biWidth <= 0 || header.biBitCount == 0) return 0;
  const unsigned long long rowBytes =
      (static_cast<unsigned long long>(header.biBitCount) * header.biWidth + 31) / 32 * 4;
  const unsigned long long bytes = rowBytes * kHostImageBandRows;
  return bytes > kMostBandBytes ? 0 : static_cast<size_t>(bytes);
}

void DrawHostImageBands(HDC hdc, HostImage* rendition, BITMAPINFO* header, int x, int y, int destWidth,
                        int destHeight) {
  const LONG height = header->bmiHeader.biHeight;
  // -2^31 rows has no positive count; 0 rows is nothing to draw.
  if (height == 0 || height == -0x7FFFFFFF - 1) return;
  const size_t bytes = HostImageBandBytes(header->bmiHeader);
  if (bytes == 0) return;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[bytes]());
  if (!buffer) return;
  const int rows = height < 0 ? -height : height;
  BandPainter painter(hdc, header, buffer.get(), x, y, destWidth, destHeight, rows);
  if (height > 0)
    DrawBottomUp(rendition, painter, buffer.get(), rows);
  else
    DrawTopDown(rendition, painter, buffer.get(), rows);
  header->bmiHeader.biHeight = height;
}
