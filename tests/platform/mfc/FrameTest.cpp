/*
 * Follows a document template from a new document to its frame and view, once with a frame that
 * replaces the client area by its own children and once with a plain CFrameWnd. The overrides
 * write their names into g_calls, which shows the order the framework calls them in. Frames and
 * views made by the template delete themselves with their windows, so destructors leave their mark
 * in globals that can still be read afterwards. SetUp resets these globals for each test.
 */
#include <string>
#include <vector>

#include "platform/mfc/SingleDocTemplate.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/WindowTest.h"

namespace {

std::vector<std::string> g_calls;
bool g_frameDeleted = false;

class CTestDoc : public CDocument {
    // Lets the template create the object from its RUNTIME_CLASS alone; the IMPLEMENT line below
    // must name the same base class.
    DECLARE_DYNCREATE(CTestDoc)
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

int g_viewsDeleted = 0;

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)

public:
    ~CTestView() override { ++g_viewsDeleted; }
    void OnInitialUpdate() override { g_calls.push_back("view initial update"); }
};
IMPLEMENT_DYNCREATE(CTestView, CView)

// Shaped like the table's main frame: no title from the document, no border, a hosted child
// instead of the view, another child made in WM_CREATE, always shown maximised.
class CShapedFrame : public CFrameWnd {
    // The template creates this frame by its runtime class, so the test reaches it as a CFrameWnd
    // and learns of its end through g_frameDeleted.
    DECLARE_DYNCREATE(CShapedFrame)

public:
    ~CShapedFrame() override { g_frameDeleted = true; }
    CWnd m_wndHost;
    CWnd m_wndView;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        g_calls.push_back("PreCreateWindow");
        // Without this bit the document's name stays out of the title, which is why the first test
        // expects "五子棋" alone and the plain frame has "棋谱 - 五子棋".
        cs.style &= ~FWS_ADDTOTITLE;
        cs.dwExStyle |= WS_EX_TOPMOST;
        if (!CFrameWnd::PreCreateWindow(cs)) {
            return FALSE;
        }
        // Cleared after the base class has run, so that a border or edge it adds does not survive.
        // Moved above that call, these two lines could be undone by it.
        cs.style &= ~WS_BORDER;
        cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
        return TRUE;
    }
    // The base class is not called, so no view is made and AFX_IDW_PANE_FIRST stays unused.
    // Returning the result of Create lets a failure stop the frame's creation.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override {
        g_calls.push_back("OnCreateClient");
        return m_wndHost.Create(nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 20481);
    }
    int OnCreate(LPCREATESTRUCT cs) override {
        // The base class calls OnCreateClient from here, so the host exists before m_wndView and
        // "OnCreateClient" is logged ahead of "OnCreate". Passing on -1 abandons the window.
        if (CFrameWnd::OnCreate(cs) == -1) {
            return -1;
        }
        g_calls.push_back("OnCreate");
        m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         CRect(0, 0, 0, 0), this, 332);
        SetMenu(nullptr);
        return 0;
    }
    void ActivateFrame(int) override {
        g_calls.push_back("ActivateFrame");
        // Ignores the show command passed in, so the frame comes up maximised whatever the caller
        // asks for.
        CFrameWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    }
};
IMPLEMENT_DYNCREATE(CShapedFrame, CFrameWnd)

class FrameTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_calls.clear();
        g_frameDeleted = false;
        g_viewsDeleted = 0;
    }
};

CString TitleOf(HWND hwnd) {
    char text[64];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

TEST_F(FrameTest, TemplateMakesTheMainFrameWithItsChildren) {
    CWinApp app("Frame Test");
    auto* docTemplate = new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CShapedFrame),
                                               RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(docTemplate);
    POSITION position = app.GetFirstDocTemplatePosition();
    ASSERT_EQ(app.GetNextDocTemplate(position), docTemplate);
    // GetNextDocTemplate moves position on by reference; null after one step means that the list
    // holds a single template.
    EXPECT_EQ(position, nullptr);

    CDocument* doc = docTemplate->CreateNewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CTestDoc)));
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, nullptr);
    ASSERT_NE(frame, nullptr);
    // Set by hand, as no application start-up runs here. AfxGetMainWnd below depends on it, and so
    // does the message loop ending when this window closes.
    app.m_pMainWnd = frame;
    docTemplate->InitialUpdateFrame(frame, doc);

    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"PreCreateWindow", "OnCreateClient", "OnCreate", "ActivateFrame"}));
    EXPECT_TRUE(AfxGetMainWnd()->IsKindOf(RUNTIME_CLASS(CShapedFrame)));
    EXPECT_TRUE(AfxGetMainWnd()->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_FALSE(AfxGetMainWnd()->IsKindOf(RUNTIME_CLASS(CView)));
    // The handle is copied out because the frame object is deleted on closing; after the loop only
    // hwnd and the globals may be used.
    HWND hwnd = frame->GetSafeHwnd();
    EXPECT_EQ(TitleOf(hwnd), "五子棋");  // the first field of string 128, no document name
    EXPECT_EQ(FindWindow(nullptr, "五子棋"), hwnd);
    EXPECT_TRUE(IsZoomed(hwnd));
    EXPECT_EQ(frame->GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(frame->GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_TOPMOST), WS_EX_TOPMOST);
    EXPECT_NE(GetDlgItem(hwnd, 332), nullptr);
    EXPECT_NE(GetDlgItem(hwnd, 20481), nullptr);
    EXPECT_EQ(GetDlgItem(hwnd, AFX_IDW_PANE_FIRST), nullptr);  // no view was made
    EXPECT_EQ(frame->GetActiveDocument(), doc);

    // Closing the main frame destroys and deletes it, and the loop ends.
    ::PostMessage(hwnd, WM_CLOSE, 0, 0);
    MSG msg;
    // GetMessage returns zero on WM_QUIT alone, so getting past this loop shows that closing the
    // frame posted it; otherwise the test would hang here.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        DispatchMessage(&msg);
    }
    EXPECT_TRUE(g_frameDeleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(FrameTest, PlainFrameMakesTheViewOfItsDocumentAndNamesTheDocument) {
    CWinApp app("Frame Test");
    auto* docTemplate = new CSingleDocTemplate(128, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CFrameWnd),
                                               RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(docTemplate);
    CDocument* doc = docTemplate->CreateNewDocument();
    // Set before the frame is made, so the name is there when the title is put together.
    doc->SetTitle("棋谱");
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, nullptr);
    ASSERT_NE(frame, nullptr);
    docTemplate->InitialUpdateFrame(frame, doc);

    HWND hwnd = frame->GetSafeHwnd();
    EXPECT_EQ(TitleOf(hwnd), "棋谱 - 五子棋");
    // Finds an existing C++ object for the handle and makes no temporary wrapper, so a result
    // proves that the template created a real view.
    CWnd* view = CWnd::FromHandlePermanent(GetDlgItem(hwnd, AFX_IDW_PANE_FIRST));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsKindOf(RUNTIME_CLASS(CTestView)));
    EXPECT_EQ(static_cast<CView*>(view)->GetDocument(), doc);
    // Just the one entry, since a plain CFrameWnd logs nothing; it shows that InitialUpdateFrame
    // reached the view exactly once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"view initial update"}));
    // The view fills the client area.
    CRect client;
    CRect viewRect;
    frame->GetClientRect(&client);
    view->GetClientRect(&viewRect);
    EXPECT_EQ(viewRect, client);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The frame deletes itself with its window, so the pointer must not be used after this.
    frame->DestroyWindow();
    // The frame's view went with its window.
    EXPECT_EQ(g_viewsDeleted, 1);
}

TEST_F(FrameTest, ViewHeldAsMemberOutlivesItsWindow) {
    // Here the view is a member and not made by the template, so nothing may delete it when its
    // window goes: that would free memory inside owner and run the destructor twice.
    struct Owner {
        CWnd window;
        CTestView view;
    };
    {
        Owner owner;
        ASSERT_TRUE(owner.window.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        ASSERT_TRUE(owner.view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                                      &owner.window, 7));
        owner.window.DestroyWindow();
        // Destroying the parent destroys the child window as well. The object has to forget the
        // handle but live on, so the count stays 0 here and becomes 1 when owner leaves its scope.
        EXPECT_EQ(owner.view.m_hWnd, nullptr);
        EXPECT_EQ(g_viewsDeleted, 0);
    }
    EXPECT_EQ(g_viewsDeleted, 1);
}

}  // namespace
