// One user of the system as people run it: a registry and a runtime folder of the user's own (so
// that two tables run side by side on one machine), the table program registered by its own
// "-RegServer" start, the lobby stand-in that starts it with "-Embedding" and seats the user at the
// desk, and the table's window on the X display. The test's process must be the sub-reaper of what
// its children leave behind: the table, started detached, is then the test's to wait for and end.
// Everything still running when the object goes is killed by its process id.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/process/ScreenProbe.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/lobby/LobbyProcess.h"

struct DeskPlace {
    unsigned uid;
    // GBK, as the programs hold them.
    std::string userName;
    std::string nickName;
    short seat;
    // -1 for a player.
    short watch = -1;
};

class CTableUser {
public:
    // The lobby knows the user and the players at the desk, of the room's rule (the subtype: 1
    // free, 0 with forbidden moves).
    CTableUser(const DeskPlace& me, const std::vector<DeskPlace>& others, short desk, short subType, int port,
               const std::string& display);
    ~CTableUser();
    CTableUser(const CTableUser&) = delete;
    CTableUser& operator=(const CTableUser&) = delete;

    // Registers the table program and starts the lobby, which starts the table, then runs the loop
    // until the table's window, one the screen did not show before, is on the screen; false when
    // the registration failed or the window did not come.
    bool Start(const CScreenProbe& screen);
    const ShownWindow& Window() const { return m_window; }
    // The table's process (the one that offers its object in the user's registry), 0 before it did.
    pid_t TablePid();
    bool TableRunning();
    // Runs the loop until the table has ended; its exit status, -1 when a signal ended it or it did not.
    int WaitForTableEnd();
    const DeskPlace& Me() const { return m_me; }
    std::string LobbyOutput() const { return m_lobby != nullptr ? m_lobby->Output() : ""; }

    // A point of the table's view (the skin's coordinates) on the screen.
    POINT At(POINT inView) const;
    CRect At(const CRect& inView) const;

private:
    // Points the registry and the runtime folder at the user's own while it lives.
    class CEnvironment;

    DeskPlace m_me;
    std::string m_display;
    CScratchFolder m_files;
    // Made private to the user, as the program wants its runtime folder.
    CScratchFolder m_runtime;
    std::unique_ptr<CLobbyProcess> m_lobby;
    ShownWindow m_window{};
    pid_t m_nTable = 0;
    bool m_bTableEnded = false;
    int m_nTableStatus = -1;
};
