/*
 * Answers the running program's path from /proc/self/exe, turned into Windows form, unless an
 * override is set. The mutex guards the override between readers and setters.
 */
#include "platform/mfc/ModuleFileName.h"

#include <unistd.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/res/Resources.h"

namespace {

std::mutex g_mutex;
std::optional<std::string> g_override;

std::string ExecutablePath() {
    std::string path(4096, '\0');
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink writes no terminator and gives -1 on failure, which becomes an empty path here.
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return PathMap::ToWindows(path);
}

}  // namespace

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD n) {
    if (buffer == nullptr || n == 0 || (module != nullptr && module != GetModuleHandle(nullptr))) {
        return 0;
    }
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        path = g_override ? *g_override : ExecutablePath();
    }
    // One byte is kept for the terminator: n = 10 leaves at most 9 for the path.
    std::size_t length = Gbk::CutLength(path, n - 1);
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

void SetModuleFileNameOverride(const char* windowsPath) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (windowsPath != nullptr) {
        g_override = windowsPath;
    } else {
        g_override.reset();
    }
}
