// The files through which the alpha path of DIB drawing passes an image:
// a folder "WREN-TRANS" in the temporary folder, and in it files made
// under names of their own for as long as the drawing needs them.
//
// Plots may run at the same moment in several processes of the user, and
// in several threads of one: each file is created exclusively (CreateFileW
// with CREATE_NEW) under a name made of a stem, the process id, the tick
// count and a counter of the process, the counter moving on and the file
// tried again while the name is taken (ERROR_FILE_EXISTS). No two drawings
// ever share a file, and a file left by an earlier run is never overwritten.
#pragma once

#include <string>

#include "windows.h"

// The transfer folder within `tempPath`: "WREN-TRANS\" appended after a
// separator. A path ending in '\' or '/' gets "WREN-TRANS\", any other
// (including an empty one) "\WREN-TRANS\", so "C:\Temp\" and "C:\Temp" both
// give "C:\Temp\WREN-TRANS\".
std::u16string TransferFolderIn(const std::u16string& tempPath);

// The transfer folder of this process's temporary path (GetTempPathW; an
// empty path when it fails), created with CreateDirectoryW when it is not
// there yet. The folder stays after the drawing.
std::u16string MakeTransferFolder();

// One file of the transfer folder, removed (DeleteFileW) when the object is
// destroyed, whatever became of the drawing.
class TransferFile {
 public:
  TransferFile() = default;
  ~TransferFile();
  TransferFile(const TransferFile&) = delete;
  TransferFile& operator=(const TransferFile&) = delete;

  // Creates an empty file folder + stem + "<pid>-<ticks>-<counter>" +
  // extension (the extension with its dot). False when no such file can be
  // made: the folder is missing or not writable, or every name tried was
  // taken; the object then holds no file.
  bool Create(const std::u16string& folder, const std::u16string& stem, const std::u16string& extension);

  // The file's full name; empty until Create succeeds.
  const std::u16string& path() const { return m_path; }

 private:
  std::u16string m_path;
};
