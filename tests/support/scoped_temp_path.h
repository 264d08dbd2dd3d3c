// The process's temporary path (TMPDIR, which GetTempPathW and the C++
// library report) set to a folder for a while, and put back afterwards.
#pragma once

#include <stdlib.h>

#include <string>

class ScopedTempPath {
 public:
  explicit ScopedTempPath(const std::string& folder) {
    const char* old = getenv("TMPDIR");
    m_had = old != nullptr;
    if (old) m_old = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~ScopedTempPath() {
    if (m_had)
      setenv("TMPDIR", m_old.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  ScopedTempPath(const ScopedTempPath&) = delete;
  ScopedTempPath& operator=(const ScopedTempPath&) = delete;

 private:
  bool m_had = false;
  std::string m_old;
};
