// Tests of the program as a process of its own: a registry and a runtime folder of the test's own
// (the single-instance lock and the local-server sockets live there), the lobby's folder recorded
// as the build lays it out.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/StartGameInterface.h"
#include "platform/base/PathMap.h"
#include "platform/com/LocalServer.h"
#include "platform/registry/Registry.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/process/ProgramProcess.h"
#include "tests/support/ScratchFolder.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", runtime.Native().c_str(), 1);
        registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
    }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

    pid_t Holder() const { return SingleInstanceHolder(runtime.Native()); }

    // The process whose StartGame address the registry names, 0 for none.
    static DWORD AddressOwner() {
        HKEY key = nullptr;
        DWORD pid = 0;
        DWORD size = sizeof pid;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, CLocalServer::RegistryKey(CLSID_StartGame).c_str(), 0, KEY_READ,
                         &key) != ERROR_SUCCESS) {
            return 0;
        }
        RegQueryValueEx(key, "Process", nullptr, nullptr, reinterpret_cast<BYTE*>(&pid), &size);
        RegCloseKey(key);
        return pid;
    }

    static std::string Sample() { return TARVIK_SOURCE_DIR "/res/samples/sample.wzr"; }

    CLobbyRegistry registry;
    CScratchFolder runtime;
};
