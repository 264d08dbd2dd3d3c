// A fresh folder for one test, removed with everything in it afterwards,
// and the UTF-16 form of the paths in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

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

 private:
  std::string m_path;
};

// The UTF-16 form of an ASCII or UTF-8 test path (one-, two- and
// three-byte sequences; a cut sequence ends the text).
inline std::u16string Wide(const std::string& text) {
  std::u16string out;
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    auto next = [&](size_t k) { return static_cast<unsigned char>(text[i + k]) & 0x3F; };
    if (c < 0x80) {
      out.push_back(c);
      i += 1;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < n) {
      out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | next(1)));
      i += 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < n) {
      out.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | (next(1) << 6) | next(2)));
      i += 3;
    } else {
      break;
    }
  }
  return out;
}
