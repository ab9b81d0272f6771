// Puts one environment variable back as it was, set or unset, when it goes.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class CEnvironmentGuard {
public:
    explicit CEnvironmentGuard(const char* name) : m_name(name) {
        if (const char* now = getenv(name); now != nullptr) {
            m_before = now;
        }
    }
    ~CEnvironmentGuard() { Set(m_before.has_value() ? m_before->c_str() : nullptr); }
    CEnvironmentGuard(const CEnvironmentGuard&) = delete;
    CEnvironmentGuard& operator=(const CEnvironmentGuard&) = delete;

    // NULL removes the variable.
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(m_name.c_str(), value, 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::optional<std::string> m_before;
};
