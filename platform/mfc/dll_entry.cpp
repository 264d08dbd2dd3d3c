// The entry object of a module (static library afx_dll_entry): constructed
// after the module's own globals, destroyed before them. See afx/app.h.
#include "afxwin.h"

// Referenced by the library's link options so the linker takes this object
// into every module that links the library, behind the module's own objects.
extern "C" {
int afx_dll_entry_anchor = 0;
}

namespace {

class ModuleEntry {
 public:
  ModuleEntry() : m_app(AfxDllProcessAttach()) {}
  ~ModuleEntry() { AfxDllProcessDetach(m_app); }
  ModuleEntry(const ModuleEntry&) = delete;
  ModuleEntry& operator=(const ModuleEntry&) = delete;

 private:
  CWinApp* m_app;
};

ModuleEntry g_moduleEntry;

}  // namespace
