/*
 * Keeps the current application object and takes the program from start to exit. AfxWinMain needs
 * a CWinApp that already exists; it hands over the arguments, calls InitInstance and, if that
 * succeeds, Run, which loops until WM_QUIT. The constructor installs the message box handler and
 * makes the object current, and the destructor puts back what was there before, so nested objects
 * must go in reverse order.
 */
#include "platform/mfc/WinApp.h"

#include "platform/base/Gbk.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"

namespace {

CWinApp* g_app = nullptr;

// The framework's box behind AfxMessageBox: owned by the main window, captioned with the title.
int FrameworkMessageBox(const char* text, const char* caption, UINT type) {
    CWinApp* app = AfxGetApp();
    CWnd* main = AfxGetMainWnd();
    if (caption == nullptr) {
        caption = app != nullptr ? app->m_pszAppName : "";
    }
    return ::MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, text, caption, type);
}

CString ProgramName() {
    char path[MAX_PATH];
    GetModuleFileName(nullptr, path, sizeof path);
    CString name(path);
    // In GBK the second byte of a character can equal a backslash, so a plain byte search could
    // cut inside a character.
    std::size_t slash = Gbk::ReverseFindBackslash(name.str());
    if (slash != std::string::npos) {
        name = name.Mid(static_cast<int>(slash) + 1);
    }
    int dot = name.ReverseFind('.');
    // "demo.exe" gives "demo"; a name whose last dot comes first is kept whole.
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

CWinApp::CWinApp(LPCSTR appName)
    : m_hInstance(GetModuleHandle(nullptr)),
      m_appName(appName != nullptr ? CString(appName) : ProgramName()),
      m_previousBox(SetMessageBoxHandler(&FrameworkMessageBox)),
      m_previousApp(g_app) {
    // Points into m_appName, so it holds only while that string is unchanged.
    m_pszAppName = m_appName.GetString();
    m_lpCmdLine = m_cmdLine.GetBuffer(0);
    g_app = this;
}

CWinApp::~CWinApp() {
    for (CDocTemplate* t : m_templates) {
        delete t;
    }
    SetMessageBoxHandler(m_previousBox);
    g_app = m_previousApp;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG msg;
    for (;;) {
        // The message stays in the queue for GetMessage below, which waits when there is none.
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle, outside every handler: nobody holds a temporary object any more.
            CGdiObject::DeleteTempMap();
            CDC::DeleteTempMap();
        }
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // msg is WM_QUIT here, and its wParam carries the code given to PostQuitMessage.
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    return m_exitCode;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    // The application owns the template from here on and deletes it in its destructor, so it must
    // come from new and be added once.
    m_templates.push_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templates.empty() ? nullptr : const_cast<CDocTemplate**>(m_templates.data());
}

// A position is a pointer into the vector's storage: it must not be NULL on entry, and adding a
// template during the walk can invalidate it. After the last template it becomes NULL.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
    auto* at = static_cast<CDocTemplate**>(position);
    CDocTemplate* current = *at;
    ++at;
    position = at != m_templates.data() + m_templates.size() ? at : nullptr;
    return current;
}

void CWinApp::SetCommandLine(int argc, const char* const* argv) {
    m_args.clear();
    CString line;
    for (int i = 1; i < argc; ++i) {
        CString arg(Gbk::FromUtf8(argv[i]));
        if (i > 1) {
            line += ' ';
        }
        // The arguments a and b c give the line a "b c", while m_args keeps b c without quotes.
        line += arg.Find(' ') >= 0 ? "\"" + arg + "\"" : arg;
        m_args.push_back(arg);
    }
    m_cmdLine = line;
    // Fetched again because the assignment can replace the buffer.
    m_lpCmdLine = m_cmdLine.GetBuffer(0);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const CString& arg = m_args[i];
        const bool last = i + 1 == m_args.size();
        // A leading slash marks a flag only when no other slash follows: /p is a flag, passed on
        // as p, but /home/a.txt is a path and passed whole.
        const bool flag = !arg.IsEmpty() && (arg[0] == '-' || (arg[0] == '/' && arg.Find('/', 1) < 0));
        info.ParseParam(flag ? arg.GetString() + 1 : arg.GetString(), flag, last);
    }
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return GetModuleHandle(nullptr);
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    SetWaveResourceLookup(&FindWaveResource);
    app->SetCommandLine(argc, argv);
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}
