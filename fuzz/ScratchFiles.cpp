/*
 * Gives the process one scratch folder, made by the first call of Native. Windows and Put both go
 * through Native, so any of the three may be called first.
 */
#include "fuzz/ScratchFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/PathMap.h"

namespace {

void Remove() {
    // The error code keeps a failed removal from throwing during exit.
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFiles::Native(), ignored);
}

}  // namespace

const std::string& ScratchFiles::Native() {
    static const std::string folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tarvik-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }();
    // Registered once the folder string exists, so Remove runs before that string is destroyed.
    static const bool removed = (std::atexit(Remove), true);
    (void)removed;
    return folder;
}

std::string ScratchFiles::Windows() {
    return PathMap::ToWindows(Native()) + "\\";
}

void ScratchFiles::Put(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path path = std::filesystem::path(Native()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
