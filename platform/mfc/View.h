// CView: a child window of a frame that shows its document.
#pragma once

#include "platform/mfc/Document.h"
#include "platform/mfc/Wnd.h"

class CView : public CWnd {
    DECLARE_DYNCREATE(CView)

public:
    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate() {}

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    // Views belong to their frame's window: they go with it.
    void PostNcDestroy() override { delete this; }

    CDocument* m_pDocument = nullptr;
};

// The id of a frame's first view.
#define AFX_IDW_PANE_FIRST 0xE900
