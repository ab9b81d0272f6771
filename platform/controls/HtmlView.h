// The framework's HTML view as the table's advertisement strip uses it. This one fetches nothing:
// it is a child window that shows, on a placeholder, the address it was last sent to. Unlike
// other views it does not delete itself when its window goes, since its owner keeps it as a member.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Wnd.h"

class CHtmlView : public CWnd {
    DECLARE_DYNCREATE(CHtmlView)

public:
    void Navigate(LPCSTR url);
    CString GetLocationURL() const { return m_strUrl; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

private:
    CString m_strUrl;
};
