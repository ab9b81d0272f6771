/*
 * Picks the per-user folder from the environment, makes it if missing and checks what is there.
 * Path only builds the name; Ensure creates, then leaves the verdict to IsSafe, for a new folder
 * as for an old one.
 */
#include "platform/base/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace RuntimeFolder {

std::string Path() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/tarvik";
    }
    const char* temp = std::getenv("TMPDIR");
    const std::string base = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
    // With neither variable set, user 1000 gets /tmp/tarvik-1000.
    return base + "/tarvik-" + std::to_string(geteuid());
}

bool IsSafe(const std::string& path, std::string* problem) {
    struct stat info {};
    auto refuse = [&](const char* why) {
        if (problem != nullptr) {
            *problem = path + ": " + why;
        }
        return false;
    };
    // lstat looks at the link itself; stat would follow it and the link test below could never
    // match.
    if (::lstat(path.c_str(), &info) != 0) {
        return refuse(std::strerror(errno));
    }
    if (S_ISLNK(info.st_mode)) {
        return refuse("is a link");
    }
    if (!S_ISDIR(info.st_mode)) {
        return refuse("is not a folder");
    }
    if (info.st_uid != geteuid()) {
        return refuse("belongs to another user");
    }
    // 0750 & 077 is 050, so that mode is refused; 0700 gives 0.
    if ((info.st_mode & 077) != 0) {
        return refuse("is open to other users");
    }
    return true;
}

bool Ensure(const std::string& path, std::string* problem) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        if (problem != nullptr) {
            *problem = path + ": " + std::strerror(errno);
        }
        return false;
    }
    return IsSafe(path, problem);
}

}  // namespace RuntimeFolder
