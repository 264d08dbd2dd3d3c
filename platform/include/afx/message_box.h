// AfxMessageBox. This platform has no screen: a message box is answered at
// once as if the user had pressed its default button, and the messages are
// kept so that tests can see what was shown.
#pragma once

#include "win32/base_types.h"

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_YESNO 0x00000004
#define MB_ICONERROR 0x00000010
#define MB_ICONSTOP MB_ICONERROR
#define MB_ICONQUESTION 0x00000020
#define MB_ICONWARNING 0x00000030
#define MB_ICONEXCLAMATION MB_ICONWARNING
#define MB_ICONINFORMATION 0x00000040

#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

#pragma GCC visibility push(default)

// Shows `text` (null shows an empty message) and returns the box's first
// button: IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);

// The messages shown so far, oldest first (for tests). Index past the end
// gives null; the text stays valid until AfxClearMessageBoxes.
int AfxMessageBoxCount();
LPCWSTR AfxMessageBoxText(int index);
void AfxClearMessageBoxes();

#pragma GCC visibility pop
