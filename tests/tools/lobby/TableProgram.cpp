#include "tests/tools/lobby/TableProgram.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>

#include "app/StartGameInterface.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/support/LoopRunner.h"

CTableProgram::CTableProgram() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    CProgramProcess registering({"-RegServer"});
    m_bRegistered = registering.Wait() == 0;
}

CTableProgram::~CTableProgram() {
    if (m_nWatched > 0) {
        ::kill(m_nWatched, SIGKILL);
        ::waitpid(m_nWatched, nullptr, 0);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

pid_t CTableProgram::Offering() {
    HKEY key = nullptr;
    DWORD pid = 0;
    DWORD size = sizeof pid;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(CLSID_StartGame).c_str(), 0, KEY_READ,
                     &key) != ERROR_SUCCESS) {
        return 0;
    }
    RegQueryValueEx(key, "Process", nullptr, nullptr, reinterpret_cast<BYTE*>(&pid), &size);
    RegCloseKey(key);
    return static_cast<pid_t>(pid);
}

int CTableProgram::WaitForEnd(pid_t pid) {
    m_nWatched = pid;
    int status = 0;
    // Until the starter's first child has ended the table is not the test's to wait for (ECHILD).
    if (!RunLoopUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
        return -1;
    }
    m_nWatched = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
