// A private X server for the tests: Xvfb on a display number it picks itself, gone with the object.
#pragma once

#include <sys/types.h>

#include <string>

class CXvfbServer {
public:
    CXvfbServer() = default;
    ~CXvfbServer();
    CXvfbServer(const CXvfbServer&) = delete;
    CXvfbServer& operator=(const CXvfbServer&) = delete;

    // Starts the server with one screen of the given size and waits until it takes connections;
    // false, with the reason, when it cannot start.
    bool Start(int width, int height, std::string* failure);
    // The display name, ":N".
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};
