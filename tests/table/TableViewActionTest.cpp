// The table view's magic actions: the action button, a received action played and written into the
// chat with a link to its remembered copy, and the replay from that link. The lobby's folder is a
// copy of the build's, its show tool records what it is given and ends at once.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SkinManager.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Gbk.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "show/AvactBoard.h"
#include "show/DialogActionBoard.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/table/TableViewFixture.h"

namespace {

class TableViewActions : public TableViewTest {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/lobby", lobby.Native("lobby"),
                              std::filesystem::copy_options::recursive);
        registry.SetAppPath(PathMap::ToWindows(lobby.Native("lobby")));
        record.Set(lobby.Native("record.txt").c_str());
        length.Set("0");
        TableViewTest::SetUp();
    }
    void TearDown() override {
        TableViewTest::TearDown();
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
    // The show tool's record, one line per start.
    std::vector<std::string> Started() const {
        std::vector<std::string> lines;
        const std::string text = lobby.Exists("record.txt") ? lobby.Get("record.txt") : "";
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) {
                break;  // still being written
            }
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
    static std::string Field(const std::string& line, int n) {
        std::size_t at = 0;
        for (int i = 0; i < n; ++i) {
            at = line.find('\t', at) + 1;
        }
        return line.substr(at, line.find('\t', at) - at);
    }
    // The action button in the view.
    static CRect InButton() {
        CRect rect = CSkinManager::GetInstance()->m_rcActionButtonRect;
        rect.OffsetRect(-CSkinManager::GetInstance()->m_nViewLeft, -CSkinManager::GetInstance()->m_nViewTop);
        return rect;
    }
    CAvactBoard* BoardOf(std::uint32_t nUserId) const {
        for (HWND child = GetWindow(View().GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            auto* pBoard = dynamic_cast<CAvactBoard*>(CWnd::FromHandlePermanent(child));
            if (pBoard != nullptr && pBoard->GetAvatarInfo().nUserId == static_cast<std::int32_t>(nUserId)) {
                return pBoard;
            }
        }
        return nullptr;
    }

    CScratchFolder lobby;
    CLobbyRegistry registry;
    CEnvironmentGuard record{"TARVIK_SHOWTOOL_RECORD"};
    CEnvironmentGuard length{"TARVIK_SHOWTOOL_LENGTH"};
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
    CAvactBoard* myBoard = BoardOf(kMe);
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
    EXPECT_EQ(Field(Started()[0], 5), board);
    EXPECT_NE(Started()[0].find("\\\\ZuqMagicAction\\\\rose.gif"), std::string::npos) << Started()[0];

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
    EXPECT_FALSE(BoardOf(kMe)->IsBig());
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
