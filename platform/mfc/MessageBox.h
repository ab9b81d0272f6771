// Message boxes: a text, a caption, OK, OK and Cancel or Yes and No, and an icon; the answer is
// IDOK, IDCANCEL, IDYES or IDNO. A test's answer queue answers them while it is set; otherwise the
// box shows on the current screen, which has it wait for the user or take its default button
// (MessageBoxWindow.h). The framework's box is what AfxMessageBox of platform/base reaches once
// the application object exists.
#pragma once

#include <vector>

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

// The boxes the screen has shown, with their answers, oldest first.
const std::vector<MessageBoxRecord>& MessageBoxesOnScreen();
void ClearMessageBoxesOnScreen();

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
