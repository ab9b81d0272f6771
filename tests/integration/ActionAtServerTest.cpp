// Magic actions through the real table server: the scripted opponent gives the local user an
// action, which plays at the local user's avatar board with the real show tool; the local user's own
// action comes back from the server and plays in the middle of the table; its chat link replays it.
#include <string>
#include <vector>

#include "show/AvactBoard.h"
#include "tests/show/ActionShowFixture.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/TableAtServer.h"

namespace {

// The lobby's folder and both players are known before the frame makes its view, as when the lobby
// opens the table.
class ActionAtServer : public TableAtServer, protected CActionShowFixture {
protected:
    void BeforeTheView() override {
        AddMe(kMe, kMySeat);
        AddPerson(kOpponent, kOpponentSeat, PERSONSTATUS_SEATED, "white", "White");
    }
    static std::string Handle(HWND hwnd) { return std::to_string(reinterpret_cast<std::intptr_t>(hwnd)); }
};

TEST_F(ActionAtServer, AnActionPlaysWithTheShowToolWhichReturnsTheBoardAndTheOwnActionComesBackAndReplays) {
    LogIn();
    SeatOpponent();
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    CAvactBoard* myBoard = BoardOf(frame->m_wndView, kMe);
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
