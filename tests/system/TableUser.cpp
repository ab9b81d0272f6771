#include "tests/system/TableUser.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include "app/StartGameInterface.h"
#include "platform/base/Gbk.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"
#include "platform/wm/ScreenMetrics.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/LoopRunner.h"

namespace {

// The table's window: the frame, with the table's title.
const char kTableTitle[] = "五子棋";

// Builds the launch file's line that defines a person under a name which later lines use. The sign
// of watch picks the status: -1 gives 4, 0 or more gives 5.
std::string Person(const char* name, const DeskPlace& p, short desk) {
    // The launch file is UTF-8.
    return std::string("person ") + name + " id=" + std::to_string(p.uid) + " username=\"" +
           Gbk::ToUtf8(p.userName) + "\" nickname=\"" + Gbk::ToUtf8(p.nickName) +
           "\" deskno=" + std::to_string(desk) + " seatno=" + std::to_string(p.seat) +
           " watchno=" + std::to_string(p.watch) +
           // Seated or watching.
           " status=" + (p.watch < 0 ? "4" : "5") + "\n";
}

}  // namespace

class CTableUser::CEnvironment {
public:
    // Environment variables belong to the whole test process, so these objects are kept in narrow
    // scopes; a program started inside one inherits the user's values.
    CEnvironment(const CScratchFolder& files, const CScratchFolder& runtime) {
        m_registry.Set(files.Native("registry").c_str());
        m_runtime.Set(runtime.Native().c_str());
    }

private:
    CEnvironmentGuard m_registry{"TARVIK_REGISTRY"};
    CEnvironmentGuard m_runtime{"XDG_RUNTIME_DIR"};
};

CTableUser::CTableUser(const DeskPlace& me, const std::vector<DeskPlace>& others, short desk, short subType,
                       int port, const std::string& display)
    : m_me(me), m_display(display) {
    std::string launch = "# the lobby seats its user at the desk and shows the table\n";
    launch += Person("me", me, desk);
    // Everyone is defined before the calls that name them. The others become p0, p1 and so on by
    // index, and the AddPerson loop further down must build the same names.
    for (std::size_t i = 0; i < others.size(); ++i) {
        launch += Person(("p" + std::to_string(i)).c_str(), others[i], desk);
    }
    launch += "create a\nadvise a\ncall a SetSubType 0 102 " + std::to_string(subType) +
              " 0\ncall a SetSeatNum 2\n";
    launch += "call a AddPerson me\n";
    for (std::size_t i = 0; i < others.size(); ++i) {
        launch += "call a AddPerson p" + std::to_string(i) + "\n";
    }
    launch +=
        "call a SetMe \"" + Gbk::ToUtf8(me.userName) + "\"\ncall a SetMyID " + std::to_string(me.uid) + "\n";
    launch += "call a SetGameSockIp \"127.0.0.1\" " + std::to_string(port) + "\n";
    launch += "call a AddRoomInfo " + std::to_string(desk) + " 1 77\n";
    // A player's watch of -1 gives style 0, a watcher's 0 or more gives style 1.
    launch += std::string("call a SetWatchStyle ") + (me.watch < 0 ? "0" : "1") + "\n";
    launch += "call a ShowWindow\n";
    m_files.Put("launch.txt", launch);
}

CTableUser::~CTableUser() {
    m_lobby.reset();
    // An id whose end was already collected may belong to another process by now, and an id of 0
    // would make kill signal the test's own process group. The waitpid collects the killed table
    // so that no zombie stays behind.
    if (m_nTable > 0 && !m_bTableEnded) {
        ::kill(m_nTable, SIGKILL);
        ::waitpid(m_nTable, nullptr, 0);
    }
}

bool CTableUser::Start(const CScreenProbe& screen) {
    // Another user's table on the same display bears the same title, so the new window is known by
    // its id not being in this list, which must be taken before the lobby starts.
    std::vector<unsigned long> before;
    for (const ShownWindow& w : screen.Windows()) {
        before.push_back(w.xid);
    }
    {
        CEnvironment mine(m_files, m_runtime);
        CProgramProcess registering({"-RegServer"});
        // The registering run has to finish first, because the lobby starts the table through what
        // it registered.
        if (registering.Wait() != 0) {
            ADD_FAILURE() << "the table program did not register: " << registering.Output();
            return false;
        }
        m_lobby = std::make_unique<CLobbyProcess>(
            std::vector<std::string>{"--stay", "--timeout", "20", m_files.Native("launch.txt")}, m_display);
    }
    // The children have their own copy of the environment by now, so the loop runs with the guards
    // already gone.
    bool found = false;
    RunLoopUntil([&] {
        for (const ShownWindow& w : screen.Windows()) {
            if (w.title == kTableTitle && std::find(before.begin(), before.end(), w.xid) == before.end()) {
                m_window = w;
                found = true;
            }
        }
        return found;
    });
    // A window alone is not enough: without the process id the table could be neither watched nor
    // ended. This call also caches the id for the destructor.
    return found && TablePid() > 0;
}

// A missing key or value leaves the id at 0, which is not taken as a final answer: the next call
// looks again. A nonzero id is kept for good.
pid_t CTableUser::TablePid() {
    if (m_nTable > 0) {
        return m_nTable;
    }
    CEnvironment mine(m_files, m_runtime);
    HKEY key = nullptr;
    DWORD pid = 0;
    DWORD size = sizeof pid;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(CLSID_StartGame).c_str(), 0, KEY_READ,
                     &key) == ERROR_SUCCESS) {
        RegQueryValueEx(key, "Process", nullptr, nullptr, reinterpret_cast<BYTE*>(&pid), &size);
        RegCloseKey(key);
    }
    m_nTable = static_cast<pid_t>(pid);
    return m_nTable;
}

bool CTableUser::TableRunning() {
    if (m_bTableEnded || TablePid() <= 0) {
        return false;
    }
    int status = 0;
    // With WNOHANG the result is 0 while the table runs and its id just once, when it has ended.
    // The end and the status are therefore kept in members, as they cannot be collected a second
    // time.
    if (::waitpid(m_nTable, &status, WNOHANG) == m_nTable) {
        m_bTableEnded = true;
        m_nTableStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return !m_bTableEnded;
}

// Gives -1 as well when no process id was ever registered, since such a table counts as not
// running and the wait is over.
int CTableUser::WaitForTableEnd() {
    RunLoopUntil([&] { return !TableRunning(); });
    return m_bTableEnded ? m_nTableStatus : -1;
}

POINT CTableUser::At(POINT inView) const {
    // The frame has no caption: its client, widened over the side frames, starts below the top
    // frame, and the view fills it.
    return POINT{m_window.rect.left + inView.x, m_window.rect.top + GetSystemMetrics(SM_CYFRAME) + inView.y};
}

// The view is shown unscaled, so only the corner moves and the size stays.
CRect CTableUser::At(const CRect& inView) const {
    const POINT topLeft = At(inView.TopLeft());
    return CRect(topLeft, inView.Size());
}
