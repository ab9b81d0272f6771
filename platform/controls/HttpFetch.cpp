/*
 * Runs one GET as a chain of states driven by the message loop. A hidden window receives the
 * lookup's message, the timer and the posted failure, while a descriptor watch reports the socket.
 * The path is Start, OnLookupDone, ConnectNext, Send, Receive and ReadHead, and a redirect goes
 * back to Start with the next address. Every ending passes through Finish, which calls the
 * receiver last. After a call that may reach Finish, the callers return without touching a member,
 * because the object may be gone.
 */
#include "platform/controls/HttpFetch.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/controls/HttpHead.h"
#include "platform/net/TcpConnect.h"
#include "platform/wm/LayerClass.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"

namespace {

constexpr const char* kWindowClass = "HttpFetchNotify";
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr UINT WM_FETCH_LOOKUP = WM_USER + 1;
constexpr UINT WM_FETCH_FAIL = WM_USER + 2;

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Messages that arrive before the user data is set find no fetch in WindowProc and get the default
// handling.
CHttpFetch::CHttpFetch(const std::string& url, Done done) : m_done(std::move(done)) {
    RegisterLayerClass(kWindowClass, WindowProc);
    m_hWnd = CreateWindowEx(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Set once and not restarted by Start, so a single limit covers the lookup, every redirect and
    // the body.
    SetTimer(m_hWnd, kTimeoutTimer, kTimeoutMs, nullptr);
    if (!CWebAddress::Parse(url, m_address)) {
        // Finish reports m_strUrl, so it is set even though nothing will be fetched.
        m_strUrl = url;
        // Posted rather than called, because the owner has not yet stored this fetch when the
        // constructor runs.
        PostMessage(m_hWnd, WM_FETCH_FAIL, 0, 0);
        return;
    }
    Start(url);
}

// The watch goes first, since its callback holds this object, and the lookup goes before the
// window it notifies. The user data is cleared so that messages sent during DestroyWindow no
// longer reach the fetch.
CHttpFetch::~CHttpFetch() {
    CloseDescriptor();
    m_lookup.reset();
    if (IsWindow(m_hWnd)) {
        SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

LRESULT CALLBACK CHttpFetch::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* fetch = reinterpret_cast<CHttpFetch*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (fetch != nullptr) {
        if (message == WM_TIMER && wParam == kTimeoutTimer) {
            fetch->Finish(false);
            return 0;
        }
        if (message == WM_FETCH_FAIL) {
            fetch->Finish(false);
            return 0;
        }
        if (message == WM_FETCH_LOOKUP) {
            fetch->OnLookupDone();
            return 0;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// m_address holds the parsed url.
void CHttpFetch::Start(const std::string& url) {
    // After a redirect this drops the previous host's connection. All that belongs to one answer
    // is reset here; m_nRedirects is left alone, as it counts over the whole fetch.
    CloseDescriptor();
    m_strUrl = url;
    m_state = State::Resolving;
    m_received.clear();
    m_nBodyStart = 0;
    m_nContentLength = -1;
    m_result = Result{};
    // HTTP/1.0 with Connection: close lets the server mark the end of the body by closing, which
    // Receive accepts when no length was announced.
    m_strRequest = "GET " + m_address.Target() + " HTTP/1.0\r\nHost: " + m_address.Authority() +
                   "\r\nAccept: */*\r\nUser-Agent: Tarvik\r\nConnection: close\r\n\r\n";
    m_nSent = 0;
    m_lookup = std::make_unique<CNameLookup>(m_address.Host(), AF_UNSPEC, m_hWnd, WM_FETCH_LOOKUP, 0);
}

void CHttpFetch::OnLookupDone() {
    // A lookup message that comes when no lookup is awaited is ignored.
    if (m_state != State::Resolving || !m_lookup) {
        return;
    }
    m_addresses = m_lookup->Addresses();
    m_lookup.reset();
    m_nNextAddress = 0;
    // With no address found, ConnectNext fails the fetch.
    ConnectNext();
}

// Tries the addresses in the order of the lookup, each once. The index moves on before the
// attempt, so a call after a failed connection takes the next one. Closing first gives up the
// socket that failed.
void CHttpFetch::ConnectNext() {
    CloseDescriptor();
    while (m_nNextAddress < m_addresses.size()) {
        bool connected = false;
        const int fd = StartTcpConnect(m_addresses[m_nNextAddress++], m_address.Port(), false, &connected);
        if (fd >= 0) {
            // Made at once or not, the socket is writable when it may send.
            m_fd = fd;
            m_state = State::Connecting;
            Watch(POLLOUT);
            return;
        }
    }
    Finish(false);
}

// The event bits are not looked at: the connection's outcome is asked of the socket, and send and
// recv report errors themselves.
void CHttpFetch::OnSocketEvent(short) {
    if (m_state == State::Connecting) {
        if (TcpConnectError(m_fd) != 0) {
            ConnectNext();
            return;
        }
        // Falls through to Send at once, as the socket has just become writable.
        m_state = State::Sending;
    }
    if (m_state == State::Sending) {
        Send();
    } else if (m_state == State::Receiving) {
        Receive();
    }
}

void CHttpFetch::Send() {
    while (m_nSent < m_strRequest.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t sent =
            send(m_fd, m_strRequest.data() + m_nSent, m_strRequest.size() - m_nSent, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            // When the socket's buffer is full the POLLOUT watch stays, and the next event goes on
            // from m_nSent.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                Finish(false);
            }
            return;
        }
        m_nSent += static_cast<std::size_t>(sent);
    }
    m_state = State::Receiving;
    Watch(POLLIN);
}

// Reads until the socket has nothing more for now, the peer closes, or the answer is complete or
// refused.
void CHttpFetch::Receive() {
    std::uint8_t buffer[16 * 1024];
    for (;;) {
        const ssize_t got = recv(m_fd, buffer, sizeof buffer, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                Finish(false);
            }
            return;
        }
        // A body start of 0 means the head never became complete, so even an early close with some
        // bytes received is a failure.
        if (got == 0) {
            // The end: whole unless a length was announced and not reached.
            if (m_nBodyStart == 0 ||
                (m_nContentLength >= 0 &&
                 m_received.size() - m_nBodyStart < static_cast<std::size_t>(m_nContentLength))) {
                Finish(false);
            } else {
                Answered();
            }
            return;
        }
        m_received.insert(m_received.end(), buffer, buffer + got);
        // True means the fetch has ended or started over, so the buffer and descriptor are no
        // longer this answer's. A head found complete leaves m_nBodyStart above 0 and is not read
        // again.
        if (m_nBodyStart == 0 && ReadHead()) {
            return;
        }
        if (m_nBodyStart != 0) {
            const std::size_t body = m_received.size() - m_nBodyStart;
            // Checked on what has arrived, so it also bounds an answer that announced no length.
            if (body > kMaxBody) {
                Finish(false);
                return;
            }
            // Ends as soon as the announced length is in, without waiting for the close. A length
            // of 0 ends right after the head.
            if (m_nContentLength >= 0 && body >= static_cast<std::size_t>(m_nContentLength)) {
                Answered();
                return;
            }
        }
    }
}

bool CHttpFetch::ReadHead() {
    const std::string_view seen(reinterpret_cast<const char*>(m_received.data()), m_received.size());
    const std::size_t bodyStart = CHttpHead::BodyOffset(seen);
    // The limit holds both for a head still growing and for one that became complete in the last
    // read.
    if (bodyStart == 0 ? m_received.size() > CHttpHead::kMaxHead : bodyStart > CHttpHead::kMaxHead) {
        Finish(false);
        return true;
    }
    if (bodyStart == 0) {
        return false;
    }
    // Parse copies the values out. That matters for a redirect, where Start clears the buffer that
    // seen points into.
    CHttpHead head;
    if (!head.Parse(seen.substr(0, bodyStart))) {
        Finish(false);
        return true;
    }
    // A redirect without a Location falls through and fails on its status below.
    if (IsRedirect(head.Status()) && !head.Location().empty()) {
        const std::string next = CWebAddress::Resolve(m_strUrl, head.Location());
        // With a limit of 3, the fourth redirect fails. Parse fills m_address, which Start then
        // builds the request from.
        if (++m_nRedirects > kMaxRedirects || !CWebAddress::Parse(next, m_address)) {
            Finish(false);
        } else {
            Start(next);
        }
        return true;
    }
    // A body in pieces is not asked for (the request is HTTP/1.0) and not read.
    const std::string& encoding = head.TransferEncoding();
    // A missing length is -1 and passes; Receive then bounds the body as it comes.
    if (head.Status() != 200 || (!encoding.empty() && encoding != "identity") ||
        head.ContentLength() > static_cast<long long>(kMaxBody)) {
        Finish(false);
        return true;
    }
    m_result.strType = head.Type();
    m_nContentLength = head.ContentLength();
    m_nBodyStart = bodyStart;
    return false;
}

void CHttpFetch::Answered() {
    std::size_t length = m_received.size() - m_nBodyStart;
    // Bytes after the announced length are cut off. With a head of 200, a length of 1000 and 1250
    // bytes received, 1050 becomes 1000.
    if (m_nContentLength >= 0) {
        length = std::min(length, static_cast<std::size_t>(m_nContentLength));
    }
    m_result.body.assign(m_received.begin() + static_cast<std::ptrdiff_t>(m_nBodyStart),
                         m_received.begin() + static_cast<std::ptrdiff_t>(m_nBodyStart + length));
    Finish(true);
}

// One watch at a time: the old one is removed before the new events are asked for.
void CHttpFetch::Watch(short events) {
    if (m_nWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nWatch);
    }
    m_nWatch =
        CMessageLoop::Instance().Watch(m_fd, events, [this](short revents) { OnSocketEvent(revents); });
}

// The watch is removed before the close, since the system may give the same descriptor number to
// another socket. Calling it with nothing open does nothing.
void CHttpFetch::CloseDescriptor() {
    if (m_nWatch != 0) {
        CMessageLoop::Instance().Unwatch(m_nWatch);
        m_nWatch = 0;
    }
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

// The state check makes the report happen once, however many endings meet.
void CHttpFetch::Finish(bool ok) {
    if (m_state == State::Done) {
        return;
    }
    m_state = State::Done;
    CloseDescriptor();
    m_lookup.reset();
    KillTimer(m_hWnd, kTimeoutTimer);
    Result result = std::move(m_result);
    result.bOk = ok;
    result.strUrl = m_strUrl;
    if (!ok) {
        result.body.clear();
    }
    // Last: the receiver may destroy this fetch.
    const Done done = m_done;
    done(std::move(result));
}
