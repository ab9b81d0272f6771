#include "platform/shell/Shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/base/String.h"

namespace {

constexpr std::uintptr_t kShellExecuteDone = 42;
constexpr UINT kWinExecDone = 33;

// As a shell finds a command: a name with a slash is a path, another is looked up on PATH.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

// Starts program with args, detached: a first child starts the program and ends at once, so the
// program is adopted by init and never becomes our zombie. Between fork and exec only
// async-signal-safe calls, since other threads may hold locks. Returns 0, or the errno of the failure.
int StartDetached(const std::string& program, const std::vector<std::string>& args, char** envp = environ) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    // The program reports a failed exec through this pipe; a successful one closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return errno;
    }
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        const pid_t program = fork();
        if (program == 0) {
            setsid();
            // The client's sockets must not stay open in a browser that outlives it.
            close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
            execve(argv[0], argv.data(), envp);
        } else if (program > 0) {
            _exit(0);
        }
        const int error = errno;  // of the second fork or of the exec
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (got == sizeof error) {
        return error;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : ECHILD;
}

// The Win32 code for a failed start.
UINT StartError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOEXEC:
            return ERROR_BAD_FORMAT;
        default:
            return 0;
    }
}

// http:// or https://, a host, and no blank or control character anywhere.
bool IsWebAddress(const char* address) {
    const std::string_view text(address);
    std::size_t host = 0;
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t length = std::strlen(scheme);
        if (text.size() >= length && CString(text.substr(0, length)).CompareNoCase(scheme) == 0) {
            host = length;
        }
    }
    if (host == 0 || host >= text.size() || text[host] == '/' || text[host] == '?' || text[host] == '#') {
        return false;
    }
    for (unsigned char c : text) {
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

std::mutex g_copyDataMutex;
std::string g_copyDataAddress;

// This process's environment with the copy-data variable set to the address, or left out without one.
std::vector<std::string> ProgramEnvironment() {
    std::string address;
    {
        std::lock_guard lock(g_copyDataMutex);
        address = g_copyDataAddress;
    }
    const std::string prefix = std::string(kCopyDataVariable) + "=";
    std::vector<std::string> variables;
    for (char** p = environ; *p != nullptr; ++p) {
        if (std::strncmp(*p, prefix.c_str(), prefix.size()) != 0) {
            variables.emplace_back(*p);
        }
    }
    if (!address.empty()) {
        variables.push_back(prefix + address);
    }
    return variables;
}

HINSTANCE Result(std::uintptr_t code) {
    return reinterpret_cast<HINSTANCE>(code);
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR, INT) {
    if ((operation != nullptr && CString(operation).CompareNoCase("open") != 0) || file == nullptr ||
        CString(file).CompareNoCase("IExplore.exe") != 0) {
        return Result(SE_ERR_NOASSOC);
    }
    if (parameters == nullptr || !IsWebAddress(parameters)) {
        return Result(SE_ERR_ACCESSDENIED);
    }
    const char* browser = std::getenv("TARVIK_BROWSER");
    const std::string program = FindProgram(browser != nullptr && *browser != '\0' ? browser : "xdg-open");
    if (program.empty()) {
        return Result(ERROR_FILE_NOT_FOUND);
    }
    const int error = StartDetached(program, {Gbk::ToUtf8(parameters)});
    return Result(error == 0 ? kShellExecuteDone : StartError(error));
}

UINT WinExec(LPCSTR commandLine, UINT) {
    // '"' is never the trail byte of a GBK character, so a byte search finds the closing quote.
    if (commandLine == nullptr || commandLine[0] != '"') {
        return ERROR_BAD_FORMAT;
    }
    const char* close = std::strchr(commandLine + 1, '"');
    if (close == nullptr || close == commandLine + 1 || (close[1] != '\0' && close[1] != ' ')) {
        return ERROR_BAD_FORMAT;
    }
    std::vector<std::string> args;
    if (close[1] == ' ') {
        args.emplace_back(close + 2);
    }
    std::vector<std::string> variables = ProgramEnvironment();
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const int error =
        StartDetached(PathMap::ToNative(std::string_view(commandLine + 1, close)), args, envp.data());
    return error == 0 ? kWinExecDone : StartError(error);
}

void SetCopyDataAddress(const std::string& address) {
    std::lock_guard lock(g_copyDataMutex);
    g_copyDataAddress = address;
}
