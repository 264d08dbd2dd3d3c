// Metafile handles: SetEnhMetaFileBits, GetEnhMetaFileBits,
// GetEnhMetaFileHeader, CopyEnhMetaFileW, GetEnhMetaFileW and
// DeleteEnhMetaFile, and the check every metafile's bytes pass.
#include "gdi/enh_metafile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

#include "gdi/entry_point.h"
#include "kernel/path.h"

namespace gdi {
namespace {

// Header sizes: up to szlMillimeters, with the pixel format fields, with
// szlMicrometers.
constexpr size_t kHeaderBase = 88;
constexpr size_t kHeaderWithPixelFormat = 100;
constexpr size_t kHeaderWithMicrometers = 108;
// EMR_EOF: type, size, nPalEntries, offPalEntries, then its last field, the
// size again.
constexpr size_t kEofMinimum = 20;
constexpr size_t kEofPaletteStart = 16;

uint32_t DwordAt(const uint8_t* data, size_t offset) {
  uint32_t value;
  memcpy(&value, data + offset, sizeof value);
  return value;
}

// Whether `count` items of `itemSize` bytes at `offset` lie within
// [start, end). 64-bit arithmetic: counts and offsets are 32-bit fields.
bool Inside(uint64_t offset, uint64_t count, uint64_t itemSize, uint64_t start, uint64_t end) {
  return offset >= start && offset <= end && count * itemSize <= end - offset;
}

bool HeaderIsSound(const uint8_t* data, size_t size) {
  if (size < 8) return false;
  const uint32_t headerSize = DwordAt(data, offsetof(ENHMETAHEADER, nSize));
  if (DwordAt(data, offsetof(ENHMETAHEADER, iType)) != EMR_HEADER || headerSize < kHeaderBase || headerSize % 4 != 0 ||
      headerSize > size)
    return false;
  if (DwordAt(data, offsetof(ENHMETAHEADER, dSignature)) != ENHMETA_SIGNATURE ||
      DwordAt(data, offsetof(ENHMETAHEADER, nBytes)) != size)
    return false;
  const size_t fixedPart = headerSize >= kHeaderWithMicrometers   ? kHeaderWithMicrometers
                           : headerSize >= kHeaderWithPixelFormat ? kHeaderWithPixelFormat
                                                                  : kHeaderBase;
  const uint32_t characters = DwordAt(data, offsetof(ENHMETAHEADER, nDescription));
  if (characters != 0 &&
      !Inside(DwordAt(data, offsetof(ENHMETAHEADER, offDescription)), characters, 2, fixedPart, headerSize))
    return false;
  if (headerSize >= kHeaderWithPixelFormat) {
    const uint32_t pixelFormatBytes = DwordAt(data, offsetof(ENHMETAHEADER, cbPixelFormat));
    if (pixelFormatBytes != 0 &&
        !Inside(DwordAt(data, offsetof(ENHMETAHEADER, offPixelFormat)), pixelFormatBytes, 1, fixedPart, headerSize))
      return false;
  }
  return true;
}

bool EofIsSound(const uint8_t* record, uint32_t recordSize) {
  if (recordSize < kEofMinimum) return false;
  const uint32_t paletteEntries = DwordAt(record, 8);
  if (paletteEntries != 0 && !Inside(DwordAt(record, 12), paletteEntries, 4, kEofPaletteStart, recordSize - 4))
    return false;
  return DwordAt(record, recordSize - 4) == recordSize;
}

}  // namespace

DWORD WriteMetafileFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = folder + ".emf-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) return kernel::ErrorFromErrno(errno, path);
  }
  int failure = 0;
  for (size_t done = 0; done < bytes.size() && !failure;) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      failure = errno;
    else if (n == 0)
      failure = ENOSPC;
  }
  if (close(fd) != 0 && !failure) failure = errno;
  if (!failure && rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (!failure) return ERROR_SUCCESS;
  unlink(temporary.c_str());
  return kernel::ErrorFromErrno(failure, path);
}

namespace {

// Reads the whole file into `bytes`. Returns ERROR_SUCCESS or the Windows
// error code; a file that cannot hold a metafile (too short, or its header
// names another size) gives ERROR_INVALID_DATA before the rest is read.
DWORD ReadWholeFile(LPCWSTR name, std::vector<uint8_t>& bytes) {
  HANDLE file =
      CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  auto read = [file](uint8_t* into, DWORD count) {
    DWORD done = 0;
    return ReadFile(file, into, count, &done, nullptr) && done == count;
  };
  DWORD error = ERROR_SUCCESS;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  uint8_t head[offsetof(ENHMETAHEADER, nRecords)];
  if (high != 0 || size == INVALID_FILE_SIZE || size < sizeof head || !read(head, sizeof head) ||
      DwordAt(head, offsetof(ENHMETAHEADER, nBytes)) != size) {
    error = ERROR_INVALID_DATA;
  } else {
    try {
      bytes.assign(head, head + sizeof head);
      bytes.resize(size);
      if (!read(bytes.data() + sizeof head, size - static_cast<DWORD>(sizeof head))) error = ERROR_INVALID_DATA;
    } catch (const std::bad_alloc&) {
      error = ERROR_NOT_ENOUGH_MEMORY;
    }
  }
  CloseHandle(file);
  return error;
}

HENHMETAFILE Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

bool IsEnhMetafile(const uint8_t* data, size_t size) {
  if (!data || !HeaderIsSound(data, size)) return false;
  size_t at = DwordAt(data, offsetof(ENHMETAHEADER, nSize));
  while (at < size) {
    if (size - at < sizeof(EMR)) return false;
    const uint32_t type = DwordAt(data, at);
    const uint32_t recordSize = DwordAt(data, at + 4);
    if (type < EMR_MIN || type > EMR_MAX || type == EMR_HEADER) return false;
    if (recordSize < sizeof(EMR) || recordSize % 4 != 0 || recordSize > size - at) return false;
    if (type == EMR_EOF) return at + recordSize == size && EofIsSound(data + at, recordSize);
    at += recordSize;
  }
  return false;  // no EMR_EOF
}

HENHMETAFILE NewEnhMetafile(std::vector<uint8_t> bytes) {
  if (!IsEnhMetafile(bytes.data(), bytes.size())) return Fail(ERROR_INVALID_DATA);
  return StoreNew<HENHMETAFILE>(std::unique_ptr<EnhMetafile>(new (std::nothrow) EnhMetafile(std::move(bytes))));
}

}  // namespace gdi

using namespace gdi;

namespace {

EnhMetafile* LookupMetafile(HENHMETAFILE metafile) { return Lookup<EnhMetafile>(metafile, ObjectKind::EnhMetafile); }

}  // namespace

extern "C" {

UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE data) {
  const EnhMetafile* m = LookupMetafile(metafile);
  if (!m) return InvalidHandle(0u);
  const std::vector<uint8_t>& bytes = m->Bytes();
  if (!data) return static_cast<UINT>(bytes.size());
  if (size < bytes.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(data, bytes.data(), bytes.size());
  return static_cast<UINT>(bytes.size());
}

HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!data) return InvalidParameter<HENHMETAFILE>(nullptr);
  if (!IsEnhMetafile(data, size)) return Fail(ERROR_INVALID_DATA);
  return Guarded<HENHMETAFILE>(nullptr, [&] { return NewEnhMetafile(std::vector<uint8_t>(data, data + size)); });
}

HENHMETAFILE WINAPI CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR file) {
  const EnhMetafile* m = LookupMetafile(metafile);
  if (!m) return InvalidHandle<HENHMETAFILE>(nullptr);
  return Guarded<HENHMETAFILE>(nullptr, [&]() -> HENHMETAFILE {
    std::vector<uint8_t> copy = m->Bytes();
    if (file) {
      std::string path;
      DWORD error = kernel::ToLinuxPath(file, path);
      if (error == ERROR_SUCCESS) error = WriteMetafileFile(path, copy);
      if (error != ERROR_SUCCESS) return Fail(error);
    }
    return NewEnhMetafile(std::move(copy));
  });
}

HENHMETAFILE WINAPI GetEnhMetaFileW(LPCWSTR file) {
  if (!file) return InvalidParameter<HENHMETAFILE>(nullptr);
  return Guarded<HENHMETAFILE>(nullptr, [&]() -> HENHMETAFILE {
    std::vector<uint8_t> bytes;
    if (DWORD error = ReadWholeFile(file, bytes); error != ERROR_SUCCESS) return Fail(error);
    return NewEnhMetafile(std::move(bytes));
  });
}

BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE metafile) {
  if (!LookupMetafile(metafile)) return InvalidHandle(FALSE);
  return RemoveObject(metafile) ? TRUE : FALSE;
}

UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, LPENHMETAHEADER header) {
  const EnhMetafile* m = LookupMetafile(metafile);
  if (!m) return InvalidHandle(0u);
  const std::vector<uint8_t>& bytes = m->Bytes();
  const UINT headerSize = DwordAt(bytes.data(), offsetof(ENHMETAHEADER, nSize));
  if (!header) return headerSize;
  const UINT copied = std::min(size, headerSize);
  memcpy(header, bytes.data(), copied);
  return copied;
}

}  // extern "C"
