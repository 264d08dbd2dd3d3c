#include "module/system_vep_app.h"

CSystemVEPApp::CSystemVEPApp() : CWinApp(nullptr) {}

BOOL CSystemVEPApp::InitInstance() {
  CWinApp::InitInstance();
  return TRUE;
}
