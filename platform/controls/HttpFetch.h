// One http GET on the loop: the name looked up on a helper thread, a non-blocking connection
// through descriptor watches, redirects followed, and a time limit on the one clock, so that the
// loop never waits for the network. Bounded: a body larger than kMaxBody, more than kMaxRedirects
// redirects, or kTimeoutMs from the start to the last byte end the fetch as failed.
//
// The fetch reports once, from the loop and never from inside the constructor; the report is the
// last thing it does, so the receiver may destroy it there. Destroying it earlier cancels it.
#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/WebAddress.h"
#include "platform/net/NameLookup.h"
#include "platform/wm/WindowDefs.h"

class CHttpFetch {
public:
    static constexpr std::size_t kMaxBody = 1 << 20;
    static constexpr int kMaxRedirects = 3;
    static constexpr UINT kTimeoutMs = 10000;

    struct Result {
        bool bOk = false;     // a 200 answer, whole
        std::string strUrl;   // the address that answered, after the redirects
        std::string strType;  // its Content-Type
        std::vector<std::uint8_t> body;
    };
    using Done = std::function<void(Result)>;

    // url: an absolute http address; any other fails (reported from the loop like the rest).
    CHttpFetch(const std::string& url, Done done);
    ~CHttpFetch();
    CHttpFetch(const CHttpFetch&) = delete;
    CHttpFetch& operator=(const CHttpFetch&) = delete;

private:
    enum class State { Resolving, Connecting, Sending, Receiving, Done };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Start(const std::string& url);
    void OnLookupDone();
    void ConnectNext();
    void OnSocketEvent(short revents);
    void Send();
    void Receive();
    // What came so far, read as an answer: true when the fetch went on (a redirect) or ended.
    bool ReadHead();
    void Answered();
    void Watch(short events);
    void CloseDescriptor();
    void Finish(bool ok);

    HWND m_hWnd = nullptr;
    Done m_done;
    State m_state = State::Resolving;
    int m_nRedirects = 0;
    std::string m_strUrl;
    CWebAddress m_address;
    std::unique_ptr<CNameLookup> m_lookup;
    std::vector<sockaddr_storage> m_addresses;
    std::size_t m_nNextAddress = 0;
    int m_fd = -1;
    int m_nWatch = 0;
    std::string m_strRequest;
    std::size_t m_nSent = 0;
    std::vector<std::uint8_t> m_received;
    // Once the head is read: where the body starts, its announced length (-1: to the end).
    std::size_t m_nBodyStart = 0;
    long long m_nContentLength = -1;
    Result m_result;
};
