// A panel of the table view that takes the game's messages the frame in which it sits posts to its
// listeners; a control's failure loses what the panel would have shown, never the message.
#pragma once

#include "platform/mfc/Wnd.h"

class CMessageRev;

class CTablePanel : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The panel listens to the frame it sits in, if it sits in one.
    void ListenToFrame();
    // The panel's control covers it.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    virtual void HandleGameMessage(const CMessageRev& rev) = 0;

private:
    // Releases the message once, whatever happens.
    void OnGameMessage(CMessageRev* pRev);
};
