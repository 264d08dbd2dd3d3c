#include "kernel/path.h"

#include <errno.h>
#include <sys/stat.h>

#include "kernel/utf16.h"

namespace kernel {

DWORD ToLinuxPath(LPCWSTR name, std::string& linuxPath) {
  linuxPath.clear();
  if (!name) return ERROR_INVALID_PARAMETER;
  if (!name[0]) return ERROR_PATH_NOT_FOUND;
  bool driveLetter = (name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z');
  if (driveLetter && name[1] == u':') return ERROR_PATH_NOT_FOUND;
  linuxPath = Utf16ToUtf8(name);
  for (char& c : linuxPath)
    if (c == '\\') c = '/';
  return ERROR_SUCCESS;
}

DWORD ErrorFromErrno(int error, const std::string& path) {
  switch (error) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT: {
      size_t slash = path.find_last_of('/');
      if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
      struct stat st;
      std::string folder = path.substr(0, slash);
      if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ERROR_FILE_NOT_FOUND;
      return ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ELOOP:
      return ERROR_CANT_RESOLVE_FILENAME;
    default:
      return ERROR_GEN_FAILURE;
  }
}

}  // namespace kernel
