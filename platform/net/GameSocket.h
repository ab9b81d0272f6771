// The socket control's interface as the main frame calls it, and the events it raises. Texts are
// GBK; every call and every event happens on the user-interface thread. The frame hosts the control
// by its class id and takes this interface from it by its interface id.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

inline constexpr CLSID CLSID_GameSocketControl{
    0x9C148026, 0x3295, 0x4CAB, {0xAC, 0x34, 0x7B, 0x9D, 0xA6, 0x9E, 0x0D, 0x7A}};
inline constexpr IID IID_IGameSocketControl{
    0x7A878351, 0x1677, 0x440C, {0x9A, 0x83, 0xEA, 0x4E, 0x70, 0x20, 0xA0, 0x33}};

// What the control reports; the sink is the frame (or a test).
class IGameSocketEvents {
public:
    // 1: connected (through the proxy, if one is set); 0: the attempt failed.
    virtual void OnConnected(short result) = 0;
    // Exactly the count bytes last asked for with ReceiveBytes; data is valid during the call only.
    virtual void OnDataArrived(const BYTE* data, long count) = 0;

protected:
    ~IGameSocketEvents() = default;
};

class IGameSocketControl : public IUnknown {
public:
    // Proxy types: 1 HTTP (CONNECT), 2 SOCKS4, 3 SOCKS4 with the user name as its user id, 4 SOCKS5;
    // any other type connects directly.
    static constexpr short PROXY_HTTP = 1;
    static constexpr short PROXY_SOCKS4 = 2;
    static constexpr short PROXY_SOCKS4_USER = 3;
    static constexpr short PROXY_SOCKS5 = 4;

    // Where the events go; nullptr drops them.
    virtual void SetEventSink(IGameSocketEvents* sink) = 0;

    // Ends the connection or the attempt under way, with its request and buffered bytes; no event
    // of it comes afterwards.
    virtual void CloseSocket() = 0;
    // Ends any earlier connection and starts a new one to a host name, IPv4 or IPv6 address; the
    // outcome comes later as OnConnected. False when the arguments are unusable (OnConnected(0)
    // follows all the same).
    virtual bool ConnectSocket(const char* address, long port) = 0;
    // Queues the whole block for sending in order; returns the count taken, 0 when not connected.
    virtual short SendData(const BYTE* block, short length, short flags) = 0;
    // Both apply to every ConnectSocket from now on; an empty user name means no authentication.
    virtual void SetProxyServer(short type, const char* address, long port) = 0;
    virtual void SetProxyServerAuth(short type, const char* address, long port, const char* user,
                                    const char* password) = 0;
    // The next OnDataArrived delivers exactly the next n bytes of the stream. False for a count out
    // of bounds, which asks for nothing.
    virtual bool ReceiveBytes(long n) = 0;
};
