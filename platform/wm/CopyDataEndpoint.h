// The process's copy-data endpoint: how a program this process started (the show tool) reaches one
// of its windows with WM_COPYDATA. A Unix packet socket in the per-user runtime folder
// (platform/base/RuntimeFolder.h) takes, from programs of this user only, one request per
// connection: a window handle and a message, 32 bits each. Only WM_COPYDATA to a live window is
// delivered, on the user-interface thread as a sent message without data, and answered with 0;
// anything else is dropped unanswered. While the endpoint is open, WinExec hands its
// address to the programs it starts (platform/shell/Shell.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/wm/WindowDefs.h"

class CCopyDataEndpoint {
public:
    struct Request {
        std::int32_t hwnd;
        std::uint32_t message;
    };
    static constexpr std::size_t kMaxConnections = 16;

    static CCopyDataEndpoint& Instance();
    ~CCopyDataEndpoint();
    CCopyDataEndpoint(const CCopyDataEndpoint&) = delete;
    CCopyDataEndpoint& operator=(const CCopyDataEndpoint&) = delete;

    // Makes the socket when it is not open yet; false when the folder is not safe or the socket
    // cannot be made.
    bool Open();
    // Drops the connections and removes the socket.
    void Close();
    // Empty while closed.
    const std::string& GetAddress() const { return m_address; }

    // The other side: sends the request to the endpoint at the address and waits up to the time for
    // the answer. False when nothing answered.
    static bool Send(const std::string& address, std::int32_t hwnd, UINT message, int nTimeoutMs,
                     LRESULT* pResult = nullptr);

private:
    CCopyDataEndpoint();
    void Accept();
    void Serve(int fd);
    void Drop(int fd);

    std::string m_address;
    int m_listener = -1;
    int m_nWatch = 0;
    // Connection descriptor -> its watch.
    std::map<int, int> m_connections;
};
