// What a host window creates instead of one of the table's components: a hidden child window that
// creates the hosted window as a child of the host, hands out its handle and places it when the
// host changes size. Each family of adapters adds its own fifth operation.
#pragma once

#include "platform/mfc/Wnd.h"

class CVRoomImp : public CWnd {
public:
    // First set-up of the hosted component, after CreateComponent.
    virtual void InitComponent() = 0;
    virtual void ApplyColors() = 0;
    // The hosted window, a child of parent.
    virtual BOOL CreateComponent(CWnd* parent, CWnd* owner) = 0;
    // (x, y) in the parent's client coordinates; cx x cy is what the host grants.
    virtual void LayoutComponent(int x, int y, int cx, int cy) = 0;
};
