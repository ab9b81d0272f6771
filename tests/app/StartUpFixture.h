// The program's start run in the test's process: a CLorvaneApp given a command line, with a
// registry, a runtime folder and a program path of the test's own (the build folder, so the
// skin is found), the real socket control, and everything the start changes put back after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "app/StartGame.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/OleInit.h"
#include "platform/net/GameSocketControl.h"
#include "platform/registry/Registry.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/ProgramPath.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

class StartUpTest : public WindowTest {
public:
    // The registry's text value, or "<none>" when the key or value is missing.
    static std::string Text(HKEY root, const std::string& key, const char* name = nullptr) {
        HKEY opened = nullptr;
        if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
            return "<none>";
        }
        char data[1024] = {};
        DWORD size = sizeof data;
        DWORD type = REG_NONE;
        const LONG read = RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(opened);
        return read == ERROR_SUCCESS && type == REG_SZ ? std::string(data) : "<none>";
    }
    static bool HasKey(HKEY root, const std::string& key) {
        HKEY opened = nullptr;
        if (RegOpenKeyEx(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(opened);
        return true;
    }

protected:
    void SetUp() override {
        WindowTest::SetUp();
        setenv("XDG_RUNTIME_DIR", m_runtime.Native().c_str(), 1);
        RegisterGameSocketControl();
        // The lobby's folder as the build lays it out, with its head pictures.
        registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
    }

    void TearDown() override {
        // What the start posted reaches the table's windows while they live, and is released there.
        Pump();
        if (m_bStarted) {
            EXPECT_EQ(app.ExitInstance(), 0);
        }
        if (app.m_pMainWnd != nullptr && app.m_pMainWnd->GetSafeHwnd() != nullptr) {
            app.m_pMainWnd->DestroyWindow();
        }
        app.m_pMainWnd = nullptr;
        Pump();
        CCommunicationLayer::DestroyInstance();
        CPlayerManager::DestroyInstance();
        CPlayerTimeControl::DestroyInstance();
        using P = CSingletonGameParas;
        P::m_nSeatNum = 0;
        P::m_nGameType = -1;
        P::m_nReviewMode = 1;
        P::m_nQuietMoves = -1;
        g_nTakeBackLimit = 3;
        g_nMaxTakeBackSteps = 3;
        AfxOleSetUserCtrl(TRUE);
        unsetenv("XDG_RUNTIME_DIR");
        WindowTest::TearDown();
    }

    // InitInstance on the arguments as the program is given them (UTF-8).
    BOOL Start(std::vector<std::string> args) {
        std::vector<const char*> argv{"tarvik"};
        for (const std::string& a : args) {
            argv.push_back(a.c_str());
        }
        app.SetCommandLine(static_cast<int>(argv.size()), argv.data());
        m_bStarted = true;
        return app.InitInstance();
    }

    static std::string Program() { return PathMap::ToWindows(TARVIK_BUILD_DIR) + "\\tarvik"; }

    CLobbyRegistry registry;
    CProgramPath program{Program()};
    CMessageBoxQueue boxes;
    CLorvaneApp app;

private:
    CScratchFolder m_runtime;
    bool m_bStarted = false;
};
