/*
 * Runs the built program as a child process with its output in a file, and finds out which process
 * holds the single-instance lock or offers the StartGame class. Running collects the exit status,
 * and Wait and the destructor build on it.
 */
#include "tests/app/process/ProgramProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/StartGameInterface.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/SpawnProgram.h"

CProgramProcess::CProgramProcess(const std::vector<std::string>& args, const std::string& display) {
    const std::string output = m_folder.Native("output.txt");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A file can be read while the child still runs and, unlike a pipe nobody empties, never
    // blocks it.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The actions run in order, so the output file is already in place when stderr is joined to
    // it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    m_pid = SpawnProgram(TARVIK_BINARY, args, &files, display);
    if (m_pid < 0) {
        ADD_FAILURE() << "cannot start " << TARVIK_BINARY;
        // Marked as ended so that no later call passes a negative id to waitpid or kill, where it
        // would mean a group of processes.
        m_bEnded = true;
    }
    posix_spawn_file_actions_destroy(&files);
}

CProgramProcess::~CProgramProcess() {
    if (Running()) {
        Kill(SIGKILL);
        // Reaps the killed child, which would otherwise remain as a zombie.
        Wait();
    }
}

bool CProgramProcess::Running() {
    if (m_bEnded) {
        return false;
    }
    int status = 0;
    // With WNOHANG the call gives 0 while the child runs. Its status can be collected only once,
    // so it is stored here.
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
        return true;
    }
    m_bEnded = true;
    // An exit code of 3 gives 3; an end by a signal gives -1.
    m_nStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int CProgramProcess::Wait() {
    if (!RunLoopUntil([this] { return !Running(); })) {
        // Here -1 means the child was still running when the loop gave up.
        return -1;
    }
    return m_nStatus;
}

void CProgramProcess::Kill(int signal) {
    // Once reaped, the id may belong to another process.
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
        // In the sample line, the device field "08:01:1234" yields inode 1234 after its last
        // colon, which is compared with the lock file's, and 4242 is returned.
        const std::size_t colon = device.rfind(':');
        if (kind == "FLOCK" && colon != std::string::npos &&
            std::stoull(device.substr(colon + 1)) == static_cast<unsigned long long>(lock.st_ino)) {
            return static_cast<pid_t>(pid);
        }
    }
    return 0;
}

pid_t StartGameOffering() {
    HKEY key = nullptr;
    DWORD pid = 0;
    DWORD size = sizeof pid;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(CLSID_StartGame).c_str(), 0, KEY_READ,
                     &key) != ERROR_SUCCESS) {
        return 0;
    }
    // A missing value leaves pid at 0, the same answer as a missing key.
    RegQueryValueEx(key, "Process", nullptr, nullptr, reinterpret_cast<BYTE*>(&pid), &size);
    RegCloseKey(key);
    return static_cast<pid_t>(pid);
}
