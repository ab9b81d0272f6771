// CFrameWnd: a top-level window that holds a document's view. The creation hooks are the ones a
// frame overrides: PreCreateWindow to change styles, OnCreateClient to make its client instead of
// the view, ActivateFrame to show itself. Closing it destroys it; frames delete themselves.
#pragma once

#include "platform/mfc/Wnd.h"

class CDocument;

// Adds the document's title to the window title.
#define FWS_ADDTOTITLE 0x00008000u

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    // Place and size left to the system.
    static const CRect rectDefault;

    // Creates the frame; its title is the first field of string resourceId.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, DWORD exStyle = 0,
                CCreateContext* context = nullptr);
    // -1 shows the frame as the application asks (m_nCmdShow) for the main window, else normally.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Sets the title, gives the views their initial update and, if asked, activates the frame.
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    CDocument* GetActiveDocument() const { return m_pDocument; }

    CString m_strTitle;

protected:
    // The frame class and a client edge.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Makes the context's view, if it names one.
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    int OnCreate(LPCREATESTRUCT cs) override;
    // The view fills the client area.
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;
    void PostNcDestroy() override { delete this; }

private:
    CDocument* m_pDocument = nullptr;
};
