// A registry of a test's own (a file in a scratch folder) and what the lobby writes into it: its
// install folder and its window titles. The registry goes back to the one before when the object goes.
#pragma once

#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/ScratchFolder.h"

class CLobbyRegistry {
public:
    CLobbyRegistry() { setenv("TARVIK_REGISTRY", m_folder.Native("registry").c_str(), 1); }
    CLobbyRegistry(const CLobbyRegistry&) = delete;
    CLobbyRegistry& operator=(const CLobbyRegistry&) = delete;

    void SetText(const char* name, const std::string& text) const {
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    void SetAppPath(const std::string& folder) const { SetText("AppPath", folder); }
    void SetTitles(const std::vector<std::string>& titles) const {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            SetText(("LobbyTitle" + std::to_string(i + 1)).c_str(), titles[i]);
        }
    }

private:
    CEnvironmentGuard m_before{"TARVIK_REGISTRY"};
    CScratchFolder m_folder;
};
