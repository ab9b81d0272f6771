/*
 * Starts the program, runs it and takes it down again. InitInstance brings up GDI+, WinSock, OLE,
 * COM and the server module, writes the registry entries and then takes one of three ways: a
 * registration switch that ends the run, serving objects for COM, or a single offline instance
 * that opens a recorded game. A monitor thread ends an idle server by posting WM_QUIT.
 * ExitInstance undoes the completed steps, guided by the flags and handles they left.
 */
#include "app/LorvaneApp.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/LorvaneDoc.h"
#include "app/LorvaneView.h"
#include "app/Settings.h"
#include "app/StartGame.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Gbk.h"
#include "platform/base/LastError.h"
#include "platform/base/Mutex.h"
#include "platform/base/Thread.h"
#include "platform/com/ComInit.h"
#include "platform/com/ServerModule.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/OleInit.h"
#include "platform/mfc/SingleDocTemplate.h"
#include "platform/net/WinSock.h"
#include "platform/registry/Registry.h"
#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"
#include "platform/wm/Window.h"
#include "table/GameRecord.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "table/ResumeManager.h"

namespace {

// The size of a REG_SZ value counts the terminating zero, hence + 1; a null value name stands for
// the key's default value.
bool SetText(HKEY key, const CString& text) {
    return RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                         static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
}

// The key below HKEY_CLASSES_ROOT, opened for writing or else made, with its default text.
bool WriteClassKey(const char* name, const CString& text) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, name, 0, KEY_WRITE, &key) != ERROR_SUCCESS &&
        RegCreateKeyEx(HKEY_CLASSES_ROOT, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool written = SetText(key, text);
    RegCloseKey(key);
    return written;
}

template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
    const std::string_view bytes(text);
    const std::size_t length = Gbk::CutLength(bytes, N - 1);
    std::memcpy(field, bytes.data(), length);
    field[length] = '\0';
}

std::unique_ptr<PlayerInfo> SeatedPerson(std::uint32_t id, const char* username, const char* nickname,
                                         short seat) {
    auto person = std::make_unique<PlayerInfo>();
    person->id = id;
    CopyText(person->username, username);
    CopyText(person->nickname, nickname);
    person->seatno = seat;
    person->headpicid = seat;
    person->status = PERSONSTATUS_SEATED;
    return person;
}

}  // namespace

CLorvaneApp::CLorvaneApp() = default;

CLorvaneApp::~CLorvaneApp() = default;

bool CLorvaneApp::EnsureHeadPictures() {
    m_headPictures.EnsureHeadPictures();
    return true;
}

// SND_ASYNC returns while the sound still plays from memory; a locked resource stays valid as long
// as its module is loaded, so nothing is freed here.
void CLorvaneApp::PlayWaveResource(UINT id) {
    HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE");
    if (resource == nullptr) {
        return;
    }
    PlaySound(static_cast<LPCSTR>(LockResource(LoadResource(nullptr, resource))), nullptr,
              SND_MEMORY | SND_ASYNC);
}

void CLorvaneApp::OnAppAbout() {
    CDialog about(IDD_ABOUTBOX);
    about.DoModal();
}

CString CLorvaneApp::ModulePath() {
    char path[8192];
    GetModuleFileName(nullptr, path, sizeof path);
    return CString(path);
}

// Completed steps set flags so that ExitInstance undoes just those, also after a FALSE from here.
// m_bFailed marks the failures that turn the exit code into 1; the other FALSE returns leave it
// unset.
BOOL CLorvaneApp::InitInstance() {
    m_bGdiplus = Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusStartupInput, nullptr) == Gdiplus::Ok;

    WSADATA wsaData{};
    if (WSAStartup(MAKEWORD(2, 0), &wsaData) != 0) {
        AfxMessageBox("WSAStartup failed with error \n");
        m_bFailed = true;
        return FALSE;
    }
    if (LOBYTE(wsaData.wVersion) != 2 || HIBYTE(wsaData.wVersion) != 0) {
        std::fputs("\nWinSock version not supported\n", stderr);
        // m_bWinSock is not set yet, so ExitInstance would leave this WSAStartup without its
        // WSACleanup.
        WSACleanup();
        m_bFailed = true;
        return FALSE;
    }
    m_bWinSock = true;

    if (!AfxOleInit()) {
        AfxMessageBox("OLE Initialization Failed!");
        m_bFailed = true;
        return FALSE;
    }
    m_bOle = true;
    // A second initialisation after AfxOleInit. S_FALSE, COM's answer on a thread already
    // initialised, counts as success and needs its own CoUninitialize, which m_bCom records.
    m_bCom = SUCCEEDED(CoInitialize(nullptr));
    AfxEnableControlContainer();

    // Comes before StartMonitor, whose thread reads the shutdown event's handle from the module
    // once, when it starts.
    CServerModule::Instance().Init(ObjectMap, m_hInstance);
    m_bModule = true;

    Enable3dControls();

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CLorvaneDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CLorvaneView)));

    ParseCommandLine(m_cmdInfo);

    StartMonitor();

    WriteRegistry();

    const CString module = ModulePath();
    CServerModule& server = CServerModule::Instance();
    for (const char* option = m_lpCmdLine; (option = std::strpbrk(option, "-/")) != nullptr;) {
        ++option;
        // Compares the whole rest of the command line, ignoring case: "/RegServer" matches,
        // "/RegServer x" does not. A "-" inside a file name only leads to one more comparison.
        if (CString(option).CompareNoCase("UnregServer") == 0) {
            server.UpdateRegistryFromResource(IDR_STARTGAME, FALSE, module.str());
            server.UnregisterServer(TRUE);
            return FALSE;
        }
        if (CString(option).CompareNoCase("RegServer") == 0) {
            server.UpdateRegistryFromResource(IDR_STARTGAME, TRUE, module.str());
            server.RegisterServer(TRUE, module.str());
            return FALSE;
        }
    }

    // Repeated at ordinary starts, so the registration is given the path this program runs from.
    // The class objects come before StartOfflineRecord, whose CoCreateInstance can then be served
    // by this process.
    server.RegisterServer(TRUE, module.str());
    m_bClassObjects = SUCCEEDED(server.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE));

    // Started by COM for a client: the program only serves objects, without the single-instance
    // check and the offline record.
    if (m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated) {
        AfxOleSetUserCtrl(FALSE);
        return TRUE;
    }

    HANDLE mutex = CreateMutex(nullptr, TRUE, "tarvik");
    // GetLastError tells a new mutex from an existing one only right after CreateMutex. The handle
    // is kept in either case for ExitInstance to close.
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        m_hMutex = mutex;
        return FALSE;
    }
    m_hMutex = mutex;
    StartOfflineRecord();
    return TRUE;
}

void CLorvaneApp::WriteRegistry() {
    const CString module = ModulePath();
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Tarvik.StartGame", 0, nullptr,
                       REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const DWORD major = 1;
        const DWORD minor = 3;
        RegSetValueEx(key, "MajorVersion", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&major), sizeof major);
        RegSetValueEx(key, "MinorVersion", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&minor), sizeof minor);
        RegSetValueEx(key, "GamePath", 0, REG_SZ, reinterpret_cast<const BYTE*>(module.GetString()),
                      static_cast<DWORD>(module.GetLength() + 1));
        RegCloseKey(key);
    }
    // The association stops at the first key or value that cannot be written.
    const CString quoted = "\"" + module + "\"";
    // Opening a .wzr file runs this program with the file's path in quotes, which RecordPathOf
    // takes off again. The icon is the one at index 1 of the program.
    WriteClassKey("Tarvik.StartGame.1\\DefaultIcon", module + ",1") &&
        WriteClassKey("Tarvik.StartGame.1\\Shell\\Open\\Command", quoted + " \"%1\"") &&
        WriteClassKey(".wzr", "Tarvik.StartGame.1");
}

bool CLorvaneApp::StartMonitor() {
    m_bMonitorEnd = false;
    DWORD id = 0;
    m_hMonitor = CreateThread(nullptr, 0, &CLorvaneApp::MonitorShutdown, this, 0, &id);
    return m_hMonitor != nullptr;
}

// Ends an idle server. The first wait lasts until the event is set; after that each further signal
// restarts a wait of SERVER_IDLE_MS, and only a full wait without one leads to TryStop. When that
// refuses, the thread goes back to the first wait.
DWORD CLorvaneApp::MonitorShutdown(LPVOID parameter) {
    auto* app = static_cast<CLorvaneApp*>(parameter);
    CServerModule& module = CServerModule::Instance();
    HANDLE event = module.m_hEventShutdown;
    for (;;) {
        // EndMonitor wakes the thread through the same event, so the flag is tested after each
        // wait to tell the end from a server signal.
        if (WaitForSingleObject(event, INFINITE) != WAIT_OBJECT_0 || app->m_bMonitorEnd) {
            return 0;
        }
        DWORD wait;
        do {
            module.m_bActivity = false;
            wait = WaitForSingleObject(event, SERVER_IDLE_MS);
            if (wait == WAIT_FAILED || app->m_bMonitorEnd) {
                return 0;
            }
        } while (wait == WAIT_OBJECT_0);
        // From the decision on, creation requests are refused: the lobby starts a new client.
        if (module.TryStop()) {
            PostThreadMessage(module.m_dwThreadID, WM_QUIT, 0, 0);
            return 0;
        }
    }
}

void CLorvaneApp::EndMonitor() {
    if (m_hMonitor == nullptr) {
        return;
    }
    // The monitor waits on the event: woken, it sees the end and returns at once.
    m_bMonitorEnd = true;
    SetEvent(CServerModule::Instance().m_hEventShutdown);
    // The thread uses this object and the module, so it has to be gone before either is. If it has
    // already stopped the server itself, the wait returns at once.
    WaitForSingleObject(m_hMonitor, INFINITE);
    CloseHandle(m_hMonitor);
    m_hMonitor = nullptr;
}

void CLorvaneApp::StartOfflineRecord() {
    if (m_lpCmdLine == nullptr || m_lpCmdLine[0] == '\0') {
        return;
    }
    if (m_pOfflineGame != nullptr) {
        m_pOfflineGame->Release();
        m_pOfflineGame = nullptr;
    }
    // The pointer is asked for as IUnknown and used only for QueryInterface and Release.
    // QueryInterface adds a reference of its own, so game is released whatever the answer was.
    IStartGame* game = nullptr;
    if (FAILED(CoCreateInstance(CLSID_StartGame, nullptr, CLSCTX_ALL, IID_IUnknown,
                                reinterpret_cast<void**>(&game))) ||
        game == nullptr) {
        return;
    }
    IStartGame* startGame = nullptr;
    const HRESULT asked = game->QueryInterface(IID_IStartGame, reinterpret_cast<void**>(&startGame));
    game->Release();
    if (FAILED(asked) || startGame == nullptr) {
        AfxMessageBox("CLSIDFromProgID QueryInterface !S_OK");
        return;
    }
    m_pOfflineGame = startGame;

    if (m_strDllFileName.IsEmpty()) {
        m_strDllFileName = g_strDllFileName;
    }
    // Set before the window is shown: a CGameStyle created under another game type holds no stone
    // images.
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    CSingletonGameParas::m_nReviewMode = 1;

    CPlayerManager* players = CPlayerManager::GetInstance();
    players->SetMyId(2);
    CSingletonGameParas::m_nSeatNum = 2;
    players->InsertPlayer(SeatedPerson(2, "name1", "黑方", 0), true);
    players->InsertPlayer(SeatedPerson(1, "name2", "白方", 1), true);

    g_nMaxTakeBackSteps = 10;
    g_nTakeBackLimit = 10;

    players->SetStartSeat(0);
    players->SetTurnSeat(0);
    players->AssignPlayOrder(CSingletonGameParas::m_nFirstSeat);

    CPlayerTimeControl::GetInstance()->SetTimeSettings(300, 0, 30, 1);

    // Shown before the record is loaded, so a record that fails to load or has no moves leaves the
    // table open without a game.
    m_pOfflineGame->ShowWindow();

    ResumeEntry entry;
    entry.m_strRecordPath = RecordPathOf(m_lpCmdLine);
    auto record = std::make_unique<GameRecord>();
    CResumeManager manager;
    if (!manager.LoadGame(entry, *record)) {
        return;
    }
    const auto moveCount = static_cast<short>(record->m_vecMoves.size());
    CSingletonGameParas::m_nQuietMoves = moveCount;
    if (moveCount == 0) {
        AfxMessageBox("不存在走子纪录，不能续盘！");
        return;
    }
    // The static pointer owns its record: the one it held is deleted first, and release() hands
    // over the new one, which ExitInstance deletes if it is still there.
    delete CSingletonGameParas::m_pResumeRecord;
    CSingletonGameParas::m_pResumeRecord = record.release();

    MessageHeader header;
    header.m_nType = MSG_RESUME_ANSWER;
    header.m_nLength = ResumeAnswerBody::GetSize();
    ResumeAnswerBody answer;
    answer.m_nSeat = -1;
    answer.m_nAgree = 1;
    CCommunicationLayer::GetInstance()->SendGameMessage(&header, &answer);
}

CString CLorvaneApp::RecordPathOf(const CString& commandLine) {
    CString path = commandLine;
    path.Trim();
    // The length test keeps a lone quote from counting as both ends. The text "C:\my games\a.wzr"
    // in quotes becomes C:\my games\a.wzr; the second Trim removes spaces that stood inside the
    // quotes.
    if (path.GetLength() >= 2 && path[0] == '"' && path[path.GetLength() - 1] == '"') {
        path = path.Mid(1, path.GetLength() - 2);
        path.Trim();
    }
    return path;
}

// The screenshot run handles the messages already queued and stops at an empty queue instead of
// waiting. CWinApp::Run, which calls ExitInstance at its end, is bypassed then, so the call is
// made here, after the picture because it destroys the window.
int CLorvaneApp::Run() {
    if (m_strScreenshot.empty()) {
        return CWinApp::Run();
    }
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    const bool written = CHeadlessScreen::Instance().Screenshot(m_strScreenshot);
    const int code = ExitInstance();
    return written ? code : 1;
}

// Undoes InitInstance; flags, handles and pointers are cleared once handled, so a step never done
// or already undone is skipped.
int CLorvaneApp::ExitInstance() {
    // A table still open at the end (the lobby let it go) closes first: the view's animated pictures
    // stop their drawing threads, which would draw on through GDI+'s shutdown and the end of the
    // process.
    if (m_pMainWnd != nullptr && m_pMainWnd->GetSafeHwnd() != nullptr) {
        m_pMainWnd->DestroyWindow();
    }
    m_pMainWnd = nullptr;
    if (m_bGdiplus) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_bGdiplus = false;
    }
    if (m_hMutex != nullptr) {
        ReleaseMutex(m_hMutex);
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    // Interface pointers have to be released before the CoUninitialize calls below.
    if (m_pOfflineGame != nullptr) {
        m_pOfflineGame->Release();
        m_pOfflineGame = nullptr;
    }
    // A record the board never took over goes with the program.
    delete CSingletonGameParas::m_pResumeRecord;
    CSingletonGameParas::m_pResumeRecord = nullptr;
    if (m_bClassObjects) {
        CServerModule::Instance().RevokeClassObjects();
        m_bClassObjects = false;
    }
    EndMonitor();
    if (m_bModule) {
        CServerModule::Instance().Term();
        m_bModule = false;
    }
    // One CoUninitialize for each successful initialisation, the later one undone first.
    if (m_bCom) {
        CoUninitialize();
        m_bCom = false;
    }
    if (m_bOle) {
        CoUninitialize();
        m_bOle = false;
    }
    if (m_bWinSock) {
        WSACleanup();
        m_bWinSock = false;
    }
    const int code = CWinApp::ExitInstance();
    return m_bFailed ? 1 : code;
}
