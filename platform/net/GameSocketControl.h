// The socket control: one TCP connection to the game server, directly or through a proxy, run on
// the loop through descriptor watches. Name lookups run on a helper thread; the connection timeout,
// the lookup's answer and deliveries of bytes that are already buffered come through a hidden
// window of the control's own, so every event arrives from the loop, inside nested loops too, and
// never from inside a call the frame makes.
//
// A connection the server closes or resets is dropped quietly: no event, sending takes nothing,
// and bytes received before the end are still delivered on request. The frame notices through its
// watchdog timer.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/GameSocket.h"
#include "platform/net/NameLookup.h"
#include "platform/net/ProxyHandshake.h"
#include "platform/wm/WindowDefs.h"

// Reference counted: the creator holds the first reference, and the last Release deletes it.
class CGameSocketControl : public CRefCounted<IGameSocketControl> {
public:
    // From ConnectSocket to OnConnected at most, proxy talk included.
    static constexpr UINT kConnectTimeoutMs = 20000;
    // The largest block one ReceiveBytes may ask for.
    static constexpr long kMaxReceive = 1 << 20;

    CGameSocketControl();
    CGameSocketControl(const CGameSocketControl&) = delete;
    CGameSocketControl& operator=(const CGameSocketControl&) = delete;

    // IUnknown and IGameSocketControl.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    void SetEventSink(IGameSocketEvents* sink) override;
    void CloseSocket() override;
    bool ConnectSocket(const char* address, long port) override;
    short SendData(const BYTE* block, short length, short flags) override;
    void SetProxyServer(short type, const char* address, long port) override;
    void SetProxyServerAuth(short type, const char* address, long port, const char* user,
                            const char* password) override;
    bool ReceiveBytes(long n) override;

protected:
    ~CGameSocketControl() override;

private:
    enum class State { Idle, Resolving, Connecting, Handshaking, Connected };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnWindowMessage(UINT message, WPARAM wParam);

    bool UsesProxy() const;
    void Resolve(const std::string& host, int family);
    void OnLookupDone();
    void ConnectNext();
    void OnSocketEvent(short revents);
    void OnConnectDone();
    // Reads what the socket has; on a hang-up everything, beyond the read-ahead too.
    void ReadAvailable(bool hangup);
    void AfterReceiving();
    void WritePending();
    // The other end closed or reset: an attempt fails, a connection ends quietly.
    void PeerGone();
    std::size_t ReadLimit() const;
    void WatchSocket();
    void CloseDescriptor();
    // Ends the attempt under way and reports it.
    void Fail();
    void ReportConnected();
    void Deliver();
    void PostToSelf(UINT message);
    // Drops the connection or attempt with everything it left behind, and starts a new generation.
    void EndConnection();

    HWND m_hWnd = nullptr;
    IGameSocketEvents* m_pSink = nullptr;
    // Cleared by the destructor, so that an event handler that destroys the control is noticed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    short m_nProxyType = 0;
    std::string m_strProxyHost;
    long m_nProxyPort = 0;
    std::string m_strProxyUser;
    std::string m_strProxyPassword;

    // The attempt or connection; every new one gets a new generation, and messages of older ones
    // are ignored.
    WPARAM m_nGeneration = 0;
    State m_state = State::Idle;
    std::string m_strHost;
    unsigned short m_nPort = 0;
    // The lookup under way (the server's own name first for SOCKS4), the addresses of the first
    // hop and the next to try.
    std::unique_ptr<CNameLookup> m_lookup;
    bool m_bResolvingTarget = false;
    std::vector<sockaddr_storage> m_addresses;
    std::size_t m_nNextAddress = 0;
    int m_fd = -1;
    int m_nWatch = 0;
    short m_nWatchedEvents = 0;
    std::unique_ptr<CProxyHandshake> m_handshake;
    std::vector<BYTE> m_proxyReply;

    std::vector<BYTE> m_outgoing;
    std::size_t m_nSent = 0;
    std::deque<BYTE> m_incoming;
    long m_nRequested = 0;
    bool m_bDelivering = false;
};

// Makes the control known by its class id, so that a window can host it (CWnd::CreateControl).
void RegisterGameSocketControl();
