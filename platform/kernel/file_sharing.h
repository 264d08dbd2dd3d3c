// Share modes of open files, enforced among the handles of this process as
// Windows enforces them: an open fails with ERROR_SHARING_VIOLATION when it
// asks for access that an open handle does not share, or when it does not
// share access that an open handle has; a file is deleted only when every
// open handle shares deletion. Linux itself enforces nothing, so opens by
// other processes are not seen.
#pragma once

#include <sys/types.h>

#include "windows.h"

namespace kernel {

struct FileIdentity {
  dev_t device;
  ino_t inode;
};

// Records one open of the file with `access` (GENERIC_READ, GENERIC_WRITE)
// and `share` (FILE_SHARE_*). Returns false, recording nothing, when the
// open conflicts with one already recorded.
bool AcquireFileShare(const FileIdentity& file, DWORD access, DWORD share);

// Forgets one open recorded by AcquireFileShare with the same values.
void ReleaseFileShare(const FileIdentity& file, DWORD access, DWORD share);

// Whether every recorded open of the file shares deletion.
bool FileDeletionShared(const FileIdentity& file);

}  // namespace kernel
