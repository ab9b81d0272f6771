// CView: a child window of a frame that shows its document.
#pragma once

#include "platform/mfc/Document.h"
#include "platform/mfc/Wnd.h"

class CView : public CWnd {
    DECLARE_DYNCREATE(CView)

public:
    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate() {}

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    // A view its frame made from a create context belongs to the frame's window and goes with
    // it. Any other view is its owner's, a member say, and outlives its window.
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    bool m_bMadeByFrame = false;
};

// The id of a frame's first view.
#define AFX_IDW_PANE_FIRST 0xE900
