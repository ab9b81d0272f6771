// The real table server program, run with arguments: its standard input and output are pipes (the
// control channel's commands go in, their answers come out), its standard error goes to a file of its
// own (a pipe nobody reads would stop a chatty server).
// The program is killed, if it still runs, when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

class CTableServerProcess {
public:
    explicit CTableServerProcess(const std::vector<std::string>& args);
    ~CTableServerProcess();
    CTableServerProcess(const CTableServerProcess&) = delete;
    CTableServerProcess& operator=(const CTableServerProcess&) = delete;

    // One line of standard output, waiting for it at most half a minute (a failure); empty at its end.
    std::string ReadLine();
    // What the program wrote on standard error so far.
    std::string ReadErrors() const;
    // The port of a "listening <port>" first line, read now; 0 when the line says otherwise.
    int ReadListeningPort();
    // One line to standard input, and the line of standard output that answers it, waited for.
    std::string Command(const std::string& line);
    void Signal(int signal);
    // Its exit status; -1 when a signal ended it.
    int Wait();

private:
    CScratchFolder m_folder;
    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
};
