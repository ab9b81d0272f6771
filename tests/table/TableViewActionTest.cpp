// The table view's magic actions: the action button, a received action played and written into the
// chat with a link to its remembered copy, and the replay from that link. The lobby's folder is a
// copy of the build's, its show tool records what it is given and ends at once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/SkinManager.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Gbk.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "show/AvactBoard.h"
#include "show/DialogActionBoard.h"
#include "tests/show/ActionShowFixture.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/LoopRunner.h"
#include "tests/table/TableViewFixture.h"

namespace {

class TableViewActions : public TableViewTest, protected CActionShowFixture {
protected:
    // The action button in the view.
    static CRect InButton() {
        CRect rect = CSkinManager::GetInstance()->m_rcActionButtonRect;
        rect.OffsetRect(-CSkinManager::GetInstance()->m_nViewLeft, -CSkinManager::GetInstance()->m_nViewTop);
        return rect;
    }
};

TEST_F(TableViewActions, TheActionButtonShowsItsHoverFrameAndOpensTheBoardJustAboveIt) {
    frame->SetWindowPos(nullptr, 0, 0, 1023, 738, SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
    const CRect button = InButton();
    CPoint screenPoint = button.CenterPoint();
    View().ClientToScreen(&screenPoint);
    auto colour = [&] {
        CDC* pDC = View().GetDC();
        const COLORREF c = pDC->GetPixel(button.CenterPoint().x - button.Width() / 4, button.CenterPoint().y);
        View().ReleaseDC(pDC);
        return c;
    };
    const COLORREF normal = colour();
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    screen.MoveMouse(screenPoint);
    Pump();
    const COLORREF hovered = colour();
    EXPECT_NE(hovered, normal);
    screen.MoveMouse(CPoint(250, 330));
    Pump();
    EXPECT_EQ(colour(), normal);

    screen.Press(screenPoint);
    screen.Release(screenPoint);
    Pump();
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(0, 0)) << "a press on the button drags nothing";
    std::vector<CDialogActionBoard*> boards;
    for (HWND hwnd : screen.Windows()) {
        if (auto* pBoard = dynamic_cast<CDialogActionBoard*>(CWnd::FromHandlePermanent(hwnd))) {
            boards.push_back(pBoard);
        }
    }
    ASSERT_EQ(boards.size(), 1u) << "open, and still open after the press has ended";
    EXPECT_EQ(boards[0]->GetTarget(), 0);
    EXPECT_TRUE(boards[0]->IsWindowVisible());
    CRect onScreen = button;
    View().ClientToScreen(&onScreen);
    // The lobby's catalogue names a board of 400 x 300.
    CRect placed;
    boards[0]->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(onScreen.right - 400, onScreen.top - 300, onScreen.right, onScreen.top));
}

TEST_F(TableViewActions, TheChatLineSaysWhoGaveWhatToWhomAndLinksTheName) {
    struct Case {
        const char* what;
        std::uint32_t sender;
        std::uint32_t receiver;
        const char* said;
    };
    const std::vector<Case> cases{
        {"to somebody", kOther, kMe, "White向MyNick发送了一个魔法动作"},
        {"to oneself", kMe, kMe, "MyNick发送了一个魔法动作"},
        {"to everybody", kOther, 0, "White向大家发送了一个魔法动作"},
        {"from somebody unknown", 77, kMe, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChatActionLine line = CMainView::MagicActionLine(Action(1, 101, c.sender, c.receiver), "玫瑰",
                                                               reinterpret_cast<HWND>(42));
        EXPECT_EQ(line.m_nKind, 1);
        EXPECT_EQ(line.m_hWindow, 42u);
        EXPECT_EQ(std::string(line.m_szText), std::string(c.said) + " (玫瑰) ！");
        const auto said = static_cast<std::int16_t>(Gbk::ToUtf16(c.said).size());
        EXPECT_EQ(line.m_nLinkStart, said);
        EXPECT_EQ(line.m_nLinkEnd, said + 2 + 4);
        EXPECT_EQ(line.m_nLink, 0u);
    }
    // A name too long for the line is cut on a whole character, the line still ended.
    const std::string longName = std::string(1, 'n') + std::string(600, '\xB0');
    const ChatActionLine cut =
        CMainView::MagicActionLine(Action(1, 101, kOther, kMe), longName.c_str(), nullptr);
    const std::size_t n = strnlen(cut.m_szText, sizeof cut.m_szText);
    EXPECT_LT(n, sizeof cut.m_szText);
    EXPECT_EQ(Gbk::CutLength(std::string_view(cut.m_szText, n), n), n);
}

TEST_F(TableViewActions, AReceivedActionPlaysAtTheReceiversBoardAndItsLinkReplaysIt) {
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    CAvactBoard* myBoard = BoardOf(View(), kMe);
    ASSERT_NE(myBoard, nullptr);
    Post(MSG_MAGIC_ACTION, Action(9, 101, kOther, kMe));
    EXPECT_TRUE(myBoard->IsBig()) << "made big for the show";
    ASSERT_EQ(chat->actionLines.size(), 1u);
    EXPECT_EQ(std::string(chat->actionLines[0].m_szText), "White向MyNick发送了一个魔法动作 (玫瑰) ！");
    EXPECT_EQ(chat->actionLines[0].m_hWindow,
              static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(View().GetSafeHwnd())));
    const std::uint32_t link = chat->actionLines[0].m_nLink;
    EXPECT_EQ(link, 1u);

    // The show tool answers the board it was given, which goes back to its small size.
    ASSERT_TRUE(RunLoopUntil([&] { return Started().size() == 1 && !myBoard->IsBig(); }));
    const std::string board = std::to_string(reinterpret_cast<std::intptr_t>(myBoard->GetSafeHwnd()));
    EXPECT_EQ(Started()[0][5], board);
    EXPECT_TRUE(Started()[0][0].ends_with("\\\\ZuqMagicAction\\\\rose.gif")) << Started()[0][0];

    // An id never given replays nothing; the line's link replays the remembered copy.
    View().PostMessage(WM_REPLAY_ACTION, 99, 0);
    chat->RaiseActionLink(link, View().GetSafeHwnd());
    ASSERT_TRUE(RunLoopUntil([&] { return Started().size() == 2 && !myBoard->IsBig(); }));
    EXPECT_EQ(Started()[1], Started()[0]);
    EXPECT_EQ(chat->actionLines.size(), 1u) << "a replay writes no line";
}

TEST_F(TableViewActions, AnActionNotInTheCatalogueWritesNoLineAndStartsNothing) {
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    Post(MSG_MAGIC_ACTION, Action(3, 999, kOther, kMe));
    // An action without a show file, in the catalogue: its line, and nothing started.
    Post(MSG_MAGIC_ACTION, Action(4, 104, kOther, kMe));
    ASSERT_EQ(chat->actionLines.size(), 1u);
    EXPECT_NE(std::string(chat->actionLines[0].m_szText).find("飞吻"), std::string::npos);
    EXPECT_EQ(chat->actionLines[0].m_nLink, 2u) << "the unknown one is remembered too";
    EXPECT_FALSE(BoardOf(View(), kMe)->IsBig());
    // A chat control that refuses the line loses it, and the view goes on.
    chat->FailWith(E_FAIL);
    Post(MSG_MAGIC_ACTION, Action(5, 104, kOther, kMe));
    EXPECT_EQ(chat->actionLines.size(), 2u);
    chat->FailWith(S_OK);
    Post(MSG_MAGIC_ACTION, Action(6, 104, kOther, kMe));
    EXPECT_EQ(chat->actionLines.size(), 3u);
    EXPECT_TRUE(Started().empty());
}

}  // namespace
