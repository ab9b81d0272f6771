// A host name looked up on a helper thread, so that the loop never waits for the resolver. When the
// answer is in, the lookup posts a message to a window; destroying the lookup first cancels it, and
// no message comes afterwards.
#pragma once

#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/wm/WindowDefs.h"

class CNameLookup {
public:
    // family: AF_UNSPEC for any address, AF_INET for IPv4 only.
    CNameLookup(const std::string& name, int family, HWND hwnd, UINT message, WPARAM wParam);
    ~CNameLookup();
    CNameLookup(const CNameLookup&) = delete;
    CNameLookup& operator=(const CNameLookup&) = delete;

    // After the message: the addresses in the resolver's order, none for an unknown name.
    std::vector<sockaddr_storage> Addresses() const;

private:
    struct Job;
    std::shared_ptr<Job> m_job;
};
