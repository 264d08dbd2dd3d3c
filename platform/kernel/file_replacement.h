// Writing a whole file so that readers see either its old contents or the
// new ones, never part of them: the bytes go to a temporary file in the
// same folder (created exclusively, under a unique name), are flushed to
// disk, and the temporary file is then renamed over the target. On any
// failure the temporary file is removed and the target stays as it was.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "windows.h"

namespace kernel {

// Replaces (or creates) the file at the Linux path `path` with `size`
// bytes from `bytes`. The new file gets the permissions a newly created
// file gets (0666 less the umask). Returns ERROR_SUCCESS, or the Windows
// error code of the step that failed, as ErrorFromErrno (kernel/path.h)
// gives it: ERROR_PATH_NOT_FOUND for a missing folder, ERROR_ACCESS_DENIED
// for a folder that cannot be written or a target that is a folder,
// ERROR_DISK_FULL when the disk or the process's file size limit runs out.
DWORD ReplaceFile(const std::string& path, const uint8_t* bytes, size_t size);

}  // namespace kernel
