// One side of a game between two clients. It plays the lobby's part as the program's start does:
// the game's parameters and both players from the table server's roster, the socket control, the
// headless screen, the table's frame from resource 128, connected and shown. It runs on the manual
// clock and takes one command a line on standard input, answering each with one line that starts
// with "> " on standard output (anything else there is not an answer):
//   hover X Y       the mouse moves onto the board's point (X, Y)
//   click X Y       the user clicks the board's point (X, Y)
//   press ID        the user clicks the bar's button ID
//   box ANSWER      the next message box is answered ANSWER (IDOK 1, IDYES 6 ...)
//   dialog ID       the next skinned dialog is answered with its button ID (8001 agree ...)
//   advance MS STEP the clock moves on MS milliseconds, STEP at a time, the loop run after each
//   state           the table as the tests read it (see Report)
//   stone X Y       the colour of the stone on (X, Y), -1 for none
//   shot PNG        a screenshot of the whole screen
//   watch X Y       the line "painted US" follows, not as an answer, once the screen shows something
//                   else on the point (X, Y) than now; US is the monotonic clock's microseconds then
// Arguments: server port, roster file, my user id, the opponent's, desk, my seat, rule variant,
// record folder, and "real" for the real clock: the loop then waits as the program's does, standard
// input among its descriptors ("advance" has no use there).
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Settings.h"
#include "app/SkinManager.h"
#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "platform/base/PathMap.h"
#include "platform/controls/Chat.h"
#include "platform/controls/PersonList.h"
#include "platform/controls/XmlDom.h"
#include "platform/display/Display.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "platform/net/GameSocketControl.h"
#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/ScreenMetrics.h"
#include "platform/wm/Window.h"
#include "platform/wm/WindowDc.h"
#include "platform/wm/WindowManager.h"
#include "table/MainView.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tools/tableserver/Roster.h"
#include "ui/ButtonBoardImp.h"
#include "ui/DialogManual.h"

namespace {

// Everything the loop has now, without waiting and without moving the clock.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// A short real wait for the network and standard input; true when a line may be read.
bool WaitForInput() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 2) > 0;
}

// Recoveries the table has been through: the frame posts to this window after the table's own,
// so the board has handled the end of a recovery by the time it is counted here.
int g_nRecoveries = 0;

LRESULT CALLBACK ListenerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GAME_MESSAGE) {
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
    auto* pMessage = reinterpret_cast<CMessageRev*>(wParam);
    g_nRecoveries += pMessage->m_header.m_nType == MSG_RECOVER_DONE ? 1 : 0;
    pMessage->Release();
    return 0;
}

HWND MakeListener() {
    WNDCLASS wc{};
    wc.lpfnWndProc = ListenerProc;
    wc.lpszClassName = "TablePlayerListener";
    RegisterClass(&wc);
    return CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

void AddPlayer(tableserver::Roster& roster, std::uint32_t id, short seat) {
    tableserver::Person* pPerson = roster.Find(id);
    if (pPerson == nullptr) {
        std::cerr << "user " << id << " is not in the roster\n";
        std::exit(2);
    }
    auto pPlayer = std::make_unique<PlayerInfo>();
    pPlayer->FillFromPlayerInfoBody(pPerson->ToPlayerInfo(PERSONSTATUS_SEATED, seat, -1));
    CPlayerManager::GetInstance()->InsertPlayer(std::move(pPlayer), true);
}

class CPlayer {
public:
    CPlayer(CMainFrame* pFrame, std::string recordFolder)
        : m_pFrame(pFrame), m_recordFolder(std::move(recordFolder)) {}

    std::string Run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "hover") {
            CHeadlessScreen::Instance().MoveMouse(ReadPoint(in));
        } else if (command == "click") {
            const CPoint at = ReadPoint(in);
            CHeadlessScreen::Instance().MoveMouse(at);
            Pump();
            if (CClock::IsManual()) {
                CClock::Advance(1000);
            }
            CHeadlessScreen::Instance().Click(at);
        } else if (command == "press") {
            int nId = 0;
            in >> nId;
            CBitmapViewer* pViewer = Bar().GetViewer(nId);
            if (pViewer == nullptr) {
                return "error no button " + std::to_string(nId);
            }
            CRect rect;
            pViewer->GetWindowRect(&rect);
            CHeadlessScreen::Instance().Click(rect.CenterPoint());
        } else if (command == "box") {
            int answer = 0;
            in >> answer;
            m_boxes.Answer(answer);
        } else if (command == "dialog") {
            int nId = 0;
            in >> nId;
            m_dialogs.Answer(nId);
        } else if (command == "advance") {
            int ms = 0;
            int step = 1000;
            in >> ms >> step;
            for (int done = 0; done < ms; done += step) {
                CClock::Advance(static_cast<std::uint64_t>(std::min(step, ms - done)));
                Pump();
            }
        } else if (command == "state") {
            Pump();
            return Report();
        } else if (command == "stone") {
            short x = 0;
            short y = 0;
            in >> x >> y;
            CBasePoint point(x, y);
            CBasePiece piece;
            return "colour " + std::to_string(Diagram()->HasPiece(&point, &piece) ? piece.GetColour() : -1);
        } else if (command == "watch") {
            m_watched = ReadPoint(in);
            m_watchedPixel = PixelAt(m_watched);
            m_watching = true;
        } else if (command == "shot") {
            std::string png;
            in >> png;
            Pump();
            if (!CHeadlessScreen::Instance().Screenshot(png)) {
                return "error screenshot";
            }
        } else {
            return "error unknown command";
        }
        Pump();
        return "ok";
    }

    // Tells once the watched point shows something else.
    void ReportPainted() {
        if (!m_watching || PixelAt(m_watched) == m_watchedPixel) {
            return;
        }
        m_watching = false;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::cout << "painted " << now.tv_sec * 1000000LL + now.tv_nsec / 1000 << std::endl;
    }

private:
    static CBaseDiagram* Diagram() { return CSingletonDiagramFactory::GetInstance(); }
    CButtonBoard& Bar() const { return *m_pFrame->m_wndView.GetButtonImp()->m_pBoard; }

    // The screen point of the board's point read as "X Y".
    static CPoint ReadPoint(std::istream& in) {
        short x = 0;
        short y = 0;
        in >> x >> y;
        CBaseBoard* pBoard = CSingletonBoardFactory::GetInstance();
        CRect rect;
        pBoard->GetWindowRect(&rect);
        const CPoint point = pBoard->BoardToScreen(CBasePoint(x, y));
        return CPoint(rect.left + point.x, rect.top + point.y);
    }

    // What the frame's surface, the board's drawn on it, holds at the screen point.
    CSurface::Pixel PixelAt(CPoint screen) const {
        WindowPtr frame = CWindowManager::Instance().Find(m_pFrame->GetSafeHwnd());
        if (frame == nullptr) {
            return 0;
        }
        std::shared_ptr<CSurface> surface = CWindowDc::SurfaceOf(*frame);
        const CPoint at(screen.x - frame->rect.left, screen.y - frame->rect.top);
        if (surface == nullptr || at.x < 0 || at.y < 0 || at.x >= surface->Width() ||
            at.y >= surface->Height()) {
            return 0;
        }
        CSurfaceLock lock(surface.get());
        return surface->At(at.x, at.y);
    }

    // Fields "name=value" apart by blanks; the texts last, apart by " | ".
    std::string Report() const {
        CPlayerManager* pPlayers = CPlayerManager::GetInstance();
        CBaseBoard* pBoard = CSingletonBoardFactory::GetInstance();
        const CMainView& view = m_pFrame->m_wndView;
        std::ostringstream out;
        out << "game=" << CSingletonGameParas::m_nGameState << " turn=" << pPlayers->GetTurnSeat()
            << " stones=" << Diagram()->m_mapPiece.size() << " round=" << Diagram()->GetRound()
            << " clicklock=" << g_nClickLock << " recoveries=" << g_nRecoveries << " locked=" << (pBoard->IsLocked() ? 1 : 0)
            << " result=" << pBoard->m_nResultSeat << " colour=" << view.m_sideMe.nColour
            << " opponentcolour=" << view.m_sideOpponent.nColour << " steps=" << view.m_sideMe.nSteps
            << " opponentsteps=" << view.m_sideOpponent.nSteps << " records=" << Records()
            << " boxes=" << m_boxes.Shown().size() << " dialogs=" << m_dialogs.Dialogs().size()
            << " manual=" << (pBoard->m_pManualDlg != nullptr ? 1 : 0) << " studylines=" << StudyLines()
            << " studystones=" << StudyStones() << " bar=";
        const char* comma = "";
        for (const auto& [nId, pButton] : Bar().GetButtons()) {
            if (pButton->m_bEnabled) {
                out << comma << nId;
                comma = ",";
            }
        }
        out << " texts=";
        for (const MessageBoxRecord& box : m_boxes.Shown()) {
            out << " | box " << box.text.GetString();
        }
        for (const std::string& text : m_dialogs.Texts()) {
            out << " | dialog " << text;
        }
        return out.str();
    }

    // The record-study window the board opened last: the moves it lists and the stones on its board.
    static std::size_t StudyLines() {
        const CDialogManual* pManual = CSingletonBoardFactory::GetInstance()->m_pManualDlg;
        return pManual != nullptr ? pManual->m_mapRecord.size() : 0;
    }
    static std::size_t StudyStones() {
        CDialogManual* pManual = CSingletonBoardFactory::GetInstance()->m_pManualDlg;
        return pManual != nullptr ? pManual->m_studyImp.m_pBoard->GetDiagram()->m_mapPiece.size() : 0;
    }

    int Records() const {
        int n = 0;
        for (const auto& file : std::filesystem::directory_iterator(m_recordFolder)) {
            n += file.path().extension() == ".wzr" ? 1 : 0;
        }
        return n;
    }

    CMainFrame* m_pFrame;
    std::string m_recordFolder;
    CMessageBoxQueue m_boxes;
    CSkinnedDialogQueue m_dialogs;
    bool m_watching = false;
    CPoint m_watched;
    CSurface::Pixel m_watchedPixel = 0;
};

// Runs the whole lines read so far, answering each.
void RunLines(CPlayer& player, std::string& pending) {
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        Pump();
        const std::string answer = player.Run(line);
        std::cout << "> " << answer << std::endl;
    }
}

// The program's own loop on the real clock, standard input watched by it; until standard input ends.
void RunOnRealClock(CPlayer& player) {
    std::string pending;
    CMessageLoop& loop = CMessageLoop::Instance();
    int watch = 0;
    watch = loop.Watch(STDIN_FILENO, POLLIN, [&](short) {
        char buffer[512];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            loop.Unwatch(watch);
            PostQuitMessage(0);
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        RunLines(player, pending);
    });
    MSG msg;
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle as the application's loop is.
            CGdiObject::DeleteTempMap();
            CDC::DeleteTempMap();
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        player.ReportPainted();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool realClock = argc == 10 && std::string(argv[9]) == "real";
    if (argc != 9 && !realClock) {
        std::cerr << "usage: table_player PORT ROSTER UID OPPONENT DESK SEAT SUBTYPE RECORDS [real]\n";
        return 2;
    }
    const int port = std::atoi(argv[1]);
    tableserver::Roster roster = tableserver::Roster::Read(argv[2]);
    const auto me = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const auto opponent = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
    const auto desk = static_cast<short>(std::atoi(argv[5]));
    const auto seat = static_cast<short>(std::atoi(argv[6]));
    const auto subType = static_cast<short>(std::atoi(argv[7]));
    const std::string records = argv[8];

    setenv("TARVIK_DISPLAY", "headless", 1);
    StartDisplay();
    if (!realClock) {
        CClock::UseManual(100000);
    }
    SetScreenSize(1024, 768);
    SetWaveResourceLookup(&FindWaveResource);
    RegisterGameSocketControl();
    RegisterChatControl();
    RegisterPersonListControl();
    RegisterXmlDocument();
    // The skin and the settings beside the build's program.
    SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
    CWinApp app("Tarvik");
    CSkinManager::GetInstance()->LoadSkin();

    // What the lobby hands over before it shows the table.
    CSingletonGameParas::m_nReviewMode = 0;
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
    CSingletonGameParas::m_nSeatNum = 2;
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    CSingletonGameParas::m_nSubType = subType;
    CSingletonGameParas::m_nSubTypeParam = subType;
    CSingletonGameParas::m_strServerIp = "127.0.0.1";
    CSingletonGameParas::m_nServerPort = port;
    CSingletonGameParas::m_bUseProxy = 0;
    CSingletonGameParas::m_nDeskNo = desk;
    AddPlayer(roster, me, seat);
    AddPlayer(roster, opponent, static_cast<short>(1 - seat));
    CPlayerManager::GetInstance()->SetMyId(me);

    auto* pFrame = new CMainFrame;
    if (!pFrame->LoadFrame(128)) {
        std::cerr << "the table's frame cannot be made\n";
        return 1;
    }
    app.m_pMainWnd = pFrame;
    // The view read the settings; the records go where the test looks, saved without asking.
    g_nSaveType = 1;
    g_strManualPath = PathMap::ToWindows(records).c_str();
    CPlayer player(pFrame, records);
    pFrame->AddMessageListener(MakeListener());
    pFrame->ConnectGameServer();
    pFrame->ActivateFrame();
    if (realClock) {
        RunOnRealClock(player);
        return 0;
    }

    std::string pending;
    for (;;) {
        Pump();
        player.ReportPainted();
        if (!WaitForInput()) {
            continue;
        }
        char buffer[512];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        RunLines(player, pending);
    }
    return 0;
}
