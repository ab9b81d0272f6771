#include "tests/tools/lobby/TableProgram.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>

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
