// The client end of the local-server transport (platform/com/LocalServer.h): finds the address a
// serving process recorded, connects only to a socket of this user in a safe runtime folder, and
// sends request lines (platform/com/TransportLine.h), waiting for each answer. Event lines that
// arrive meanwhile are kept for the caller.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Guid.h"

class CLocalServerClient {
public:
    // The address recorded for the class; empty when no process offers it.
    static std::string FindAddress(REFCLSID clsid);

    CLocalServerClient() = default;
    ~CLocalServerClient();
    CLocalServerClient(const CLocalServerClient&) = delete;
    CLocalServerClient& operator=(const CLocalServerClient&) = delete;

    // False, with the reason, when the socket's folder is not safe, the socket is not this user's
    // or nobody answers there.
    bool Connect(const std::string& address, std::string* problem);
    void Close();

    // Sends the line (without its "\n") and waits up to timeoutMs for the answer; nullopt when the
    // connection ends or the time runs out first.
    std::optional<std::string> Request(const std::string& line, int timeoutMs);
    // Waits up to timeoutMs for an event line unless one is kept already; false when none comes.
    bool WaitForEvent(int timeoutMs);
    // The event lines received so far, oldest first; they are forgotten.
    std::vector<std::string> TakeEvents();

private:
    // Reads what has come; false when the connection ended.
    bool Receive(int timeoutMs);

    int m_fd = -1;
    std::string m_input;
    std::deque<std::string> m_answers;
    std::vector<std::string> m_events;
};
