// Tests of the program as a process of its own: a registry and a runtime folder of the test's own
// (the single-instance lock and the local-server sockets live there), the lobby's folder recorded
// as the build lays it out.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/base/PathMap.h"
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

    static std::string Sample() { return TARVIK_SOURCE_DIR "/res/samples/sample.wzr"; }

    CLobbyRegistry registry;
    CScratchFolder runtime;
};
