// A fresh folder for one test, removed with everything in it afterwards,
// and the UTF-16 form of the paths in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "windows.h"

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vep_test_XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (made) m_path = made;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return m_path; }

  // The path of `name` inside the folder, with '/' separators.
  std::string File(const std::string& name) const { return m_path + "/" + name; }

  // Writes `bytes` to `name` inside the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string file = File(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // The number of entries in the folder, or in the folder `name` inside it
  // (0 when it is not there).
  size_t Entries(const std::string& name = "") const {
    std::error_code ignored;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(name.empty() ? m_path : File(name), ignored);
         it != std::filesystem::directory_iterator(); it.increment(ignored))
      ++count;
    return count;
  }

 private:
  std::string m_path;
};

// The UTF-16 form of a UTF-8 test path, converted by the platform
// (MultiByteToWideChar, CP_UTF8), so that invalid bytes become U+FFFD as the
// platform's own file functions read them. No byte gives more than one
// UTF-16 unit, so the text's size is room enough.
inline std::u16string Wide(const std::string& text) {
  std::u16string out(text.size(), u'\0');
  const int room = static_cast<int>(out.size());
  if (room > 0) out.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), room, out.data(), room));
  return out;
}
