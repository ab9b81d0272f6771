// A client of the local-server transport inside the test's own process: it sends request lines
// and runs the loop, which serves them, until the answer has come. Event lines are kept apart.
#pragma once

#include <string>
#include <vector>

class CTransportPeer {
public:
    explicit CTransportPeer(const std::string& address);
    ~CTransportPeer();
    CTransportPeer(const CTransportPeer&) = delete;
    CTransportPeer& operator=(const CTransportPeer&) = delete;

    // The bytes as they are, "\n" not added.
    void SendRaw(const std::string& bytes);
    // The answer to the line, or "" (with a test failure) when none comes.
    std::string Request(const std::string& line);
    std::vector<std::string> TakeEvents();
    // Runs the loop until the server has closed the connection.
    bool WaitClosed();
    void Close();

private:
    bool Read();

    int m_fd = -1;
    bool m_bClosed = false;
    std::string m_input;
    std::vector<std::string> m_answers;
    std::vector<std::string> m_events;
};
