/*
 * Resolves a host name on a detached thread and hands the addresses back through a Job that the
 * thread and the lookup object share. The job's mutex orders the two ends: the thread stores its
 * result and posts the message in one locked step, and the destructor sets the cancel flag under
 * the same lock. The addresses are meant to be read once the message has arrived.
 */
#include "platform/net/NameLookup.h"

#include <netdb.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "platform/wm/Window.h"

struct CNameLookup::Job {
    std::mutex mutex;
    bool cancelled = false;
    std::vector<sockaddr_storage> addresses;
};

CNameLookup::CNameLookup(const std::string& name, int family, HWND hwnd, UINT message, WPARAM wParam)
    : m_job(std::make_shared<Job>()) {
    // The thread owns its share of the job, so a lookup cancelled while the resolver still works
    // ends quietly on its own.
    std::thread([job = m_job, name, family, hwnd, message, wParam] {
        addrinfo hints{};
        hints.ai_family = family;
        // Without one socket type in the hints, the resolver may list the same address once per
        // type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        std::vector<sockaddr_storage> addresses;
        if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0) {
            for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
                if (a->ai_addrlen <= sizeof(sockaddr_storage)) {
                    sockaddr_storage address{};
                    std::memcpy(&address, a->ai_addr, a->ai_addrlen);
                    addresses.push_back(address);
                }
            }
            freeaddrinfo(found);
        }
        std::lock_guard<std::mutex> lock(job->mutex);
        if (!job->cancelled) {
            job->addresses = std::move(addresses);
            PostMessage(hwnd, message, wParam, 0);
        }
    }).detach();
}

CNameLookup::~CNameLookup() {
    std::lock_guard<std::mutex> lock(m_job->mutex);
    m_job->cancelled = true;
}

std::vector<sockaddr_storage> CNameLookup::Addresses() const {
    std::lock_guard<std::mutex> lock(m_job->mutex);
    return m_job->addresses;
}
