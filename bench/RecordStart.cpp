// The local record start, from the command line up to the idle loop: the program's start (the
// registry, the server module, the document template, the single-instance lock), the table
// opened, the record read and handed to the board, and everything the replay posted dispatched.
// A 150-move record against a 1-move record; the replay should not cost more than the start.
// Each iteration ends the start as the program does, outside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "app/LorvaneApp.h"
#include "bench/GameWithoutFive.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/OleInit.h"
#include "platform/net/GameSocketControl.h"
#include "platform/wm/Window.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "table/ResumeManager.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A record of a game of that many moves without a five.
std::string WriteRecord(const CScratchFolder& folder, int moves) {
    GameRecord record;
    record.m_nUserId[0] = 2;
    record.m_nUserId[1] = 1;
    record.m_nPlayOrder[1] = 1;
    record.m_strNickName[0] = "黑方";
    record.m_strNickName[1] = "白方";
    record.m_nTotalTime = 300;
    record.m_nCountdown = 30;
    record.m_nMinMoves = 1;
    record.m_vecMoves = MovesWithoutFive(moves);
    record.m_nTurnOrder = static_cast<short>(moves % 2);
    const std::string path = folder.Windows("record" + std::to_string(moves) + ".wzr");
    CFile file;
    file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    {
        CArchive ar(&file, CArchive::store);
        CResumeManager::SerializeGame(ar, record);
    }
    file.Close();
    return PathMap::ToNative(path);
}

void Dispatch() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

void StartOn(benchmark::State& state, int moves) {
    CLobbyRegistry registry;
    registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
    CScratchFolder runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Native().c_str(), 1);
    SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
    RegisterGameSocketControl();
    CScratchFolder records;
    const std::string path = WriteRecord(records, moves);
    const char* argv[] = {"tarvik", path.c_str()};
    for (auto _ : state) {
        CLorvaneApp app;
        app.SetCommandLine(2, argv);
        if (!app.InitInstance()) {
            state.SkipWithError("the start failed");
            break;
        }
        Dispatch();

        state.PauseTiming();
        app.ExitInstance();
        if (app.m_pMainWnd != nullptr) {
            app.m_pMainWnd->DestroyWindow();
            app.m_pMainWnd = nullptr;
        }
        Dispatch();
        CCommunicationLayer::DestroyInstance();
        CPlayerManager::DestroyInstance();
        CPlayerTimeControl::DestroyInstance();
        CSingletonDiagramFactory::GetInstance()->Reset();
        CSingletonGameParas::m_nQuietMoves = -1;
        AfxOleSetUserCtrl(TRUE);
        state.ResumeTiming();
    }
    SetModuleFileNameOverride(nullptr);
    unsetenv("XDG_RUNTIME_DIR");
}

void BM_RecordStart150Moves(benchmark::State& state) {
    StartOn(state, 150);
}
BENCHMARK(BM_RecordStart150Moves)->Unit(benchmark::kMillisecond);

void BM_RecordStart1Move(benchmark::State& state) {
    StartOn(state, 1);
}
BENCHMARK(BM_RecordStart1Move)->Unit(benchmark::kMillisecond);

}  // namespace
