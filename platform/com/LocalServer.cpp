#include "platform/com/LocalServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#include "platform/base/RuntimeFolder.h"
#include "platform/base/UnixSocket.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/TransportLine.h"
#include "platform/registry/Registry.h"
#include "platform/wm/MessageLoop.h"

using TransportLine::kMaxLine;

struct CLocalServer::Connection : std::enable_shared_from_this<CLocalServer::Connection> {
    struct Advice {
        long object;
        IConnectionPoint* point;
        DWORD pointCookie;
    };

    CLocalServer* server = nullptr;
    int fd = -1;
    int readWatch = 0;
    int writeWatch = 0;
    std::string input;
    // The rest of an over-long line is being skipped.
    bool skipping = false;
    std::string output;
    bool closed = false;
    std::map<long, IDispatch*> objects;
    std::map<long, Advice> advices;
    long nextObject = 1;
    long nextCookie = 1;

    void OnReadable();
    void Serve(const std::string& line);
    std::string Answer(const std::string& line);
    void Send(const std::string& line);
    void Flush();
    // Ends the connection: its sinks are unadvised and its objects released.
    void Close();
};

namespace {

constexpr const char* kOk = "ok";

// A sink on an object's event interface that writes each event to the connection that advised it.
class CLineSink : public CRefCounted<IDispatch> {
public:
    CLineSink(std::weak_ptr<CLocalServer::Connection> connection, long cookie)
        : m_connection(std::move(connection)), m_nCookie(cookie) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            AddRef();
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                   UINT*) override {
        auto connection = m_connection.lock();
        if (connection == nullptr || connection->closed) {
            return E_FAIL;
        }
        std::string line = "event " + std::to_string(m_nCookie) + " " + std::to_string(dispid);
        const UINT count = params != nullptr && params->rgvarg != nullptr ? params->cArgs : 0;
        for (UINT i = count; i-- > 0;) {
            auto token = TransportLine::Token(params->rgvarg[i]);
            if (!token) {
                return DISP_E_TYPEMISMATCH;
            }
            line += " " + *token;
        }
        connection->Send(line);
        return S_OK;
    }

private:
    std::weak_ptr<CLocalServer::Connection> m_connection;
    long m_nCookie;
};

// The process the key names; 0 for none.
DWORD RecordedProcess(HKEY key) {
    DWORD pid = 0;
    DWORD size = sizeof pid;
    DWORD type = REG_NONE;
    if (RegQueryValueEx(key, "Process", nullptr, &type, reinterpret_cast<BYTE*>(&pid), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD) {
        return 0;
    }
    return pid;
}

void Record(HKEY key, const std::string& address, DWORD pid) {
    RegSetValueEx(key, "Address", 0, REG_SZ, reinterpret_cast<const BYTE*>(address.c_str()),
                  static_cast<DWORD>(address.size() + 1));
    RegSetValueEx(key, "Process", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pid), sizeof pid);
}

}  // namespace

std::string CLocalServer::RegistryKey(REFCLSID clsid) {
    return "Software\\Tarvik\\LocalServer\\" + GuidToText(clsid);
}

CLocalServer::CLocalServer(REFCLSID clsid, CClassFactory::Creator create, REFIID source)
    : m_clsid(clsid), m_pFactory(new CClassFactory(create)), m_source(source) {}

CLocalServer::~CLocalServer() {
    Stop();
    m_pFactory->Release();
}

HRESULT CLocalServer::Start() {
    const std::string folder = RuntimeFolder::Path();
    if (!RuntimeFolder::Ensure(folder, nullptr)) {
        return E_ACCESSDENIED;
    }
    const std::string path =
        folder + "/" + std::to_string(::getpid()) + "-" + GuidToText(m_clsid).substr(1, 8) + ".sock";
    m_listener = ListenAtPath(path, SOCK_STREAM);
    if (m_listener < 0) {
        return E_FAIL;
    }
    m_address = path;
    m_nWatch = CMessageLoop::Instance().Watch(m_listener, POLLIN, [this](short) { Accept(); });

    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, RegistryKey(m_clsid).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        m_nPreviousProcess = RecordedProcess(key);
        m_previousAddress.clear();
        if (m_nPreviousProcess != 0 && m_nPreviousProcess != static_cast<DWORD>(::getpid())) {
            char previous[sizeof(sockaddr_un::sun_path)] = {};
            DWORD size = sizeof previous;
            DWORD type = REG_NONE;
            if (RegQueryValueEx(key, "Address", nullptr, &type, reinterpret_cast<BYTE*>(previous), &size) ==
                    ERROR_SUCCESS &&
                type == REG_SZ) {
                m_previousAddress = previous;
            }
        }
        Record(key, path, static_cast<DWORD>(::getpid()));
        RegCloseKey(key);
    }
    return S_OK;
}

void CLocalServer::Stop() {
    // Closing a connection may run code that looks at the list.
    std::vector<std::shared_ptr<Connection>> connections;
    connections.swap(m_connections);
    for (const auto& c : connections) {
        c->server = nullptr;
        c->Close();
    }
    if (m_listener < 0) {
        return;
    }
    CMessageLoop::Instance().Unwatch(m_nWatch);
    ::close(m_listener);
    m_listener = -1;
    ::unlink(m_address.c_str());

    HKEY key = nullptr;
    const std::string name = RegistryKey(m_clsid);
    if (RegOpenKeyEx(HKEY_CURRENT_USER, name.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        const bool ours = RecordedProcess(key) == static_cast<DWORD>(::getpid());
        const bool previousLives = !m_previousAddress.empty() &&
                                   (::kill(static_cast<pid_t>(m_nPreviousProcess), 0) == 0 || errno == EPERM);
        if (ours && previousLives) {
            Record(key, m_previousAddress, m_nPreviousProcess);
        }
        RegCloseKey(key);
        if (ours && !previousLives) {
            RegDeleteKey(HKEY_CURRENT_USER, name.c_str());
        }
    }
    m_address.clear();
    m_previousAddress.clear();
}

std::size_t CLocalServer::GetConnectionCount() const {
    return m_connections.size();
}

void CLocalServer::Accept() {
    while (true) {
        const int fd = AcceptFromThisUser(m_listener);
        if (fd < 0) {
            return;
        }
        if (m_connections.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->server = this;
        connection->fd = fd;
        std::weak_ptr<Connection> weak = connection;
        connection->readWatch = CMessageLoop::Instance().Watch(fd, POLLIN, [weak](short) {
            if (auto c = weak.lock()) {
                c->OnReadable();
            }
        });
        m_connections.push_back(std::move(connection));
    }
}

void CLocalServer::Connection::OnReadable() {
    // The connection stays alive while its requests run, whatever they close.
    auto self = shared_from_this();
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;
    }
    if (n <= 0) {
        Close();
        return;
    }
    input.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while (!closed && (end = input.find('\n')) != std::string::npos) {
        std::string line = input.substr(0, end);
        input.erase(0, end + 1);
        if (std::exchange(skipping, false)) {
            continue;
        }
        if (line.size() + 1 > kMaxLine) {
            Send(TransportLine::ErrorLine(E_INVALIDARG));
            continue;
        }
        Serve(line);
    }
    if (!closed && input.size() >= kMaxLine) {
        // The line is too long whatever follows: answered now, its rest skipped.
        input.clear();
        if (!skipping) {
            skipping = true;
            Send(TransportLine::ErrorLine(E_INVALIDARG));
        }
    }
}

void CLocalServer::Connection::Serve(const std::string& line) {
    const std::string answer = Answer(line);
    if (!closed) {
        Send(answer);
    }
}

std::string CLocalServer::Connection::Answer(const std::string& line) {
    using namespace TransportLine;
    auto fields = Split(line);
    if (!fields || fields->empty()) {
        return ErrorLine(E_INVALIDARG);
    }
    const std::string_view verb = (*fields)[0];
    const std::size_t count = fields->size();
    if (verb == "create" && count == 1) {
        if (objects.size() >= kMaxObjects) {
            return ErrorLine(E_OUTOFMEMORY);
        }
        IDispatch* object = nullptr;
        const HRESULT hr =
            server->m_pFactory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object));
        if (FAILED(hr)) {
            return ErrorLine(hr);
        }
        objects.emplace(nextObject, object);
        return "ok " + std::to_string(nextObject++);
    }
    if (count < 2) {
        return ErrorLine(E_INVALIDARG);
    }
    auto id = Number((*fields)[1], 1, 0x7FFFFFFF);
    auto object = id ? objects.find(static_cast<long>(*id)) : objects.end();
    if (object == objects.end()) {
        return ErrorLine(E_INVALIDARG);
    }
    if (verb == "release" && count == 2) {
        for (auto it = advices.begin(); it != advices.end();) {
            if (it->second.object == object->first) {
                it->second.point->Unadvise(it->second.pointCookie);
                it->second.point->Release();
                it = advices.erase(it);
            } else {
                ++it;
            }
        }
        IDispatch* gone = object->second;
        objects.erase(object);
        gone->Release();
        return kOk;
    }
    if (verb == "advise" && count == 2) {
        if (advices.size() >= kMaxSinks) {
            return ErrorLine(CONNECT_E_ADVISELIMIT);
        }
        IConnectionPointContainer* container = nullptr;
        HRESULT hr = object->second->QueryInterface(IID_IConnectionPointContainer,
                                                    reinterpret_cast<void**>(&container));
        if (FAILED(hr)) {
            return ErrorLine(hr);
        }
        IConnectionPoint* point = nullptr;
        hr = container->FindConnectionPoint(server->m_source, &point);
        container->Release();
        if (FAILED(hr)) {
            return ErrorLine(hr);
        }
        auto* sink = new CLineSink(weak_from_this(), nextCookie);
        DWORD pointCookie = 0;
        hr = point->Advise(sink, &pointCookie);
        sink->Release();
        if (FAILED(hr)) {
            point->Release();
            return ErrorLine(hr);
        }
        advices.emplace(nextCookie, Advice{object->first, point, pointCookie});
        return "ok " + std::to_string(nextCookie++);
    }
    if (verb == "unadvise" && count == 3) {
        auto cookie = Number((*fields)[2], 1, 0x7FFFFFFF);
        auto advice = cookie ? advices.find(static_cast<long>(*cookie)) : advices.end();
        if (advice == advices.end() || advice->second.object != object->first) {
            return ErrorLine(CONNECT_E_NOCONNECTION);
        }
        const HRESULT hr = advice->second.point->Unadvise(advice->second.pointCookie);
        advice->second.point->Release();
        advices.erase(advice);
        return SUCCEEDED(hr) ? kOk : ErrorLine(hr);
    }
    if (verb == "call" && count >= 3) {
        auto dispid = Number((*fields)[2], 1, 0x7FFFFFFF);
        if (!dispid) {
            return ErrorLine(DISP_E_MEMBERNOTFOUND);
        }
        std::vector<Argument> args;
        if (!ReadArguments(std::vector<std::string_view>(fields->begin() + 3, fields->end()), args)) {
            return ErrorLine(DISP_E_TYPEMISMATCH);
        }
        // Invoke takes the last argument first.
        std::vector<VARIANT> placed;
        for (auto it = args.rbegin(); it != args.rend(); ++it) {
            placed.push_back(it->v);
        }
        DISPPARAMS params{placed.data(), nullptr, static_cast<UINT>(placed.size()), 0};
        // The object lives through its call, whatever the call leads to.
        IDispatch* target = object->second;
        target->AddRef();
        const HRESULT hr = target->Invoke(static_cast<DISPID>(*dispid), IID_NULL, 0, DISPATCH_METHOD, &params,
                                          nullptr, nullptr, nullptr);
        target->Release();
        return SUCCEEDED(hr) ? kOk : ErrorLine(hr);
    }
    return ErrorLine(E_INVALIDARG);
}

void CLocalServer::Connection::Send(const std::string& line) {
    if (closed) {
        return;
    }
    if (output.size() + line.size() + 1 > kMaxPending) {
        // The peer does not read: it loses the connection, which is ended from the read watch.
        output.clear();
        ::shutdown(fd, SHUT_RDWR);
        return;
    }
    output += line;
    output += '\n';
    Flush();
}

void CLocalServer::Connection::Flush() {
    while (!output.empty()) {
        const ssize_t n = ::send(fd, output.data(), output.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        output.erase(0, static_cast<std::size_t>(n));
    }
    if (output.empty() && writeWatch != 0) {
        CMessageLoop::Instance().Unwatch(std::exchange(writeWatch, 0));
    } else if (!output.empty() && writeWatch == 0) {
        std::weak_ptr<Connection> weak = weak_from_this();
        writeWatch = CMessageLoop::Instance().Watch(fd, POLLOUT, [weak](short revents) {
            auto c = weak.lock();
            if (c == nullptr) {
                return;
            }
            if ((revents & (POLLERR | POLLHUP)) != 0) {
                c->output.clear();
            }
            c->Flush();
        });
    }
}

void CLocalServer::Connection::Close() {
    if (closed) {
        return;
    }
    closed = true;
    if (server != nullptr) {
        std::erase_if(server->m_connections, [this](const auto& c) { return c.get() == this; });
        server = nullptr;
    }
    CMessageLoop::Instance().Unwatch(readWatch);
    if (writeWatch != 0) {
        CMessageLoop::Instance().Unwatch(std::exchange(writeWatch, 0));
    }
    ::close(fd);
    std::map<long, Advice> gone;
    gone.swap(advices);
    for (auto& [cookie, advice] : gone) {
        advice.point->Unadvise(advice.pointCookie);
        advice.point->Release();
    }
    std::map<long, IDispatch*> released;
    released.swap(objects);
    for (auto& [id, object] : released) {
        object->Release();
    }
}
