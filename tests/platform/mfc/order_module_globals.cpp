// A test module's other global, defined in a later source file than the
// application object, as the module's arenas are.
#include "afxwin.h"
#include "platform/mfc/startup_events.h"

namespace {

struct LaterGlobal {
  LaterGlobal() {
    CWinApp* app = AfxGetApp();
    bool named = app && app->m_pszAppName && lstrcmpW(app->m_pszAppName, u"OrderApp") == 0;
    RecordStartupEvent(named ? "global constructed, app visible" : "global constructed, no app");
  }
  ~LaterGlobal() { RecordStartupEvent("global destroyed"); }
};

LaterGlobal theGlobal;

}  // namespace
