// CWinApp and the records of which application objects exist and which
// have been started.
#include <mutex>
#include <string>
#include <vector>

#include "afxwin.h"

namespace {

struct AppRecord {
  CWinApp* app;
  bool started;
};

struct AppRegistry {
  std::mutex mutex;
  std::vector<AppRecord> apps;  // in order of construction
};

AppRegistry& registry() {
  static AppRegistry* r = new AppRegistry;  // outlives the modules' static destructors
  return *r;
}

LPCWSTR CopyName(LPCWSTR name) {
  if (!name) return nullptr;
  std::u16string copy(name);
  auto* out = new WCHAR[copy.size() + 1];
  copy.copy(out, copy.size());
  out[copy.size()] = u'\0';
  return out;
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(CopyName(appName)) {
  AppRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.apps.push_back({this, false});
}

CWinApp::~CWinApp() {
  {
    AppRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.apps.begin(); it != r.apps.end(); ++it) {
      if (it->app == this) {
        r.apps.erase(it);
        break;
      }
    }
  }
  delete[] m_pszAppName;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() {
  AppRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.apps.empty() ? nullptr : r.apps.back().app;
}

CWinApp* AfxDllProcessAttach() {
  CWinApp* app = nullptr;
  {
    AppRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.apps.rbegin(); it != r.apps.rend(); ++it) {
      if (!it->started) {
        it->started = true;
        app = it->app;
        break;
      }
    }
  }
  // Called without the lock: InitInstance may call AfxGetApp.
  if (app) app->InitInstance();
  return app;
}

void AfxDllProcessDetach(CWinApp* app) {
  if (app) app->ExitInstance();
}
