// The avatar show hosted in a plain parent window standing in for the table view: a copy of the
// lobby's install folder as the build lays it out, the lobby's registry, the program beside the
// build's skins, the people the tool knows and a listener that reports fixed rectangles.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SkinManager.h"
#include "net/wire/AvatarRecord.h"
#include "platform/base/PathMap.h"
#include "platform/com/ClassRegistry.h"
#include "platform/controls/XmlDom.h"
#include "platform/mfc/WinApp.h"
#include "show/AvactBoard.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "table/ActionListion.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/ProgramPath.h"
#include "tests/support/GifBuilder.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

// The rectangles of each user's panel and animation, and the action boards asked for.
class CRecordingListener : public CActionListion {
public:
    RECT GetActionRect(std::int32_t nUserId) override { return rects[nUserId].big; }
    RECT GetPanelRect(std::int32_t nUserId) override {
        ++nPanelAsks;
        return rects[nUserId].small;
    }
    void ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId) override {
        actionBoards.push_back({x, y, nUserId});
    }
    void SendMagicAction(ActionRecord*) override {}

    struct Rects {
        CRect big;
        CRect small;
    };
    std::map<std::int32_t, Rects> rects;
    int nPanelAsks = 0;
    std::vector<std::array<std::int32_t, 3>> actionBoards;
};

class AvatarShow : public WindowTest {
protected:
    static constexpr std::int32_t kMe = 7;
    static constexpr std::int32_t kRival = 9;
    static constexpr std::int32_t kWatcher = 11;
    // The picture size of the avatars the fixture adds; the lobby's are 150 x 260.
    static constexpr int kTinySide = 8;

    void SetUp() override {
        WindowTest::SetUp();
        RegisterXmlDocument();
        // The table's background, as the program loads it once.
        CSkinManager::GetInstance();
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/lobby", lobby.Native("lobby"),
                              std::filesystem::copy_options::recursive);
        registry.SetAppPath(InstallFolder());
        registry.SetText("WebSite", "https://site.example");
        AddTinyAvatar("tiny.gif");

        view = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 600));
        me = Person(kMe, 1, -1);
        rival = Person(kRival, 0, -1);
        watcher = Person(kWatcher, 1, 0);
        tool.AddPlayer(&rival);
        tool.AddPlayer(&watcher);
        tool.setMySelf(&me);
        listener.rects[kMe] = {CRect(0, 310, 150, 570), CRect(10, 340, 140, 546)};
        listener.rects[kRival] = {CRect(0, 0, 150, 260), CRect(10, 30, 140, 236)};
    }
    void TearDown() override {
        manager.reset();
        WindowTest::TearDown();
        CClassRegistry::Instance().Unregister(CLSID_DOMDocument);
    }

    // The lobby's folder in Windows form, without a closing backslash.
    std::string InstallFolder() const { return PathMap::ToWindows(lobby.Native("lobby")); }
    std::string AvatarFolder() const { return InstallFolder() + "\\ZuqShow\\"; }
    // A GBK name inside the copy of the lobby's folder, natively.
    std::string Native(const std::string& name) const { return lobby.Native("lobby/" + name); }
    void Put(const std::string& name, const std::string& bytes) const { lobby.Put("lobby/" + name, bytes); }

    // A still picture of kTinySide a side in the avatar folder.
    void AddTinyAvatar(const std::string& gbkName) const {
        const std::vector<BYTE> gif =
            BuildGif(kTinySide, kTinySide, {RGB(0, 0, 0), RGB(200, 40, 40)},
                     {GifFrameSpec{RECT{0, 0, kTinySide, kTinySide}, 1, {}, -1, 0, -1, ""}});
        Put("ZuqShow/" + gbkName, std::string(gif.begin(), gif.end()));
    }

    static PlayerInfo Person(std::int32_t id, short sex, short watchno) {
        PlayerInfo person;
        person.id = static_cast<std::uint32_t>(id);
        person.sex = sex;
        person.watchno = watchno;
        person.seatno = watchno < 0 ? static_cast<short>(id == kMe ? 0 : 1) : 0;
        return person;
    }

    // A record as the server sends it; the name is copied as it stands, up to the field's 40 bytes.
    static AvatarRecord Record(std::int32_t nUserId, const std::string& name, short nType = 0) {
        AvatarRecord record;
        record.m_nUserId = nUserId;
        std::memcpy(record.m_szFileName, name.data(), std::min(name.size(), sizeof record.m_szFileName));
        record.m_nShowType = nType;
        return record;
    }
    // The records in network order, then extra bytes.
    static std::vector<BYTE> Body(const std::vector<AvatarRecord>& records, std::size_t nExtra = 0) {
        std::vector<BYTE> body;
        for (AvatarRecord record : records) {
            record.ToHostOrder();  // the same swap makes network order
            const auto* bytes = reinterpret_cast<const BYTE*>(&record);
            body.insert(body.end(), bytes, bytes + sizeof record);
        }
        body.resize(body.size() + nExtra, 0xEE);
        return body;
    }

    CAvactManager& Load() {
        manager = std::make_unique<CAvactManager>(CWnd::FromHandle(view), &listener, &tool);
        manager->LoadAvatarConfig();
        return *manager;
    }

    // Where a board's window lies in the view.
    CRect Placed(const CWnd& board) const {
        CRect rect;
        ::GetWindowRect(board.GetSafeHwnd(), &rect);
        CPoint topLeft = rect.TopLeft();
        ::ScreenToClient(view, &topLeft);
        return CRect(topLeft, rect.Size());
    }

    CWinApp app{"Tarvik"};
    CProgramPath program{PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik")};
    CScratchFolder lobby;
    CLobbyRegistry registry;
    CMessageBoxQueue boxes;
    CBaseTool tool;
    CRecordingListener listener;
    PlayerInfo me;
    PlayerInfo rival;
    PlayerInfo watcher;
    HWND view = nullptr;
    std::unique_ptr<CAvactManager> manager;
};
