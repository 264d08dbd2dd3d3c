// CSystemVEPApp: the module's application object. It has no state of its
// own; start-up and shut-down are CWinApp's.
#pragma once

#include "afxwin.h"

class CSystemVEPApp : public CWinApp {
 public:
  CSystemVEPApp();
  // CWinApp's start-up; always TRUE.
  BOOL InitInstance() override;
};
