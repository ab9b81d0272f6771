// The table program as the lobby starts it: registered by its own "-RegServer" start, then started
// by the lobby, detached, with "-Embedding". The test's process adopts what its children leave
// behind, so that it can wait for the table to end and take its exit status; a table still
// running when the object goes is killed.
#pragma once

#include <sys/types.h>

class CTableProgram {
public:
    // Registers the program in the registry the test's environment names.
    CTableProgram();
    ~CTableProgram();
    CTableProgram(const CTableProgram&) = delete;
    CTableProgram& operator=(const CTableProgram&) = delete;

    bool IsRegistered() const { return m_bRegistered; }
    // Runs the loop until that process, adopted by the test's, ends; its exit status, -1 when a
    // signal ended it or it did not end.
    int WaitForEnd(pid_t pid);

private:
    bool m_bRegistered = false;
    pid_t m_nWatched = 0;
};
