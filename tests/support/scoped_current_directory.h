// The process's current directory set to a folder for a while (dump files
// and their metafiles are written there), and put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "windows.h"

class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::string& folder) {
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, m_previous);
    EXPECT_TRUE(length > 0 && length < MAX_PATH) << "current directory not readable";
    m_entered = SetCurrentDirectoryW(Wide(folder).c_str()) != FALSE;
    EXPECT_TRUE(m_entered) << "cannot enter " << folder;
  }
  ~ScopedCurrentDirectory() {
    if (m_entered) SetCurrentDirectoryW(m_previous);
  }
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  bool entered() const { return m_entered; }

 private:
  WCHAR m_previous[MAX_PATH] = {};
  bool m_entered = false;
};
