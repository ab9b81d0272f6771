// The application object: the program's start and end. InitInstance starts graphics, sockets and
// COM, sets up the server module serving StartGame, the table's document template and the
// server's monitor, records the program and its "*.wzr" association in the registry, then reads
// the command line: "RegServer"/"UnregServer" register or unregister and end; "Embedding" or
// "Automation" wait for the lobby; a plain start holds the single-instance mutex and replays the
// record file the command line names. ExitInstance undoes the steps InitInstance did, and only
// those. The head pictures, the sounds and the values the lobby hands over live here too.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "app/HeadPictureStore.h"
#include "platform/base/String.h"
#include "platform/gdiplus/GdiplusStartup.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/WinApp.h"

struct IStartGame;

// The program's WAVE resources.
inline constexpr UINT WAVE_MOVE = 501;         // a move received from the server
inline constexpr UINT WAVE_HOVER = 502;        // the mouse enters an enabled image button
inline constexpr UINT WAVE_PRESS = 503;        // an image button without hover animation is pressed
inline constexpr UINT WAVE_BOARD_CLICK = 504;  // a click on the board places or tries a stone

// The table's document template: its title string and frame.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDD_ABOUTBOX = 99;
// The monitor ends the server this long after the last object went.
inline constexpr DWORD SERVER_IDLE_MS = 5000;

class CLorvaneApp : public CWinApp {
public:
    CLorvaneApp();
    ~CLorvaneApp() override;

    BOOL InitInstance() override;
    // With a screenshot asked for: dispatches until nothing is left to do, writes the screen and
    // ends (1 when the picture could not be written); otherwise the message loop.
    int Run() override;
    int ExitInstance() override;
    // The headless screen is written to this PNG (a native path) once the start has settled.
    void SetScreenshot(const std::string& nativePath) { m_strScreenshot = nativePath; }

    HeadPictureStore* GetHeadPictureStore() { return &m_headPictures; }
    // Loads the head pictures unless they are loaded; always true.
    bool EnsureHeadPictures();
    // Plays the WAVE resource of that id from memory without waiting, cutting off the sound
    // playing; a missing resource plays nothing. The callers check the sound setting.
    static void PlayWaveResource(UINT id);
    // The About box (dialog 99), modal.
    void OnAppAbout();

    // The record a plain start replays: the command line without one pair of surrounding double
    // quotes and the blanks around it.
    static CString RecordPathOf(const CString& commandLine);
    // Opens the table on a StartGame object of its own and replays the record the command line
    // names, without a server.
    void StartOfflineRecord();

    // What the lobby hands over (SetListHead, SetDllFileName, SetCurrentDirectory, AddRoomInfo and
    // AddRoomInfo1, SetDoubleStyle, SetLevel, AddLevelInfo); only the room id is read, by the table.
    char m_szListHead[316] = {};
    CString m_strDllFileName;
    CString m_strCurrentDirectory;
    short m_nRoomId = 0;
    short m_nSendTime = 0;
    int m_nIsDouble = 0;
    int m_nScorePerLevel = 0;
    std::vector<CString> m_levelInfo;
    // The object ShowWindow was last called on; no reference is held: the object clears it as it goes.
    IStartGame* m_pStartGame = nullptr;

    // The single-instance mutex "tarvik", or NULL.
    HANDLE m_hMutex = nullptr;
    Gdiplus::GdiplusStartupInput m_gdiplusStartupInput;
    ULONG_PTR m_gdiplusToken = 0;

private:
    // The server's monitor: ends the program SERVER_IDLE_MS after the last object went, unless
    // another is made meanwhile, and refuses creation requests from that decision on.
    static DWORD MonitorShutdown(LPVOID app);
    bool StartMonitor();
    void EndMonitor();
    void WriteRegistry();
    // The program's path in Windows form.
    static CString ModulePath();

    CCommandLineInfo m_cmdInfo;
    std::string m_strScreenshot;
    // The StartGame object of the record start, held while the program runs.
    IStartGame* m_pOfflineGame = nullptr;
    HANDLE m_hMonitor = nullptr;
    std::atomic<bool> m_bMonitorEnd{false};
    // The steps InitInstance has done.
    bool m_bGdiplus = false;
    bool m_bWinSock = false;
    bool m_bOle = false;
    bool m_bCom = false;
    bool m_bModule = false;
    bool m_bClassObjects = false;
    // A start that failed ends with 1.
    bool m_bFailed = false;
    HeadPictureStore m_headPictures;
};
