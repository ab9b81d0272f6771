// The server end of the local-server transport: other programs of this user reach the objects of
// one class through a Unix socket in the per-user runtime folder (platform/base/RuntimeFolder.h),
// speaking the lines of platform/com/TransportLine.h. While the class is offered its socket's
// address is in the registry, under HKEY_CURRENT_USER "Software\Tarvik\LocalServer\<clsid>":
// "Address" (the socket's path) and "Process" (the serving process's id). An address another
// living process recorded is put back when this one stops offering the class, so a short-lived
// second process does not hide the first.
//
// Requests are read and served on the user-interface thread from the loop's descriptor watch,
// inside modal loops too; a connection's next request waits until its last one is answered. What
// a connection made (objects, advised sinks) goes when it does. Peers of another user are refused,
// and lines, answers waiting to be sent, connections, objects and sinks are bounded: a connection
// that does not read its answers is dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com/ClassFactory.h"

class CLocalServer {
public:
    static constexpr std::size_t kMaxConnections = 16;
    static constexpr std::size_t kMaxObjects = 64;
    static constexpr std::size_t kMaxSinks = 64;
    static constexpr std::size_t kMaxPending = 256 * 1024;

    // The registry key of a class's address, below HKEY_CURRENT_USER.
    static std::string RegistryKey(REFCLSID clsid);

    CLocalServer(REFCLSID clsid, CClassFactory::Creator create, REFIID source);
    // Stops.
    ~CLocalServer();
    CLocalServer(const CLocalServer&) = delete;
    CLocalServer& operator=(const CLocalServer&) = delete;

    // Makes the socket and records its address. E_ACCESSDENIED when the folder is not safe,
    // E_FAIL when the socket cannot be made.
    HRESULT Start();
    // Drops every connection, removes the socket, and, while the address names this process,
    // puts back the one it replaced if that process still lives, else removes it.
    void Stop();

    const std::string& GetAddress() const { return m_address; }
    std::size_t GetConnectionCount() const;

    struct Connection;

private:
    void Accept();

    CLSID m_clsid;
    CClassFactory* m_pFactory;
    IID m_source;
    std::string m_address;
    // What the registry named when this server recorded its own address.
    std::string m_previousAddress;
    DWORD m_nPreviousProcess = 0;
    int m_listener = -1;
    int m_nWatch = 0;
    std::vector<std::shared_ptr<Connection>> m_connections;
};
