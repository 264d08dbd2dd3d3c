// The host's image files on arbitrary bytes: BMP, PNG and TIFF, opened
// whole and in bands. An image that opens is read through every row, in
// the driver's bands of 1024 rows and in one read, so a row its reader
// leaves short or reads past the file is caught.
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "file_host_image.h"

namespace {

// The bytes as a file of their own: an anonymous memory file, reached by
// its /proc path, so that runs in parallel share nothing.
std::string AsFile(const uint8_t* data, size_t size, int* fd) {
  *fd = memfd_create("host_image", 0);
  if (*fd < 0) return {};
  if (size && write(*fd, data, size) != static_cast<ssize_t>(size)) return {};
  return "/proc/self/fd/" + std::to_string(*fd);
}

void ReadEveryRow(FileHostImage* image) {
  BITMAPINFO* info = static_cast<BITMAPINFO*>(calloc(1, 1064));
  image->GetBitmapInfo(info);
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const int rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const size_t stride = ((static_cast<size_t>(header.biBitCount) * header.biWidth + 31) / 32) * 4;
  if (!image->IsBanded()) {
    const uint8_t* bits = static_cast<const uint8_t*>(image->GetBits());
    if (!bits) abort();
    volatile uint8_t sink = 0;
    for (size_t i = 0; i < stride * rows; ++i) sink = sink ^ bits[i];
  }
  const int band = rows < 1024 ? rows : 1024;
  std::vector<uint8_t> buffer(stride * band);
  for (int first = 0; first < rows; first += band) {
    const int count = rows - first < band ? rows - first : band;
    image->ReadRows(buffer.data(), first, count);
  }
  image->ReadRows(buffer.data(), rows, 1);  // past the end: fills nothing
  free(info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fd = -1;
  const std::string path = AsFile(data, size, &fd);
  if (!path.empty()) {
    for (const uint64_t threshold : {uint64_t{64} << 20, uint64_t{1}}) {
      FileHostImageOptions options;
      options.bandingThreshold = threshold;
      std::string error;
      FileHostImage* image = OpenFileHostImage(path, options, &error);
      if (!image) {
        if (error.empty()) abort();
        continue;
      }
      HostImage* rendition = image->CreateRendition(50.0, 50.0, 0.0, 0, 0);
      ReadEveryRow(image);
      if (rendition) rendition->Release();
      image->Release();
    }
  }
  if (fd >= 0) close(fd);
  return 0;
}
