// A fresh folder under the system's temporary folder for tests that write files, removed with
// everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/PathMap.h"

class CScratchFolder {
public:
    CScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tarvik-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch folder under " << pattern;
        }
        m_native = pattern;
    }
    ~CScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_native, ignored);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // A name inside the folder; GBK names are given in GBK, as the system passes them.
    std::string Native(const std::string& gbkName = "") const {
        return gbkName.empty() ? m_native : m_native + "/" + PathMap::ToNative(gbkName);
    }
    // The same in Windows form, the way the system spells paths; the folder form ends in a backslash.
    std::string Windows(const std::string& gbkName = "") const {
        return PathMap::ToWindows(m_native) + "\\" + gbkName;
    }

    void Put(const std::string& gbkName, const std::string& bytes) const {
        std::ofstream(Native(gbkName), std::ios::binary) << bytes;
    }
    std::string Get(const std::string& gbkName) const {
        std::ifstream in(Native(gbkName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& gbkName) const { return std::filesystem::exists(Native(gbkName)); }
    // The names in the folder, hidden ones included.
    std::size_t Count() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_native),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::string m_native;
};
