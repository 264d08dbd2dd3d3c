// Files and folders by name: DeleteFileW, CreateDirectoryW,
// RemoveDirectoryW and GetFileAttributesW.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_sharing.h"
#include "kernel/path.h"
#include "windows.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// A file without the owner's write permission is what Windows calls
// read-only.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

}  // namespace

extern "C" BOOL WINAPI DeleteFileW(LPCWSTR fileName) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(fileName, path);
  if (error != ERROR_SUCCESS) return Fail(error);
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Fail(kernel::ErrorFromErrno(errno, path));
  if (S_ISDIR(st.st_mode) || IsReadOnly(st)) return Fail(ERROR_ACCESS_DENIED);
  if (!kernel::FileDeletionShared(kernel::FileIdentity{st.st_dev, st.st_ino})) return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(path.c_str()) != 0) return Fail(kernel::ErrorFromErrno(errno, path));
  return TRUE;
}

extern "C" BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES /*security*/) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(pathName, path);
  if (error != ERROR_SUCCESS) return Fail(error);
  if (mkdir(path.c_str(), 0777) != 0) {
    if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
    if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
    return Fail(kernel::ErrorFromErrno(errno, path));
  }
  return TRUE;
}

extern "C" BOOL WINAPI RemoveDirectoryW(LPCWSTR pathName) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(pathName, path);
  if (error != ERROR_SUCCESS) return Fail(error);
  if (rmdir(path.c_str()) != 0) {
    if (errno == ENOTDIR) return Fail(ERROR_DIRECTORY);
    if (errno == EEXIST) return Fail(ERROR_DIR_NOT_EMPTY);
    return Fail(kernel::ErrorFromErrno(errno, path));
  }
  return TRUE;
}

// Folders are FILE_ATTRIBUTE_DIRECTORY, files FILE_ATTRIBUTE_ARCHIVE (as
// Windows marks a file once written), either with FILE_ATTRIBUTE_READONLY
// when the owner may not write it.
extern "C" DWORD WINAPI GetFileAttributesW(LPCWSTR fileName) {
  std::string path;
  DWORD error = kernel::ToLinuxPath(fileName, path);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    SetLastError(kernel::ErrorFromErrno(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}
