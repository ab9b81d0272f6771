// CWinApp: the application object. InitInstance prepares the program (FALSE ends it, after
// ExitInstance has still run), Run is the message loop until WM_QUIT, ExitInstance gives the exit
// code. The destruction of the main window ends the loop. While the object exists, AfxMessageBox
// of platform/base shows the framework's box with the application's title as caption.
#pragma once

#include <vector>

#include "platform/base/MessageBoxEntry.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Wnd.h"

class CCommandLineInfo;
class CDocTemplate;
using POSITION = void*;

class CWinApp : public CObject {
public:
    // Without a name the title is the program file's name without its extension.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    // The application owns the templates it is given.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;

    // The program's arguments (UTF-8, as the system gives them): each in GBK, and m_lpCmdLine
    // joined with blanks, an argument holding a blank in double quotes. AfxWinMain sets them.
    void SetCommandLine(int argc, const char* const* argv);
    // Hands each argument to info.ParseParam, switches without their "-" or "/".
    void ParseCommandLine(CCommandLineInfo& info);

    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName;
    HINSTANCE m_hInstance;
    // The command line after the program's name, GBK.
    LPSTR m_lpCmdLine;
    int m_nCmdShow = SW_SHOWNORMAL;

private:
    CString m_appName;
    CString m_cmdLine;
    std::vector<CString> m_args;
    int m_exitCode = 0;
    std::vector<CDocTemplate*> m_templates;
    MessageBoxHandler m_previousBox;
    CWinApp* m_previousApp;

    friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The program's start: the screen (StartDisplay), the sounds known by their resource ids, the
// command line from argv (UTF-8), InitInstance, then Run or, when InitInstance refuses,
// ExitInstance. Returns the exit code.
int AfxWinMain(int argc, char** argv);
