#include "play/transfer_file.h"

#include <atomic>

namespace {

// Names tried for one file before giving up: far more than processes and
// threads can take between two tries.
constexpr int kNameTries = 64;

std::atomic<unsigned> g_fileCounter{0};

std::u16string Decimal(unsigned value) {
  WCHAR digits[16];
  swprintf_s(digits, 16, TEXT("%u"), value);
  return digits;
}

}  // namespace

std::u16string TransferFolderIn(const std::u16string& tempPath) {
  const bool separated = !tempPath.empty() && (tempPath.back() == u'\\' || tempPath.back() == u'/');
  return tempPath + (separated ? TEXT("WREN-TRANS\\") : TEXT("\\WREN-TRANS\\"));
}

std::u16string MakeTransferFolder() {
  WCHAR buffer[MAX_PATH] = {};
  const DWORD length = GetTempPathW(MAX_PATH, buffer);
  // A length of MAX_PATH or more is the size a longer path needs: the
  // buffer was left alone, and holds nothing.
  const std::u16string folder = TransferFolderIn(length > 0 && length < MAX_PATH ? buffer : TEXT(""));
  CreateDirectoryW(folder.c_str(), nullptr);  // an existing folder serves as it is
  return folder;
}

TransferFile::~TransferFile() {
  if (!m_path.empty()) DeleteFileW(m_path.c_str());
}

bool TransferFile::Create(const std::u16string& folder, const std::u16string& stem, const std::u16string& extension) {
  if (!m_path.empty()) return false;
  const std::u16string process = Decimal(GetCurrentProcessId());
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const std::u16string name = folder + stem + process + u"-" + Decimal(GetTickCount()) + u"-" +
                                Decimal(g_fileCounter.fetch_add(1)) + extension;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      m_path = name;
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}
