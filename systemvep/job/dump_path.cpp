#include "job/dump_path.h"

CString FormatDumpPath(LPCWSTR folder, const SYSTEMTIME& time) {
  CString path;
  path.Format(TEXT("%s\\%d%d%d_%d%d%d_%d.pv"), folder, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
              time.wSecond, time.wMilliseconds);
  return path;
}

CString CurrentDumpPath() {
  // The folder is asked for its length first, so a deep one is not cut.
  // Should it not be had, the name is taken relative to the current
  // directory ("."), never to the root.
  CString folder;
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed > 0) {
    const DWORD copied = GetCurrentDirectoryW(needed, folder.GetBuffer(static_cast<int>(needed)));
    folder.ReleaseBuffer(copied < needed ? static_cast<int>(copied) : 0);
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  return FormatDumpPath(folder.IsEmpty() ? TEXT(".") : static_cast<LPCWSTR>(folder), now);
}
