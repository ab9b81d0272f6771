// Message boxes: a text, a caption, OK, OK and Cancel or Yes and No, and an icon; the answer is
// IDOK, IDCANCEL, IDYES or IDNO. A presenter shows them: the screen by default, an answer queue in
// tests. The framework's box is what AfxMessageBox of platform/base reaches once the application
// object exists.
#pragma once

#include "platform/base/MessageBoxEntry.h"
#include "platform/base/String.h"
#include "platform/wm/WindowDefs.h"

struct MessageBoxRecord {
    HWND owner;
    CString text;
    CString caption;
    UINT type;
    int answer;
};

class IMessageBoxPresenter {
public:
    virtual int Show(HWND owner, const char* text, const char* caption, UINT type) = 0;

protected:
    ~IMessageBoxPresenter() = default;
};

// Returns the presenter it replaces; NULL gives the boxes back to the screen.
IMessageBoxPresenter* SetMessageBoxPresenter(IMessageBoxPresenter* presenter);

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
