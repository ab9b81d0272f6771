// A loopback port that refuses connections at once: bound, never listening, for as long as the
// object lives, so no other process can take the port meanwhile.
#pragma once

class CClosedPort {
public:
    CClosedPort();
    ~CClosedPort();
    CClosedPort(const CClosedPort&) = delete;
    CClosedPort& operator=(const CClosedPort&) = delete;

    unsigned short Port() const { return m_port; }

protected:
    int m_fd;
    unsigned short m_port = 0;
};
