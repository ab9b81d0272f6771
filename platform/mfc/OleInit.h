// The framework's OLE start and the switches of its look that the program sets at start-up.
#pragma once

#include "platform/base/WinTypes.h"

// COM for the calling thread; FALSE when it cannot be started. It ends with CoUninitialize.
BOOL AfxOleInit();
// Controls are always hostable (CWnd::CreateControl); kept for the program's start.
void AfxEnableControlContainer();
// Dialog controls have one look here; always TRUE.
BOOL Enable3dControls();
// Whether the user controls the program (FALSE once automation started it); read by nobody else.
void AfxOleSetUserCtrl(BOOL userCtrl);
BOOL AfxOleGetUserCtrl();
