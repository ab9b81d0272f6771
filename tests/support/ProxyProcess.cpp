/*
 * Launches one of three proxy programs for a test and takes it down again. The constructor picks a
 * port, prepares what the chosen program reads and hands its argument list to Spawn; only when
 * that yields a process does WaitUntilAccepting probe the port. m_pid ties the steps together:
 * above zero it means a child still to be killed and reaped, -1 that there is none.
 */
#include "tests/support/ProxyProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tests/support/LoopRunner.h"

extern char** environ;

namespace {

sockaddr_in Loopback(unsigned short port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A port nobody listens on now; the proxy binds it a moment later.
unsigned short FreePort() {
    // Port 0 lets the kernel choose, and getsockname reads the choice back into address. Closing
    // the socket frees the port for the proxy.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The program's path: the daemons sit in sbin, which a user's PATH may lack.
std::string Find(const std::string& name) {
    std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
    path += ":/usr/sbin:/usr/bin:/sbin:/bin";
    // An empty entry has end equal to at and is skipped. With PATH unset the string starts with a
    // colon: the first pass has at and end both 0, the next starts at 1 and tries /usr/sbin.
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t end = path.find(':', at);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string candidate = path.substr(at, end - at) + "/" + name;
        if (end > at && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        at = end + 1;
    }
    return "";
}

}  // namespace

CProxyProcess::CProxyProcess(Kind kind, const std::string& user, const std::string& password)
    : m_nPort(FreePort()) {
    // Named strings, not temporaries: the argument arrays below hold their c_str() pointers, which
    // must stay valid until Spawn returns.
    const std::string port = std::to_string(m_nPort);
    const std::string config = m_folder.Native("proxy.conf");
    switch (kind) {
        case Kind::Tinyproxy: {
            std::string text =
                "Port " + port + "\nListen 127.0.0.1\nTimeout 30\nMaxClients 16\nLogLevel Info\n";
            if (!user.empty()) {
                text += "BasicAuth " + user + " " + password + "\n";
            }
            m_folder.Put("proxy.conf", text);
            const char* arguments[] = {"tinyproxy", "-d", "-c", config.c_str(), nullptr};
            Spawn("tinyproxy", arguments);
            break;
        }
        // microsocks gets everything on its command line, so no configuration file is written.
        case Kind::Microsocks: {
            std::vector<const char*> arguments = {"microsocks", "-i", "127.0.0.1", "-p", port.c_str()};
            if (!user.empty()) {
                arguments.insert(arguments.end(), {"-u", user.c_str(), "-P", password.c_str()});
            }
            arguments.push_back(nullptr);
            Spawn("microsocks", arguments.data());
            break;
        }
        case Kind::Dante: {
            m_folder.Put(
                "proxy.conf",
                "logoutput: stderr\n"
                "internal: 127.0.0.1 port = " +
                    port +
                    "\n"
                    "external: 127.0.0.1\n"
                    "clientmethod: none\n"
                    "socksmethod: none\n"
                    "client pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
                    "socks pass {\n from: 127.0.0.0/8 to: 0.0.0.0/0\n command: connect\n protocol: tcp\n}\n");
            const std::string pidFile = m_folder.Native("danted.pid");
            const char* arguments[] = {"danted",        "-N",   "1", "-f", config.c_str(), "-p",
                                       pidFile.c_str(), nullptr};
            Spawn("danted", arguments);
            break;
        }
    }
    // A failed Spawn leaves m_pid at -1, so the wait is skipped and the problem it noted stays in
    // place.
    m_bStarted = m_pid > 0 && WaitUntilAccepting();
}

CProxyProcess::~CProxyProcess() {
    if (m_pid > 0) {
        // The proxy leads its own process group: this ends the processes it forked as well. Not
        // SIGTERM: a proxy may take it while it starts up and never get round to quitting.
        kill(-m_pid, SIGKILL);
        int status = 0;
        // Reaps the killed child, which would otherwise stay a zombie while the tests run on.
        waitpid(m_pid, &status, 0);
    }
}

bool CProxyProcess::Spawn(const std::string& program, const char* const* arguments) {
    const std::string path = Find(program);
    if (path.empty()) {
        m_strProblem = program + " is not installed (scripts/setup installs it)";
        return false;
    }
    const std::string log = m_folder.Native("proxy.log");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the opening of the log, as the actions run in the order added. Both streams then
    // share one file offset, so neither writes over the other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child lead a group numbered as its own pid, which the destructor's
    // kill(-m_pid) relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    const int error =
        posix_spawn(&m_pid, path.c_str(), &files, &attributes, const_cast<char* const*>(arguments), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        // The pid is unspecified after a failed posix_spawn; -1 keeps the destructor from
        // signalling an unrelated process.
        m_pid = -1;
        m_strProblem = program + " cannot be started: " + std::strerror(error);
        return false;
    }
    return true;
}

bool CProxyProcess::WaitUntilAccepting() {
    const sockaddr_in address = Loopback(m_nPort);
    bool accepting = false;
    bool ended = false;
    RunLoopUntil([&] {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        accepting = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        int status = 0;
        // WNOHANG gives 0 while the proxy runs and its pid once it has ended, which also reaps it.
        ended = !accepting && waitpid(m_pid, &status, WNOHANG) == m_pid;
        return accepting || ended;
    });
    if (!accepting) {
        if (ended) {
            // Already reaped, so the number may pass to another process and the destructor must
            // not signal it. A proxy that runs but never accepted keeps its pid and is killed
            // there.
            m_pid = -1;
        }
        m_strProblem = std::string(ended ? "the proxy ended at once" : "the proxy never accepted") +
                       "; it wrote: " + m_folder.Get("proxy.log");
    }
    return accepting;
}
