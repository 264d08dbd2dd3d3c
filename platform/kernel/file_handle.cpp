// Open files: CreateFileW, ReadFile, WriteFile, SetFilePointer, GetFileSize
// and CloseHandle. A file handle is a kernel handle value mapped to the
// Linux file descriptor and the access it was opened with. Share modes are
// enforced among this process's handles (kernel/file_sharing.h).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>

#include "kernel/file_sharing.h"
#include "kernel/kernel_handle.h"
#include "kernel/path.h"
#include "windows.h"

namespace {

struct OpenFile {
  int fd;
  bool canRead;
  bool canWrite;
  kernel::FileIdentity identity;
  DWORD access;  // GENERIC_READ and GENERIC_WRITE only
  DWORD share;
};

struct FileTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, OpenFile> files;
};

FileTable& table() {
  static FileTable* t = new FileTable;
  return *t;
}

bool Lookup(HANDLE handle, OpenFile& file) {
  FileTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.files.find(reinterpret_cast<uintptr_t>(handle));
  if (it == t.files.end()) return false;
  file = it->second;
  return true;
}

HANDLE Fail(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

extern "C" HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                                     LPSECURITY_ATTRIBUTES /*security*/, DWORD creationDisposition,
                                     DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(fileName, path);
  if (error != ERROR_SUCCESS) return Fail(error);

  const bool canRead = (desiredAccess & GENERIC_READ) != 0;
  const bool canWrite = (desiredAccess & GENERIC_WRITE) != 0;
  int flags = O_CLOEXEC | (canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY);
  const mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

  // Truncation waits until the share modes have allowed the open.
  int fd = -1;
  bool existed = false;
  bool truncate = false;
  switch (creationDisposition) {
    case CREATE_NEW:
      fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
      break;
    case OPEN_EXISTING:
      fd = open(path.c_str(), flags);
      break;
    case TRUNCATE_EXISTING:
      if (!canWrite) return Fail(ERROR_INVALID_PARAMETER);
      fd = open(path.c_str(), flags);
      truncate = true;
      break;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: {
      // Windows reports whether the file was there before; try the open
      // without creating first, then create exclusively, and go round again
      // if another process got in between.
      for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        fd = open(path.c_str(), flags);
        if (fd >= 0) {
          existed = true;
          truncate = creationDisposition == CREATE_ALWAYS;
          break;
        }
        if (errno != ENOENT) break;
        fd = open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
        if (fd < 0 && errno != EEXIST) break;
      }
      break;
    }
    default:
      return Fail(ERROR_INVALID_PARAMETER);
  }
  if (fd < 0) return Fail(kernel::ErrorFromErrno(errno, path));

  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return Fail(ERROR_ACCESS_DENIED);  // a folder is not opened as a file
  }
  const kernel::FileIdentity identity{st.st_dev, st.st_ino};
  const DWORD access = desiredAccess & (GENERIC_READ | GENERIC_WRITE);
  if (!kernel::AcquireFileShare(identity, access, shareMode)) {
    close(fd);
    return Fail(ERROR_SHARING_VIOLATION);
  }
  if (truncate && ftruncate(fd, 0) != 0) {
    DWORD error = kernel::ErrorFromErrno(errno, path);
    kernel::ReleaseFileShare(identity, access, shareMode);
    close(fd);
    return Fail(error);
  }

  HANDLE handle = kernel::NewKernelHandle();
  if (!handle) {
    kernel::ReleaseFileShare(identity, access, shareMode);
    close(fd);
    return Fail(ERROR_TOO_MANY_OPEN_FILES);
  }
  {
    FileTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.files.emplace(reinterpret_cast<uintptr_t>(handle), OpenFile{fd, canRead, canWrite, identity, access, shareMode});
  }
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

extern "C" BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                                LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  OpenFile f;
  if (!Lookup(file, f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (overlapped || (!buffer && bytesToRead > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);  // no overlapped files here
    return FALSE;
  }
  if (!f.canRead) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD total = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (total < bytesToRead) {
    ssize_t n = read(f.fd, out + total, bytesToRead - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (bytesRead) *bytesRead = total;
      SetLastError(kernel::ErrorFromErrno(errno, std::string()));
      return FALSE;
    }
    if (n == 0) break;  // end of file: success with fewer bytes
    total += static_cast<DWORD>(n);
  }
  if (bytesRead) *bytesRead = total;
  return TRUE;
}

extern "C" BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                                 LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  OpenFile f;
  if (!Lookup(file, f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (overlapped || (!buffer && bytesToWrite > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!f.canWrite) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DWORD total = 0;
  const auto* in = static_cast<const unsigned char*>(buffer);
  while (total < bytesToWrite) {
    ssize_t n = write(f.fd, in + total, bytesToWrite - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (bytesWritten) *bytesWritten = total;
      SetLastError(kernel::ErrorFromErrno(errno, std::string()));
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  if (bytesWritten) *bytesWritten = total;
  return TRUE;
}

extern "C" DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD moveMethod) {
  OpenFile f;
  if (!Lookup(file, f)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  int whence = moveMethod == FILE_BEGIN     ? SEEK_SET
               : moveMethod == FILE_CURRENT ? SEEK_CUR
               : moveMethod == FILE_END     ? SEEK_END
                                            : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the distance is a signed 32-bit value and the new
  // position must fit in 32 bits; with one they form a signed 64-bit value.
  int64_t move = distanceHigh
                     ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                            static_cast<uint32_t>(distance))
                     : static_cast<int64_t>(distance);
  off64_t base = 0;
  if (whence != SEEK_SET) {
    base = lseek64(f.fd, 0, whence);
    if (base < 0) {
      SetLastError(kernel::ErrorFromErrno(errno, std::string()));
      return INVALID_SET_FILE_POINTER;
    }
  }
  if ((move < 0 && base + move < 0) || (move > 0 && base > INT64_MAX - move)) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  const int64_t target = base + move;
  if (!distanceHigh && target > 0xFFFFFFFELL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek64(f.fd, target, SEEK_SET) < 0) {
    SetLastError(kernel::ErrorFromErrno(errno, std::string()));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
  SetLastError(ERROR_SUCCESS);  // tells a low part of 0xFFFFFFFF from a failure
  return static_cast<DWORD>(target & 0xFFFFFFFF);
}

extern "C" DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh) {
  OpenFile f;
  struct stat64 st;
  if (!Lookup(file, f) || fstat64(f.fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  uint64_t size = static_cast<uint64_t>(st.st_size);
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFF);
}

extern "C" BOOL WINAPI CloseHandle(HANDLE object) {
  OpenFile f;
  {
    FileTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.files.find(reinterpret_cast<uintptr_t>(object));
    if (it == t.files.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    f = it->second;
    t.files.erase(it);
  }
  kernel::ReleaseFileShare(f.identity, f.access, f.share);
  const int fd = f.fd;
  // The descriptor is gone whatever close reports; a delayed write error
  // is the one failure left to tell.
  if (close(fd) != 0 && errno != EINTR) {
    SetLastError(kernel::ErrorFromErrno(errno, std::string()));
    return FALSE;
  }
  return TRUE;
}
