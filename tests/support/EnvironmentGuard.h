// Puts one environment variable back as it was, set or unset, when it goes.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

class CEnvironmentGuard {
public:
    explicit CEnvironmentGuard(const char* name) : m_name(name) {
        if (const char* now = getenv(name); now != nullptr) {
            m_value = now;
        }
    }
    ~CEnvironmentGuard() {
        if (m_value.has_value()) {
            setenv(m_name.c_str(), m_value->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    CEnvironmentGuard(const CEnvironmentGuard&) = delete;
    CEnvironmentGuard& operator=(const CEnvironmentGuard&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_value;
};
