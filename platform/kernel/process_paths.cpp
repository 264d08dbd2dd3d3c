// The process's folders: the temporary folder, the current directory and
// the running executable's path. Paths are answered in Linux form ('/').
#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "kernel/path.h"
#include "kernel/utf16.h"
#include "windows.h"

namespace {

// Windows' convention for the calls that report a path: when the text and
// its terminator fit, copy it and return its length without terminator;
// else leave the buffer alone and return the size needed with terminator.
DWORD ReportPath(const std::u16string& path, DWORD bufferLength, LPWSTR buffer) {
  if (!buffer || path.size() + 1 > bufferLength) return static_cast<DWORD>(path.size() + 1);
  path.copy(buffer, path.size());
  buffer[path.size()] = u'\0';
  return static_cast<DWORD>(path.size());
}

}  // namespace

// TMPDIR when set and not empty, else /tmp, always with a trailing '/'.
extern "C" DWORD WINAPI GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  const char* dir = getenv("TMPDIR");
  std::string path = dir && dir[0] ? dir : "/tmp";
  if (path.back() != '/') path.push_back('/');
  return ReportPath(kernel::Utf8ToUtf16(path.data(), path.size()), bufferLength, buffer);
}

extern "C" DWORD WINAPI GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer) {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    SetLastError(kernel::ErrorFromErrno(errno, std::string()));
    return 0;
  }
  std::u16string path = kernel::Utf8ToUtf16(cwd);
  free(cwd);
  return ReportPath(path, bufferLength, buffer);
}

extern "C" BOOL WINAPI SetCurrentDirectoryW(LPCWSTR pathName) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(pathName, path);
  if (error == ERROR_SUCCESS && chdir(path.c_str()) != 0)
    error = errno == ENOTDIR ? ERROR_DIRECTORY : kernel::ErrorFromErrno(errno, path);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

// Only the executable (module null) can be named: a module of this
// platform has no HMODULE of its own. A path longer than the buffer is cut
// to size - 1 units and terminated, and `size` is returned with
// ERROR_INSUFFICIENT_BUFFER, as Windows does.
extern "C" DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string target(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", target.data(), target.size());
    if (n < 0) {
      SetLastError(kernel::ErrorFromErrno(errno, std::string()));
      return 0;
    }
    if (static_cast<size_t>(n) < target.size()) {
      target.resize(static_cast<size_t>(n));
      break;
    }
    target.resize(target.size() * 2);
  }
  std::u16string path = kernel::Utf8ToUtf16(target.data(), target.size());
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() + 1 > size) {
    path.copy(fileName, size - 1);
    fileName[size - 1] = u'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  path.copy(fileName, path.size());
  fileName[path.size()] = u'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}
