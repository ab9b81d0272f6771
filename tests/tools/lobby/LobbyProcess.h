// The lobby program started by a test: its standard output read as the test's loop runs (the test
// serves the lobby's calls on that loop), its standard input open until the test closes it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class CLobbyProcess {
public:
    // Starts the lobby with the arguments and the test's environment, DISPLAY as given ("" for none).
    CLobbyProcess(const std::vector<std::string>& args, const std::string& display = "");
    ~CLobbyProcess();
    CLobbyProcess(const CLobbyProcess&) = delete;
    CLobbyProcess& operator=(const CLobbyProcess&) = delete;

    // Runs the loop until the lobby has printed a line holding the text.
    bool WaitForOutput(const std::string& text);
    // Closes its input and runs the loop until it ends; its exit status, -1 when it did not end.
    int Finish();
    const std::string& Output() const { return m_output; }
    std::vector<std::string> Lines() const;

private:
    bool Read();

    pid_t m_pid = -1;
    int m_out = -1;
    int m_in = -1;
    bool m_bEnded = false;
    std::string m_output;
};
