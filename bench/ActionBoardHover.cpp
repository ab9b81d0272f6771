// A hover repaint of the action board: the mouse moves from one cell of a full page of 28 actions
// to the next, which repaints the board and frames the cell. Each action has preview bytes of its
// own, against the same repaint of 28 actions that all show the default preview, which the board
// decoded when it opened: the pictures are the same file, so the difference is what the previews
// of their own cost at a repaint (decoded at every paint they would cost ten times the rest).
// The board lives over a plain window on the headless screen, with a lobby folder of its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/mfc/WinApp.h"
#include "platform/registry/Registry.h"
#include "show/ActionManager.h"
#include "show/ActionSkin.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "show/DialogActionBoard.h"
#include "table/ActionListion.h"

namespace {

constexpr int kActions = 28;

class CQuietListener : public CActionListion {
public:
    RECT GetActionRect(std::int32_t) override { return RECT{}; }
    RECT GetPanelRect(std::int32_t) override { return RECT{}; }
    void ShowActionBoard(std::int32_t, std::int32_t, std::int32_t) override {}
    void SendMagicAction(ActionRecord*) override {}
};

class Board {
public:
    // bOwnPreviews: every action has the default preview's bytes as its own; otherwise none
    // has a preview file and each shows the default preview.
    explicit Board(bool bOwnPreviews) {
        char pattern[] = "/tmp/tarvik-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        setenv("TARVIK_REGISTRY", (m_folder + "/registry").c_str(), 1);
        const std::string lobby = m_folder + "/lobby";
        std::filesystem::create_directories(lobby + "/config");
        std::filesystem::create_directories(lobby + "/ZuqMagicAction");
        std::filesystem::copy_file(TARVIK_BUILD_DIR "/actionskin/defaultPreview.gif",
                                   lobby + "/ZuqMagicAction/preview.gif");
        std::ofstream ini(lobby + "/config/actionconfig.ini", std::ios::binary);
        ini << "[PUBLIC]\r\ntypecount=1\r\n[TYPE0]\r\nname=gifts\r\nitemcount=" << kActions << "\r\n";
        for (int i = 0; i < kActions; ++i) {
            ini << "item" << i << "ID=" << i << "\r\nitem" << i << "name=action" << i << "\r\nitem" << i
                << "preview=" << (bOwnPreviews ? "preview.gif" : "missing.gif") << "\r\n";
        }
        ini.close();
        HKEY key = nullptr;
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr);
        const std::string appPath = PathMap::ToWindows(lobby);
        RegSetValueEx(key, "AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(appPath.c_str()),
                      static_cast<DWORD>(appPath.size() + 1));
        RegCloseKey(key);

        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        g_actionSkin.LoadSkin();
        m_view.Create(nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr, 0);
        m_avatars = std::make_unique<CAvactManager>(&m_view, &m_listener, &m_tool);
        m_manager = std::make_unique<CActionManager>(&m_view, &m_listener, &m_tool, m_avatars.get());
        m_manager->LoadActionConfig();
        m_pBoard = new CDialogActionBoard(&m_view, m_manager.get(), 0);
        m_pBoard->ShowAt(&m_view, CRect(100, 100, 502, 402));
    }
    ~Board() {
        m_pBoard->SendMessage(WM_COMMAND, IDCANCEL);
        m_manager.reset();
        m_avatars.reset();
        m_view.DestroyWindow();
        SetModuleFileNameOverride(nullptr);
        unsetenv("TARVIK_REGISTRY");
        std::filesystem::remove_all(m_folder);
    }

    // From the first cell to the second, or back.
    void Hover() {
        const std::vector<ActionItem*> listed = m_pBoard->ListedItems();
        const CPoint point = listed[m_bSecond ? 1 : 0]->m_rcCell.CenterPoint();
        m_bSecond = !m_bSecond;
        m_pBoard->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }

private:
    CWinApp m_app{"Tarvik"};
    std::string m_folder;
    CQuietListener m_listener;
    CBaseTool m_tool;
    CWnd m_view;
    std::unique_ptr<CAvactManager> m_avatars;
    std::unique_ptr<CActionManager> m_manager;
    CDialogActionBoard* m_pBoard = nullptr;
    bool m_bSecond = false;
};

void BM_HoverOwnPreviews(benchmark::State& state) {
    Board board(true);
    for (auto _ : state) {
        board.Hover();
    }
}
BENCHMARK(BM_HoverOwnPreviews)->Unit(benchmark::kMicrosecond);

void BM_HoverDecodedPreviews(benchmark::State& state) {
    Board board(false);
    for (auto _ : state) {
        board.Hover();
    }
}
BENCHMARK(BM_HoverDecodedPreviews)->Unit(benchmark::kMicrosecond);

}  // namespace
