// GetPrivateProfileStringW and GetPrivateProfileIntW: the file is read whole
// on every call, as nothing tells us when it changes.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "kernel/path.h"
#include "kernel/profile_file.h"
#include "windows.h"

namespace {

// Profile files are a few lines long; one this big is not a profile file
// and is treated as unreadable rather than read in part.
constexpr size_t kMaxProfileBytes = 64u << 20;

// The whole file, or false when it cannot be read (error set).
bool ReadWholeFile(LPCWSTR fileName, std::vector<unsigned char>& bytes) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(fileName, path);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return false;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(kernel::ErrorFromErrno(errno, path));
    return false;
  }
  bool ok = true;
  unsigned char chunk[16384];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(kernel::ErrorFromErrno(errno, path));  // a folder gives EISDIR here
      ok = false;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMaxProfileBytes) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      ok = false;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  return ok;
}

}  // namespace

extern "C" DWORD WINAPI GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue,
                                                 LPWSTR returned, DWORD size, LPCWSTR fileName) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(fileName, bytes))
    return kernel::QueryProfile(nullptr, appName, keyName, defaultValue, returned, size);
  kernel::Profile profile = kernel::ParseProfile(bytes.data(), bytes.size());
  return kernel::QueryProfile(&profile, appName, keyName, defaultValue, returned, size);
}

extern "C" UINT WINAPI GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName) {
  if (!appName || !keyName) return static_cast<UINT>(defaultValue);
  // A value longer than this is no integer that fits anyway; its leading
  // digits still decide the result.
  WCHAR value[64];
  DWORD n = GetPrivateProfileStringW(appName, keyName, u"", value, 64, fileName);
  if (n == 0) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(_wtoi(value));
}
