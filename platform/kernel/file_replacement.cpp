#include "kernel/file_replacement.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/path.h"

namespace kernel {
namespace {

DWORD ErrorOf(int error, const std::string& path) {
  // A write beyond the process's file size limit: to the writer, the same
  // as a full disk.
  if (error == EFBIG) return ERROR_DISK_FULL;
  return ErrorFromErrno(error, path);
}

// 0666 less the umask. The mask is read from the process's status rather
// than by setting it and back, which would change it for a moment under
// every other thread; 022 when the status cannot be read.
mode_t CreationMode() {
  mode_t mask = 022;
  if (FILE* status = fopen("/proc/self/status", "r")) {
    char line[256];
    unsigned value = 0;
    while (fgets(line, sizeof line, status)) {
      if (sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    fclose(status);
  }
  return 0666 & ~mask;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

DWORD ReplaceFile(const std::string& path, const uint8_t* bytes, size_t size) {
  if (path.empty() || path.back() == '/') return ERROR_PATH_NOT_FOUND;
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;

  // A hidden name beside the target; mkstemp makes it unique and creates it
  // exclusively, so no other file is ever written through it.
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temp = folder + "." + base + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return ErrorOf(errno, path);

  DWORD result = ERROR_SUCCESS;
  if (!WriteAll(fd, bytes, size) || fchmod(fd, CreationMode()) != 0 || fsync(fd) != 0) result = ErrorOf(errno, path);
  if (close(fd) != 0 && result == ERROR_SUCCESS) result = ErrorOf(errno, path);
  if (result == ERROR_SUCCESS && rename(temp.c_str(), path.c_str()) != 0) result = ErrorOf(errno, path);
  if (result != ERROR_SUCCESS) unlink(temp.c_str());
  return result;
}

}  // namespace kernel
