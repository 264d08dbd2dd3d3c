// CWinApp: the application object of a module, constructed when the module
// loads and ended when it unloads.
//
// Module start-up. On Windows a module's DLL entry point runs its static
// constructors (the platform's module state first, then the module's own
// globals in order, the CWinApp-derived one among them), then calls the
// application object's InitInstance; at unload it calls ExitInstance, then
// runs the static destructors in reverse. Here a module is a shared object
// opened with dlopen, and the same order comes from the ELF loader:
// - libplatform.so is a dependency of the module, so its own globals are
//   constructed before any of the module's.
// - A module links the static library `afx_dll_entry`
//   (`target_link_libraries(<module> PRIVATE afx_dll_entry)`, one line). The
//   library holds one object, the module's entry object, and makes the
//   linker take it in behind the module's own object files (name it after
//   any other static library the module links whose objects have globals, so
//   those come before it too). The loader runs
//   a shared object's constructors (.init_array) in link order, so the entry
//   object is constructed after every global of the module; its constructor
//   calls AfxDllProcessAttach, which calls the application object's
//   InitInstance.
// - Each global's destructor is registered when its constructor finishes
//   and dlclose runs them in reverse, so the entry object, registered last,
//   is destroyed first: its destructor calls AfxDllProcessDetach, which calls
//   ExitInstance before any of the module's globals is destroyed; the
//   application object's destructor follows in its turn.
// A module without a CWinApp-derived global may link the library as well;
// start-up then does nothing. A dlopen cannot be refused from a
// constructor, so an InitInstance that returns FALSE does not stop the load;
// ExitInstance still runs at unload.
#pragma once

#include "win32/base_types.h"

#pragma GCC visibility push(default)

class CWinApp {
 public:
  // `appName` is copied; without one the application has no name (null).
  explicit CWinApp(LPCWSTR appName = nullptr);
  virtual ~CWinApp();

  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Called once the module is loaded; returns TRUE.
  virtual BOOL InitInstance();
  // Called when the module unloads; returns 0 (the exit code).
  virtual int ExitInstance();

  LPCWSTR m_pszAppName;
};

// The application object of the module most recently loaded that is still
// loaded, or null. It is available from the end of its constructor, so a
// module's later globals and InitInstance see it.
CWinApp* AfxGetApp();

// The start-up hooks called by the entry object of afx_dll_entry; modules
// do not call them. Attach takes the newest application object that has not
// been started, calls its InitInstance and returns it (null when there is
// none). Detach calls ExitInstance of what Attach returned (nothing for
// null).
CWinApp* AfxDllProcessAttach();
void AfxDllProcessDetach(CWinApp* app);

#pragma GCC visibility pop
