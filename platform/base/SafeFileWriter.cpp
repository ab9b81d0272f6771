/*
 * Replaces a file in one step. Open creates an empty temporary file beside the target, its content
 * has to be written before Commit, and Commit flushes it and renames it over the target. Until
 * then the old file stays as it was, and the destructor deletes a temporary file that was not
 * committed.
 */
#include "platform/base/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"

namespace {

// Six random letters and digits: the name is created exclusively, so a clash only means another try.
std::string RandomTag() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    // Both bounds are inclusive and sizeof counts the terminator: 63 - 2 = 61 is the index of the
    // last character.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += letters[pick(engine)];
    }
    return tag;
}

bool SyncFile(const std::string& native, int flags) {
    int fd = ::open(native.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    // close stands first so that it runs even when fsync failed.
    return ::close(fd) == 0 && synced;
}

}  // namespace

CSafeFileWriter::CSafeFileWriter(const char* windowsPath) : m_strPath(windowsPath) {}

CSafeFileWriter::~CSafeFileWriter() {
    if (!m_strTempPath.IsEmpty() && !m_bCommitted) {
        ::unlink(PathMap::ToNative(m_strTempPath.str()).c_str());
    }
}

bool CSafeFileWriter::Open() {
    // A second Open is refused once a temporary file exists, since its name would be lost and the
    // file left behind.
    if (!m_strTempPath.IsEmpty() || m_strPath.IsEmpty()) {
        return false;
    }
    std::size_t slash = Gbk::ReverseFindBackslash(m_strPath.str());
    // The folder keeps its backslash: "a\b.txt" splits into "a\" and "b.txt". Sharing the target's
    // folder keeps the later rename within one directory.
    std::string folder = slash == std::string::npos ? std::string() : m_strPath.str().substr(0, slash + 1);
    std::string name = m_strPath.str().substr(folder.size());
    if (name.empty()) {
        return false;
    }
    struct stat target {};
    bool replacing = ::stat(PathMap::ToNative(m_strPath.str()).c_str(), &target) == 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder + ".~" + RandomTag() + "." + name;
        int fd = ::open(PathMap::ToNative(temp).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash is worth another try; other errors end the attempt.
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return false;
        }
        // The mode passed to open is reduced by the umask, so an existing target's permission bits
        // are copied explicitly. The mask drops the file type bits.
        bool ready = !replacing || ::fchmod(fd, target.st_mode & 07777) == 0;
        ready = ::close(fd) == 0 && ready;
        // Recorded even when a step above failed, so the destructor still removes the file.
        m_strTempPath = temp;
        return ready;
    }
    return false;
}

bool CSafeFileWriter::Commit() {
    if (m_strTempPath.IsEmpty() || m_bCommitted) {
        return false;
    }
    std::string temp = PathMap::ToNative(m_strTempPath.str());
    std::string target = PathMap::ToNative(m_strPath.str());
    // The data is flushed before the rename; otherwise a crash could leave the target's name on
    // incomplete content. On failure the flag stays false and the destructor cleans up.
    if (!SyncFile(temp, O_RDONLY) || std::rename(temp.c_str(), target.c_str()) != 0) {
        return false;
    }
    m_bCommitted = true;
    // The rename itself reaches the disk with the folder.
    std::size_t slash = target.rfind('/');
    // The result is ignored because the target has already been replaced. For "/x" the folder is
    // "/", and a bare name uses the current folder.
    SyncFile(slash == std::string::npos ? "." : target.substr(0, slash + 1), O_RDONLY | O_DIRECTORY);
    return true;
}
