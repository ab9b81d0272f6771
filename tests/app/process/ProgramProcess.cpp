#include "tests/app/process/ProgramProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/LoopRunner.h"

extern char** environ;

CProgramProcess::CProgramProcess(const std::vector<std::string>& args, const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("TARVIK_DISPLAY=", 0) != 0 &&
            entry.rfind("TARVIK_SCREENSHOT=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.push_back(display.empty() ? "TARVIK_DISPLAY=headless" : "TARVIK_DISPLAY=x11");
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
    }
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> argv{TARVIK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& a : argv) {
        argp.push_back(a.data());
    }
    argp.push_back(nullptr);
    const std::string output = m_folder.Native("output.txt");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&m_pid, TARVIK_BINARY, &files, nullptr, argp.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << TARVIK_BINARY;
        m_pid = -1;
        m_bEnded = true;
    }
    posix_spawn_file_actions_destroy(&files);
}

CProgramProcess::~CProgramProcess() {
    if (Running()) {
        Kill(SIGKILL);
        Wait();
    }
}

bool CProgramProcess::Running() {
    if (m_bEnded) {
        return false;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
        return true;
    }
    m_bEnded = true;
    m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int CProgramProcess::Wait() {
    if (!RunLoopUntil([this] { return !Running(); })) {
        return -1;
    }
    return m_nStatus;
}

void CProgramProcess::Kill(int signal) {
    if (!m_bEnded) {
        ::kill(m_pid, signal);
    }
}

std::string CProgramProcess::Output() const {
    std::ifstream in(m_folder.Native("output.txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t SingleInstanceHolder(const std::string& runtimeFolder) {
    struct stat lock {};
    if (::stat((runtimeFolder + "/tarvik/tarvik.lock").c_str(), &lock) != 0) {
        return 0;
    }
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        long pid = 0;
        fields >> number >> kind;
        if (kind == "->") {  // a waiter
            continue;
        }
        fields >> mode >> access >> pid >> device;
        const std::size_t colon = device.rfind(':');
        if (kind == "FLOCK" && colon != std::string::npos &&
            std::stoull(device.substr(colon + 1)) == static_cast<unsigned long long>(lock.st_ino)) {
            return static_cast<pid_t>(pid);
        }
    }
    return 0;
}
