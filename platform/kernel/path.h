// Windows path names to Linux ones.
//
// Both '\' and '/' separate folders; '\' becomes '/'. The name is converted
// from UTF-16 to UTF-8 (unpaired surrogates become U+FFFD). A relative name
// is relative to the current directory. A drive prefix ("C:", "C:\...") has
// no meaning here and is refused with ERROR_PATH_NOT_FOUND, as Windows
// answers for a drive that does not exist, rather than guessing a folder.
#pragma once

#include <string>

#include "windows.h"

namespace kernel {

// The Linux form of `name`. Returns ERROR_SUCCESS, or the error code a
// Windows call would set: ERROR_INVALID_PARAMETER for a null name,
// ERROR_PATH_NOT_FOUND for an empty name or a drive prefix.
DWORD ToLinuxPath(LPCWSTR name, std::string& linuxPath);

// The Windows error code for an errno value left by a failed file call.
// `path` (may be empty) tells ERROR_FILE_NOT_FOUND from ERROR_PATH_NOT_FOUND
// for ENOENT: the latter when the folder that should hold the file is
// missing.
DWORD ErrorFromErrno(int error, const std::string& path);

}  // namespace kernel
