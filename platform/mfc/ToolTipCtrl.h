// CToolTipCtrl: the framework's object over a tooltip control, whose tools are windows.
#pragma once

#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/Wnd.h"

class CToolTipCtrl : public CWnd {
public:
    // A topmost popup without an owner unless one is given.
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* tool, LPCSTR text);
    void UpdateTipText(LPCSTR text, CWnd* tool);
    void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void Pop() { SendMessage(TTM_POP); }

private:
    TOOLINFO Info(CWnd* tool, LPCSTR text) const;
};
