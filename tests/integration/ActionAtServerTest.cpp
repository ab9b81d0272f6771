// Magic actions through the real table server: the scripted opponent gives the local user an
// action, which plays at the local user's avatar board with the real show tool; the local user's own
// action comes back from the server and plays in the middle of the table; its chat link replays it.
#include <filesystem>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "platform/base/PathMap.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "show/AvactBoard.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/TableAtServer.h"

namespace {

// The lobby's folder and both players are known before the frame makes its view, as when the lobby
// opens the table; the show tool records what it is given and ends at once.
class ActionAtServer : public TableAtServer {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/lobby", m_lobby.Native("lobby"),
                              std::filesystem::copy_options::recursive);
        m_registry.SetAppPath(PathMap::ToWindows(m_lobby.Native("lobby")));
        m_record.Set(m_lobby.Native("record.txt").c_str());
        m_length.Set("0");
        TableAtServer::SetUp();
    }
    void BeforeTheView() override {
        AddMe(kMe, kMySeat);
        AddPerson(kOpponent, kOpponentSeat, PERSONSTATUS_SEATED, "white", "White");
    }
    void TearDown() override {
        TableAtServer::TearDown();
        CCopyDataEndpoint::Instance().Close();
    }

    static ActionRecord Action(short serial, std::int32_t id, std::uint32_t sender, std::uint32_t receiver) {
        ActionRecord action;
        action.m_nSerial = serial;
        action.m_nType = 0;
        action.m_nItemId = id;
        action.m_nSenderId = static_cast<std::int32_t>(sender);
        action.m_nReceiverId = static_cast<std::int32_t>(receiver);
        return action;
    }
    // The show tool's starts, one line of fields each.
    std::vector<std::vector<std::string>> Started() const {
        std::vector<std::vector<std::string>> starts;
        const std::string text = m_lobby.Exists("record.txt") ? m_lobby.Get("record.txt") : "";
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                break;  // still being written
            }
            std::vector<std::string> fields;
            for (std::size_t from = at; from <= end;) {
                const std::size_t tab = std::min(text.find('\t', from), end);
                fields.push_back(text.substr(from, tab - from));
                from = tab + 1;
            }
            starts.push_back(fields);
            at = end + 1;
        }
        return starts;
    }
    CAvactBoard* BoardOf(std::uint32_t nUserId) const {
        for (HWND child = GetWindow(frame->m_wndView.GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            auto* pBoard = dynamic_cast<CAvactBoard*>(CWnd::FromHandlePermanent(child));
            if (pBoard != nullptr && pBoard->GetAvatarInfo().nUserId == static_cast<std::int32_t>(nUserId)) {
                return pBoard;
            }
        }
        return nullptr;
    }
    static std::string Handle(HWND hwnd) { return std::to_string(reinterpret_cast<std::intptr_t>(hwnd)); }

private:
    CScratchFolder m_lobby;
    CLobbyRegistry m_registry;
    CEnvironmentGuard m_record{"TARVIK_SHOWTOOL_RECORD"};
    CEnvironmentGuard m_length{"TARVIK_SHOWTOOL_LENGTH"};
};

TEST_F(ActionAtServer, AnActionPlaysWithTheShowToolWhichReturnsTheBoardAndTheOwnActionComesBackAndReplays) {
    LogIn();
    SeatOpponent();
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    CAvactBoard* myBoard = BoardOf(kMe);
    ASSERT_NE(myBoard, nullptr);

    // A rose from the opponent to me plays at my board, made big until the tool answers.
    opponent->SendRecord(MSG_MAGIC_ACTION, Action(31, 101, kOpponent, kMe));
    bool wasBig = false;
    ASSERT_TRUE(RunUntil([&] {
        wasBig = wasBig || myBoard->IsBig();
        return Count(MSG_MAGIC_ACTION) == 1 && Started().size() == 1 && wasBig && !myBoard->IsBig();
    }));
    ASSERT_EQ(Started()[0].size(), 8u);
    EXPECT_TRUE(Started()[0][0].ends_with("\\\\ZuqMagicAction\\\\rose.gif")) << Started()[0][0];
    EXPECT_EQ(Started()[0][5], Handle(myBoard->GetSafeHwnd()));
    ASSERT_EQ(chat->actionLines.size(), 1u);
    EXPECT_NE(std::string(chat->actionLines[0].m_szText).find("发送了一个魔法动作 (玫瑰) ！"),
              std::string::npos);

    // My fireworks for everybody go to the server and play when they come back, in the middle.
    ActionRecord mine = Action(32, 102, kMe, 0);
    frame->m_wndView.SendMagicAction(&mine);
    ASSERT_TRUE(RunUntil([&] { return Count(MSG_MAGIC_ACTION) == 2 && Started().size() == 2; }));
    CRect view;
    frame->m_wndView.GetWindowRect(&view);
    const CPoint centre((view.left + view.right) / 2, (view.top + view.bottom) / 2);
    const std::vector<std::string> fireworks = Started()[1];
    EXPECT_EQ((std::vector<std::string>(fireworks.begin() + 1, fireworks.begin() + 6)),
              (std::vector<std::string>{std::to_string(centre.x - 125), std::to_string(centre.y - 125),
                                        std::to_string(centre.x + 125), std::to_string(centre.y + 125),
                                        Handle(frame->m_wndView.GetSafeHwnd())}));
    ASSERT_EQ(chat->actionLines.size(), 2u);
    EXPECT_NE(std::string(chat->actionLines[1].m_szText).find("向大家发送了一个魔法动作 (烟花) ！"),
              std::string::npos);

    // Its link replays it.
    chat->RaiseActionLink(chat->actionLines[1].m_nLink, frame->m_wndView.GetSafeHwnd());
    ASSERT_TRUE(RunUntil([&] { return Started().size() == 3; }));
    EXPECT_EQ(Started()[2], Started()[1]);
    EXPECT_EQ(Count(MSG_MAGIC_ACTION), 2) << "a replay sends nothing";
}

}  // namespace
