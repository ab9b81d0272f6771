// The action board and the word dialog over a plain window standing in for the table view: a copy
// of the lobby's install folder with a catalogue of the test's own and GIF previews, the program
// beside the build's action skin, the people the tool knows and a listener that records the
// actions sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "platform/base/PathMap.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/WinApp.h"
#include "platform/wm/MessageLoop.h"
#include "show/ActionManager.h"
#include "show/ActionSkin.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "show/DialogActionBoard.h"
#include "show/DialogActionWord.h"
#include "table/ActionListion.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/ProgramPath.h"
#include "tests/support/GifBuilder.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

class CSendingListener : public CActionListion {
public:
    RECT GetActionRect(std::int32_t) override { return RECT{0, 0, 150, 260}; }
    RECT GetPanelRect(std::int32_t) override { return RECT{10, 30, 140, 236}; }
    void ShowActionBoard(std::int32_t, std::int32_t, std::int32_t) override {}
    void SendMagicAction(ActionRecord* pRecord) override {
        sent.push_back(*pRecord);
        bool bShown = false;
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            bShown =
                bShown || (dynamic_cast<CDialogActionWord*>(CWnd::FromHandlePermanent(hwnd)) != nullptr &&
                           ::IsWindowVisible(hwnd));
        }
        wordDialogShown.push_back(bShown);
    }

    std::vector<ActionRecord> sent;
    // Whether a word dialog was on the screen at each send.
    std::vector<bool> wordDialogShown;
};

// One action of the catalogue the fixture writes.
struct CatalogueItem {
    std::int32_t nId;
    std::string name;
    int nShowType = 0;
    int nMaxWords = 0;
    std::string defaultWords = "";
    // A preview file of that name is written into the media folder, unless it is "missing".
    std::string preview = "";
};

struct CatalogueType {
    std::string name;
    std::vector<CatalogueItem> items;
};

class ActionDialog : public WindowTest {
protected:
    static constexpr std::int32_t kMe = 7;
    static constexpr std::int32_t kRival = 9;
    static constexpr std::int32_t kWatcher = 11;

    void SetUp() override {
        WindowTest::SetUp();
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/lobby", lobby.Native("lobby"),
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(lobby.Native("lobby/ZuqMagicAction"));
        registry.SetAppPath(PathMap::ToWindows(lobby.Native("lobby")));
        g_actionSkin.LoadSkin();
        view = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 1000, 700));
        me = Person(kMe, "我自己");
        rival = Person(kRival, "对手");
        watcher = Person(kWatcher, "观众");
        tool.AddPlayer(&rival);
        tool.AddPlayer(&watcher);
        tool.setMySelf(&me);
    }
    void TearDown() override {
        CMessageLoop::Instance().SetIdleHandler({});
        manager.reset();
        WindowTest::TearDown();
    }

    static PlayerInfo Person(std::int32_t id, const char* nickname) {
        PlayerInfo person;
        person.id = static_cast<std::uint32_t>(id);
        std::snprintf(person.nickname, sizeof person.nickname, "%s", nickname);
        return person;
    }

    // A GIF preview of the cell's size: a square of the colour on white.
    void PutPreview(const std::string& name, COLORREF colour) const {
        std::vector<BYTE> pixels(40 * 40, 1);
        for (int y = 8; y < 32; ++y) {
            for (int x = 8; x < 32; ++x) {
                pixels[static_cast<std::size_t>(y * 40 + x)] = 2;
            }
        }
        const std::vector<BYTE> gif = BuildGif(40, 40, {RGB(0, 0, 0), RGB(255, 255, 255), colour},
                                               {GifFrameSpec{RECT{0, 0, 40, 40}, 1, pixels, -1, 0, -1, ""}});
        lobby.Put("lobby/ZuqMagicAction/" + name, std::string(gif.begin(), gif.end()));
    }

    // The catalogue file and its previews, then a manager that has read them.
    CActionManager& Load(const std::vector<CatalogueType>& types) {
        std::string ini = "[PUBLIC]\r\ntypecount=" + std::to_string(types.size()) + "\r\n";
        static const COLORREF kColours[] = {RGB(220, 60, 60), RGB(60, 160, 60), RGB(60, 90, 220),
                                            RGB(230, 160, 40)};
        int nPreview = 0;
        for (std::size_t t = 0; t < types.size(); ++t) {
            ini += "[TYPE" + std::to_string(t) + "]\r\nname=" + types[t].name +
                   "\r\nitemcount=" + std::to_string(types[t].items.size()) + "\r\n";
            for (std::size_t i = 0; i < types[t].items.size(); ++i) {
                const CatalogueItem& item = types[t].items[i];
                const std::string key = "item" + std::to_string(i);
                std::string preview = item.preview;
                if (preview.empty()) {
                    preview = "p" + std::to_string(t) + "_" + std::to_string(i) + ".gif";
                    PutPreview(preview, kColours[nPreview++ % 4]);
                }
                ini += key + "ID=" + std::to_string(item.nId) + "\r\n" + key + "name=" + item.name + "\r\n" +
                       key + "showtype=" + std::to_string(item.nShowType) + "\r\n" + key +
                       "tipmaxlen=" + std::to_string(item.nMaxWords) + "\r\n" + key +
                       "defaulttip=" + item.defaultWords + "\r\n" + key + "preview=" + preview + "\r\n" +
                       key + "pricetip=价格：" + std::to_string(item.nId) + "金币\r\n";
            }
        }
        lobby.Put("lobby/config/actionconfig.ini", ini);
        return LoadInstalled();
    }
    // A manager that has read the catalogue in the lobby's folder as it stands.
    CActionManager& LoadInstalled() {
        avatars = std::make_unique<CAvactManager>(CWnd::FromHandle(view), &listener, &tool);
        manager = std::make_unique<CActionManager>(CWnd::FromHandle(view), &listener, &tool, avatars.get());
        manager->LoadActionConfig();
        return *manager;
    }

    // n actions of one type, none given to another person.
    static CatalogueType Numbered(const std::string& name, int n, std::int32_t nFirstId = 100) {
        CatalogueType type{name, {}};
        for (int i = 0; i < n; ++i) {
            type.items.push_back(CatalogueItem{nFirstId + i, "动作" + std::to_string(i + 1)});
        }
        return type;
    }

    // A board for the target whose client area is cx x cy, at (300, 200) on the screen.
    CDialogActionBoard* Open(std::int32_t nTarget, int cx = 400, int cy = 300) {
        auto* pBoard = new CDialogActionBoard(CWnd::FromHandle(view), manager.get(), nTarget);
        // The thin border takes a pixel on each side.
        pBoard->ShowAt(CWnd::FromHandle(view), CRect(300, 200, 302 + cx, 202 + cy));
        Pump();
        return pBoard;
    }

    // The boards on the screen.
    static std::vector<HWND> Boards() {
        std::vector<HWND> boards;
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            if (dynamic_cast<CDialogActionBoard*>(CWnd::FromHandlePermanent(hwnd)) != nullptr) {
                boards.push_back(hwnd);
            }
        }
        return boards;
    }

    static CPoint OnScreen(const CWnd& window, CPoint point) {
        ::ClientToScreen(window.GetSafeHwnd(), &point);
        return point;
    }
    void ClickAt(const CWnd& window, CPoint point) {
        CHeadlessScreen::Instance().Click(OnScreen(window, point));
        Pump();
    }
    void MoveTo(const CWnd& window, CPoint point) {
        CHeadlessScreen::Instance().MoveMouse(OnScreen(window, point));
        Pump();
    }

    CWinApp app{"Tarvik"};
    CProgramPath program{PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik")};
    CScratchFolder lobby;
    CLobbyRegistry registry;
    CMessageBoxQueue boxes;
    CBaseTool tool;
    CSendingListener listener;
    PlayerInfo me;
    PlayerInfo rival;
    PlayerInfo watcher;
    HWND view = nullptr;
    std::unique_ptr<CAvactManager> avatars;
    std::unique_ptr<CActionManager> manager;
};
