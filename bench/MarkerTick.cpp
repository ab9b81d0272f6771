// One MARKER_TIMER tick of the table view while a game runs (1024 skin, both players seated), with
// the repaint it causes, against a plain copy of a view-sized memory frame to the view's window, in
// the same run. The view lives in the frame on the headless screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "app/SkinManager.h"
#include "model/SingletonGameParas.h"
#include "net/MainFrame.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ClientDC.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/MainView.h"
#include "table/PlayerManager.h"

namespace {

// Each name is cut to the field size minus one byte, so the copy never writes the last byte of
// either array.
void Seat(std::uint32_t id, short seat, const char* name) {
    auto player = std::make_unique<PlayerInfo>();
    player->id = id;
    std::strncpy(player->username, name, sizeof(player->username) - 1);
    std::strncpy(player->nickname, name, sizeof(player->nickname) - 1);
    player->status = PERSONSTATUS_SEATED;
    player->seatno = seat;
    CPlayerManager::GetInstance()->InsertPlayer(std::move(player), true);
}

// Everything costly happens in the constructor, so the timed loops hold only Tick or Copy.
class Table {
public:
    Table() {
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        SetScreenSize(1024, 768);
        CSkinManager::GetInstance()->LoadSkin();
        Seat(1, 0, "me");
        Seat(2, 1, "other");
        CPlayerManager::GetInstance()->SetMyId(1);
        m_frame = new CMainFrame;
        m_frame->Create(nullptr, "table", WS_POPUP);
        m_app.m_pMainWnd = m_frame;
        m_frame->ActivateFrame();
        // Paints what is pending during setup, before the game state changes to playing, so that
        // the first tick is not charged for it.
        m_frame->UpdateWindow();
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        // Seat 0 is the player whose id was set as my own above, so the turn is on the local side.
        CPlayerManager::GetInstance()->SetTurnSeat(0);

        CRect client;
        View().GetClientRect(&client);
        m_size = client.Size();
        m_memory.CreateCompatibleDC(nullptr);
        // No pixels are supplied: only the size and the 32-bit depth matter for the copy.
        m_bitmap.CreateBitmap(m_size.cx, m_size.cy, 1, 32, nullptr);
        m_memory.SelectObject(&m_bitmap);
    }
    ~Table() {
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        SetModuleFileNameOverride(nullptr);
    }

    // SendMessage runs the handler before returning, without waiting for a real timer, and
    // UpdateWindow then paints at once whatever the handler invalidated; both costs therefore fall
    // within the same iteration.
    void Tick() {
        View().SendMessage(WM_TIMER, MARKER_TIMER, 0);
        View().UpdateWindow();
    }

    // The window's DC is obtained and released on each call, so that cost counts as well.
    void Copy() {
        CClientDC window(&View());
        window.BitBlt(0, 0, m_size.cx, m_size.cy, &m_memory, 0, 0, SRCCOPY);
    }

private:
    CMainView& View() const { return m_frame->m_wndView; }

    // Declared before the other members, so it outlives them on destruction.
    CWinApp m_app{"Tarvik"};
    CMainFrame* m_frame = nullptr;
    CSize m_size;
    CDC m_memory;
    CBitmap m_bitmap;
};

void BM_MarkerTick(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        table.Tick();
    }
}
BENCHMARK(BM_MarkerTick)->Unit(benchmark::kMicrosecond);

// Uses the same fixture as the tick, so both times refer to a view of the same size.
void BM_ViewSizedCopy(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        table.Copy();
    }
}
BENCHMARK(BM_ViewSizedCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
