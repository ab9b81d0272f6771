/*
 * Creates a frame window, puts a view inside it and builds its title from the document's.
 * LoadFrame goes through Create to CreateEx, and the creation context travels as the window's
 * create parameter until OnCreate takes the document from it and OnCreateClient makes the view.
 * InitialUpdateFrame needs the window and its views to exist already. The view is found again by
 * its child id, AFX_IDW_PANE_FIRST.
 */
#include "platform/mfc/FrameWnd.h"

#include "platform/mfc/CreateContext.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/res/Resources.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    char text[256];
    ::LoadString(AfxGetResourceHandle(), resourceId, text, sizeof text);
    m_strTitle = text;
    // For "Notes", a newline and "Text", Find gives 5 and Left(5) keeps "Notes".
    int fieldEnd = m_strTitle.Find('\n');
    if (fieldEnd >= 0) {
        m_strTitle = m_strTitle.Left(fieldEnd);
    }
    return Create(nullptr, m_strTitle, style, rectDefault, parent, 0, context);
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       DWORD exStyle, CCreateContext* context) {
    m_strTitle = title;
    return CreateEx(exStyle, className, title, style, rect, parent, 0, context);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = kAfxFrameOrViewClass;
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
    // Set before OnCreateClient, so an override can already use GetActiveDocument.
    if (context != nullptr) {
        m_pDocument = context->m_pCurrentDoc;
    }
    // Answering -1 makes the system abandon the window.
    return OnCreateClient(cs, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (context == nullptr || context->m_pNewViewClass == nullptr) {
        return TRUE;
    }
    // The cast is unchecked: the context's class must derive from CWnd. A class without a creator
    // gives null.
    auto* view = static_cast<CWnd*>(context->m_pNewViewClass->CreateObject());
    if (view == nullptr) {
        return FALSE;
    }
    // The empty rectangle is a placeholder; OnSize stretches the child with this id.
    return view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST,
                        context);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimized frame has no client area to give the view.
    if (type != SIZE_MINIMIZED) {
        if (HWND view = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
            ::MoveWindow(view, 0, 0, cx, cy, TRUE);
        }
    }
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        CWinApp* app = AfxGetApp();
        nCmdShow = app != nullptr && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOWNORMAL;
    }
    ShowWindow(nCmdShow);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    if (doc != nullptr) {
        m_pDocument = doc;
    }
    OnUpdateFrameTitle(TRUE);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Children without a framework object of their own give null and are passed over.
        CWnd* wnd = FromHandlePermanent(child);
        if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CView))) {
            static_cast<CView*>(wnd)->OnInitialUpdate();
        }
    }
    if (makeVisible) {
        ActivateFrame();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    // Works on a copy, so repeated calls do not pile up document names in m_strTitle.
    CString title = m_strTitle;
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && m_pDocument != nullptr &&
        !m_pDocument->GetTitle().IsEmpty()) {
        title = m_pDocument->GetTitle() + " - " + m_strTitle;
    }
    SetWindowText(title);
}

void CFrameWnd::OnClose() {
    // PostNcDestroy deletes the object, so the frame must come from new and not be touched after
    // this.
    DestroyWindow();
}
