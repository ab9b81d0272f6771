// A real proxy server from the system's packages, started on a free loopback port with its own
// small configuration in a scratch folder, and stopped (with every process it forked) when the
// object goes.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/ScratchFolder.h"

class CProxyProcess {
public:
    // tinyproxy: HTTP CONNECT; microsocks: SOCKS5; dante: SOCKS4 and SOCKS5 without authentication.
    enum class Kind { Tinyproxy, Microsocks, Dante };

    // With a user name the proxy accepts only that user and password (not for dante, which checks
    // system accounts).
    CProxyProcess(Kind kind, const std::string& user = "", const std::string& password = "");
    ~CProxyProcess();
    CProxyProcess(const CProxyProcess&) = delete;
    CProxyProcess& operator=(const CProxyProcess&) = delete;

    // Once it accepts connections; otherwise Problem says why, with what the proxy wrote.
    bool Started() const { return m_bStarted; }
    const std::string& Problem() const { return m_strProblem; }
    unsigned short Port() const { return m_nPort; }

private:
    bool Spawn(const std::string& program, const char* const* arguments);
    bool WaitUntilAccepting();

    CScratchFolder m_folder;
    unsigned short m_nPort = 0;
    pid_t m_pid = -1;
    bool m_bStarted = false;
    std::string m_strProblem;
};
