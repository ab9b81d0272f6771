// The program itself, started by a test as the shell or the lobby would: the test's environment
// (its registry, its runtime folder) on the headless screen or on the X display it is given, its
// output in a file of its own. A program still running when the object goes is killed.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

class CProgramProcess {
public:
    CProgramProcess(const std::vector<std::string>& args, const std::string& display = "");
    ~CProgramProcess();
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    // Whether it has not ended yet.
    bool Running();
    // Runs the loop until it ends; its exit status, -1 when a signal ended it or it did not end.
    int Wait();
    void Kill(int signal);
    // What it wrote on its standard output and error.
    std::string Output() const;

private:
    CScratchFolder m_folder;
    pid_t m_pid = -1;
    bool m_bEnded = false;
    int m_nStatus = -1;
};

// The process that holds the single-instance lock in the runtime folder, or 0 when none does;
// asked of the kernel's lock list, so that looking takes no lock.
pid_t SingleInstanceHolder(const std::string& runtimeFolder);

// The process that offers StartGame now (the registry's record of its address), 0 for none.
pid_t StartGameOffering();
