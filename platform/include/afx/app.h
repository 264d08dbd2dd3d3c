// CWinApp: the application object of a module, constructed when the module
// loads and ended when it unloads.
#pragma once

#include "win32/base_types.h"

#pragma GCC visibility push(default)

class CWinApp {
 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  virtual ~CWinApp();

  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  LPCWSTR m_pszAppName;
};

// The application object of the module being initialised, or null.
CWinApp* AfxGetApp();

#pragma GCC visibility pop
