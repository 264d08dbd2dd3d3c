// A test module's application object: records when it is built, started,
// ended and destroyed.
#include "afxwin.h"
#include "platform/mfc/startup_events.h"

namespace {

class OrderApp : public CWinApp {
 public:
  OrderApp() : CWinApp(u"OrderApp") { RecordStartupEvent("app constructed"); }
  ~OrderApp() override { RecordStartupEvent("app destroyed"); }

  BOOL InitInstance() override {
    RecordStartupEvent(AfxGetApp() == this ? "InitInstance, AfxGetApp is the app" : "InitInstance, AfxGetApp wrong");
    return CWinApp::InitInstance();
  }
  int ExitInstance() override {
    RecordStartupEvent("ExitInstance");
    return CWinApp::ExitInstance();
  }
};

OrderApp theApp;

}  // namespace
