#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "platform/com/ComError.h"
#include "tests/net/NetTest.h"
#include "ui/BaseChatView.h"
#include "ui/ButtonBoardImp.h"

namespace {

constexpr std::uint32_t kMe = 100;
constexpr std::uint32_t kRival = 200;
constexpr std::uint32_t kFan = 300;
constexpr std::uint32_t kStranger = 999;

// The style a user picked in the control: everything differs from a new style.
ChatFont PickedStyle() {
    ChatFont style;
    style.m_nUserId = 4242;
    style.m_nSeatNo = 7;
    style.m_nWatchNo = 8;
    std::strcpy(style.m_szFaceName, "黑体");
    style.m_crColor = RGB(1, 2, 3);
    style.m_nSize = 12;
    const short flags[5] = {1, 0, 1, 0, 3};
    std::memcpy(style.m_nStyles, flags, sizeof flags);
    return style;
}

// The table's chat panel as the table view hosts it in the frame: the local user seated at seat 0,
// a rival at seat 1 and a fan watching seat 0.
class ChatPanel : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        AddMe(kMe, 0);
        AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
        AddPerson(kFan, 0, PERSONSTATUS_WATCHING, "fan", "Fan");
        chat = CFakeChatControl::Last();
        if (ChatControlOffersInterface()) {
            ASSERT_NE(chat, nullptr);
        }
    }

    // The chat messages the socket control was handed since the last call.
    std::vector<SentMessage> SentChat() {
        std::vector<SentMessage> chats;
        for (const SentMessage& m : ReadSent(socket->sent)) {
            if (m.nType == MSG_CHAT || m.nType == MSG_CHAT_UNSYNCED) {
                chats.push_back(m);
            }
        }
        socket->sent.clear();
        return chats;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CFakeChatControl::Line& line : chat->lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    CFakeChatControl* chat = nullptr;
};

TEST_F(ChatPanel, TypedLineGoesToTheTableBehindWhoSaysItCutOnAWholeCharacter) {
    const std::string prefix = "MyNick(me)说：";
    const std::string watching = "MyNick(me[旁观])说：";
    ASSERT_EQ(prefix.size(), 14u);
    const struct {
        const char* name;
        short watchno;
        bool synced;
        std::string typed;
        std::string line;
    } cases[] = {
        {"player", -1, true, "hello", prefix + "hello"},
        {"watcher", 2, true, "hi", watching + "hi"},
        {"before the sequence is synchronised", -1, false, "hi", prefix + "hi"},
        {"500 bytes typed", -1, true, std::string(500, 'a'), prefix + std::string(386, 'a')},
        {"a character across the cut", -1, true, std::string(385, 'a') + "五六",
         prefix + std::string(385, 'a')},
        {"a character just inside", -1, true, std::string(384, 'a') + "五六",
         prefix + std::string(384, 'a') + "五"},
    };
    Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerManager::GetInstance()->GetMe()->watchno = c.watchno;
        g_bSequenceSynced = c.synced;
        chat->RaiseSendLine(PickedStyle(), c.typed.c_str());
        const std::vector<SentMessage> sent = SentChat();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].nType, c.synced ? MSG_CHAT : MSG_CHAT_UNSYNCED);
        const std::vector<BYTE>& body = sent[0].body;
        EXPECT_EQ(sent[0].nHeaderLength, static_cast<std::int32_t>(c.line.size() + 49 + 17))
            << "with the trailer";
        ASSERT_EQ(body.size(), c.line.size() + 49);
        // Network order: user id, seat, watch, colour, size, flags and length big-endian.
        const std::vector<BYTE> head{0, 0, 0, 100, 0, 0, BYTE(c.watchno >> 8), BYTE(c.watchno)};
        EXPECT_EQ(std::vector<BYTE>(body.begin(), body.begin() + 8), head);
        EXPECT_EQ(std::string(body.begin() + 8, body.begin() + 13), std::string("黑体") + '\0');
        EXPECT_EQ(std::vector<BYTE>(body.begin() + 28, body.begin() + 48),
                  (std::vector<BYTE>{0,
                                     3,
                                     2,
                                     1,
                                     0,
                                     12,
                                     0,
                                     1,
                                     0,
                                     0,
                                     0,
                                     1,
                                     0,
                                     0,
                                     0,
                                     3,
                                     BYTE(c.line.size() >> 8),
                                     BYTE(c.line.size()),
                                     0,
                                     0}));
        EXPECT_EQ(std::string(body.begin() + 48, body.end()), c.line + '\0');
        EXPECT_TRUE(chat->lines.empty()) << "the line shows when the server sends it back";
    }
}

TEST_F(ChatPanel, NothingIsSentOfflineInReplayOrWithoutALocalUser) {
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"never connected", [] {}},
        {"connection lost",
         [this] {
             Connect();
             CSingletonGameParas::m_bConnectionLost = 1;
         }},
        {"local replay",
         [this] {
             Connect();
             CSingletonGameParas::m_nReviewMode = 1;
         }},
        {"no local user",
         [this] {
             Connect();
             CPlayerManager::GetInstance()->SetMyId(kStranger);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGlobalsGuard globals;
        c.arrange();
        socket->sent.clear();
        chat->RaiseSendLine(PickedStyle(), "hello");
        EXPECT_TRUE(SentChat().empty());
        EXPECT_TRUE(chat->lines.empty());
        CPlayerManager::GetInstance()->SetMyId(kMe);
        CCommunicationLayer::DestroyInstance();
    }
}

TEST_F(ChatPanel, LineFromTheTableShowsInTheSendersStyleAsNobodysOwnAndLeavesTheSharedBodyAlone) {
    Connect();
    g_bSequenceSynced = true;
    chat->RaiseSendLine(PickedStyle(), "hello");
    const std::vector<SentMessage> sent = SentChat();
    ASSERT_EQ(sent.size(), 1u);
    Listener();  // after the panel: sees the body as the panel left it
    const int live = CMessageRev::GetLiveCount();
    PostBytes(MSG_CHAT, sent[0].body);
    EXPECT_EQ(CMessageRev::GetLiveCount(), live);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].body, sent[0].body);

    ASSERT_EQ(chat->lines.size(), 1u);
    const CFakeChatControl::Line& line = chat->lines[0];
    EXPECT_EQ(line.text, "MyNick(me)说：hello");
    EXPECT_EQ(line.own, 0);
    EXPECT_EQ(line.style.m_nUserId, static_cast<std::int32_t>(kMe));
    EXPECT_EQ(line.style.m_nSeatNo, 0);
    EXPECT_EQ(line.style.m_nWatchNo, 0);
    EXPECT_STREQ(line.style.m_szFaceName, "黑体");
    EXPECT_EQ(line.style.m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(line.style.m_nSize, 12);
    EXPECT_EQ(std::vector<short>(line.style.m_nStyles, line.style.m_nStyles + 5),
              (std::vector<short>{1, 0, 1, 0, 3}));
}

TEST_F(ChatPanel, ReceivedChatBodyIsReadUpToItsZeroOrItsLastByte) {
    const auto body = [](const std::string& text) {
        ChatBody chatBody;
        chatBody.m_head.m_nUserId = static_cast<std::int32_t>(kRival);
        chatBody.m_strText = text;
        return Wire(chatBody);
    };
    std::vector<BYTE> unterminated = body("abc");
    unterminated.back() = 'x';
    std::vector<BYTE> inner = body("ab");
    inner[49] = 0;
    std::vector<BYTE> longest = body(std::string(400, 'q'));
    const std::vector<BYTE> empty = body("");
    const std::vector<BYTE> headOnly(empty.begin(), empty.begin() + 48);
    std::vector<BYTE> tooLong = longest;
    tooLong.push_back(0);
    const struct {
        const char* name;
        std::vector<BYTE> body;
        std::vector<std::string> shown;
    } cases[] = {
        {"terminated", body("好的"), {"好的"}},
        {"without its zero", unterminated, {"abc"}},
        {"a zero inside", inner, {"a"}},
        {"no text", empty, {""}},
        {"400 bytes", longest, {std::string(400, 'q')}},
        {"48 bytes", headOnly, {}},
        {"longer than a line", tooLong, {}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chat->lines.clear();
        const int live = CMessageRev::GetLiveCount();
        PostBytes(MSG_CHAT, c.body);
        EXPECT_EQ(CMessageRev::GetLiveCount(), live);
        EXPECT_EQ(Texts(), c.shown);
    }
}

TEST_F(ChatPanel, TableEventsWriteSystemLines) {
    MoveRecord swap;
    swap.m_nType = MOVE_SWAP;
    MoveRecord place;
    place.m_nType = MOVE_PLACE;
    const auto enter = [](std::uint32_t id) {
        UserEnterBody b;
        b.m_nUserId = static_cast<std::int32_t>(id);
        return Wire(b);
    };
    const auto dropped = [](std::uint32_t id) {
        UserDisconnectedBody b;
        b.m_nUserId = static_cast<std::int32_t>(id);
        return Wire(b);
    };
    const auto leave = [](std::uint32_t id) {
        UserLeaveBody b;
        b.m_nUserId = static_cast<std::int32_t>(id);
        return Wire(b);
    };
    const auto playTime = [](short seat, short kind) { return Wire(PlayTimeNoticeBody{seat, kind}); };
    const auto info = [](std::uint32_t id, const std::string& name) {
        PlayerInfoBody b;
        b.id = static_cast<std::int32_t>(id);
        std::memcpy(b.username, name.data(), std::min(name.size(), sizeof b.username));
        return Wire(b);
    };
    const auto shorter = [](std::vector<BYTE> body) {
        body.pop_back();
        return body;
    };
    const std::string halved = "防沉迷提示：您连续游戏时间累计大于三小时，接下来的赢分减半！";
    const std::string none = "防沉迷提示：您连续游戏时间累计大于三小时，接下来的赢分为0！";
    const COLORREF black = 0;
    const COLORREF red = RGB(255, 0, 0);
    const auto watcherMe = [] { CPlayerManager::GetInstance()->GetMe()->watchno = 0; };
    const auto noMe = [] { CPlayerManager::GetInstance()->SetMyId(kStranger); };

    const struct {
        const char* name;
        std::int16_t nType;
        std::vector<BYTE> body;
        std::function<void()> arrange;
        bool disconnectedBefore;
        std::string text;  // empty: no line
        COLORREF colour;
        bool disconnectedAfter;
    } cases[] = {
        {"swap", MSG_MOVE, Wire(swap), {}, false, "提示：黑方第三手，白方进行了交换!", black, false},
        {"a stone", MSG_MOVE, Wire(place), {}, false, "", black, false},
        {"short move", MSG_MOVE, shorter(Wire(swap)), {}, false, "", black, false},
        {"the rival comes back", MSG_USER_ENTER, enter(kRival), {}, true, "rival 进来了!", black, false},
        {"I come back", MSG_USER_ENTER, enter(kMe), {}, true, "me 进来了!", black, true},
        {"a fan comes", MSG_USER_ENTER, enter(kFan), {}, true, "fan 进来了!", black, true},
        {"a stranger", MSG_USER_ENTER, enter(kStranger), {}, false, "", black, false},
        {"before I am known", MSG_USER_ENTER, enter(kRival), noMe, true, "", black, true},
        {"short enter", MSG_USER_ENTER, shorter(enter(kRival)), {}, true, "", black, true},
        {"the rival drops",
         MSG_USER_DISCONNECTED,
         dropped(kRival),
         {},
         false,
         "rival断线了，请稍候……",
         red,
         true},
        {"a fan drops", MSG_USER_DISCONNECTED, dropped(kFan), {}, false, "fan断线了，请稍候……", red, false},
        {"a stranger drops", MSG_USER_DISCONNECTED, dropped(kStranger), {}, false, "", black, false},
        {"short drop", MSG_USER_DISCONNECTED, shorter(dropped(kRival)), {}, false, "", black, false},
        {"the rival leaves", MSG_USER_LEAVE, leave(kRival), {}, false, "rival 离开了!", black, false},
        {"a stranger leaves", MSG_USER_LEAVE, leave(kStranger), {}, false, "", black, false},
        {"short leave", MSG_USER_LEAVE, shorter(leave(kRival)), {}, false, "", black, false},
        {"half winnings", MSG_PLAY_TIME_NOTICE, playTime(0, 1), {}, false, halved, red, false},
        {"no winnings", MSG_PLAY_TIME_NOTICE, playTime(0, 2), {}, false, none, red, false},
        {"another kind", MSG_PLAY_TIME_NOTICE, playTime(0, 3), {}, false, "", black, false},
        {"the other seat", MSG_PLAY_TIME_NOTICE, playTime(1, 1), {}, false, "", black, false},
        {"to a watcher", MSG_PLAY_TIME_NOTICE, playTime(0, 1), watcherMe, false, "", black, false},
        {"short notice", MSG_PLAY_TIME_NOTICE, shorter(playTime(0, 1)), {}, false, "", black, false},
        {"somebody arrives",
         MSG_PLAYER_INFO,
         info(kStranger, "newbie"),
         {},
         false,
         "newbie 进来了!",
         black,
         false},
        {"a name filling its field",
         MSG_PLAYER_INFO,
         info(kStranger, std::string(34, 'n')),
         {},
         false,
         std::string(34, 'n') + " 进来了!",
         black,
         false},
        {"my own record", MSG_PLAYER_INFO, info(kMe, "me"), {}, false, "", black, false},
        {"short record", MSG_PLAYER_INFO, shorter(info(kStranger, "newbie")), {}, false, "", black, false},
        {"another message", MSG_GAME_SCORE, Wire(GameScoreBody{}), {}, false, "", black, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chat->lines.clear();
        CPlayerManager::GetInstance()->SetMyId(kMe);
        CPlayerManager::GetInstance()->GetMe()->watchno = -1;
        if (c.arrange) {
            c.arrange();
        }
        g_bOpponentDisconnected = c.disconnectedBefore;
        const int live = CMessageRev::GetLiveCount();
        PostBytes(c.nType, c.body);
        EXPECT_EQ(CMessageRev::GetLiveCount(), live) << "released once";
        EXPECT_EQ(g_bOpponentDisconnected, c.disconnectedAfter);
        if (c.text.empty()) {
            EXPECT_TRUE(chat->lines.empty());
            continue;
        }
        ASSERT_EQ(chat->lines.size(), 1u);
        EXPECT_EQ(chat->lines[0].text, c.text);
        EXPECT_EQ(chat->lines[0].style.m_crColor, c.colour);
        EXPECT_EQ(chat->lines[0].style.m_nStyles[0], 0);
        EXPECT_EQ(chat->lines[0].own, 0);
    }
}

TEST_F(ChatPanel, CallersWriteLinesAdvertisementsAndInputThroughTheViewsPanel) {
    CZuqChatImp* panel = frame->m_wndView.GetChatView();
    ASSERT_NE(panel, nullptr);
    ChatFont mine;
    mine.m_nUserId = static_cast<std::int32_t>(kMe);
    ChatFont theirs;
    theirs.m_nUserId = static_cast<std::int32_t>(kRival);
    panel->ShowChatLine(&mine, "mine");
    panel->ShowChatLine(&theirs, "theirs");
    panel->ShowPlainLine(&mine, "plain");
    CPlayerManager::GetInstance()->SetMyId(kStranger);
    panel->ShowChatLine(&mine, "nobody's");
    ASSERT_EQ(chat->lines.size(), 4u);
    EXPECT_EQ(
        (std::vector<int>{chat->lines[0].own, chat->lines[1].own, chat->lines[2].own, chat->lines[3].own}),
        (std::vector<int>{1, 0, 0, 0}));

    ChatFont advert;
    advert.m_crColor = 0x00112233;
    panel->SetChatFont(&advert, "http://example.com/", "看看");
    EXPECT_EQ(advert.m_crColor, 0x00332211u) << "the caller's record";
    ASSERT_EQ(chat->advertisements.size(), 1u);
    EXPECT_EQ(chat->advertisements[0].style.m_crColor, 0x00332211u);
    EXPECT_EQ(chat->advertisements[0].link, "http://example.com/");
    EXPECT_EQ(chat->advertisements[0].text, "看看");

    EXPECT_EQ(panel->ProcessGameMessage(MSG_MOVE, 0, nullptr), 0);
    EXPECT_EQ(panel->ProcessGameMessage(MSG_CHAT, 0, nullptr), 1) << "taken, and nothing to show";
    EXPECT_EQ(chat->lines.size(), 4u);

    panel->InsertInputText("Rival[rival],");
    EXPECT_EQ(chat->inserted, std::vector<std::string>{"Rival[rival],"});

    chat->FailWith(E_FAIL);
    try {
        panel->ShowPlainLine(&mine, "refused");
        ADD_FAILURE() << "a failure of the control is raised";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
    }
}

TEST_F(ChatPanel, ActionLinkHasItsWindowReplayTheActionWhateverTheValue) {
    HWND view = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    for (DWORD link : {DWORD{0}, DWORD{1}, DWORD{0xFFFFFFFF}}) {
        chat->RaiseActionLink(link, view);
    }
    Pump();
    const std::vector<LoggedMessage> replays = Log(view, {WM_REPLAY_ACTION});
    ASSERT_EQ(replays.size(), 3u);
    EXPECT_EQ(replays[0].wParam, 0u);
    EXPECT_EQ(replays[1].wParam, 1u);
    EXPECT_EQ(replays[2].wParam, 0xFFFFFFFFu);
    for (const LoggedMessage& m : replays) {
        EXPECT_EQ(m.lParam, 0);
    }
}

TEST_F(ChatPanel, PanelIsTheViewsChildAndListensAfterTheView) {
    CWnd* panel = frame->m_wndView.GetDlgItem(IDC_CHATVIEW);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GetDlgItem(IDC_CHAT_CONTROL), nullptr);
    // The view first; the button bar (after the board, when the game type has one), then the panel.
    const auto at = [&](HWND hWnd) {
        return std::find(frame->m_listeners.begin(), frame->m_listeners.end(), hWnd) - frame->m_listeners.begin();
    };
    const CWnd* bar = frame->m_wndView.GetDlgItem(IDC_BUTTONBOARD);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(at(frame->m_wndView.GetSafeHwnd()), 0);
    EXPECT_LT(at(bar->GetSafeHwnd()), at(panel->GetSafeHwnd()));
    EXPECT_LT(at(panel->GetSafeHwnd()), static_cast<std::ptrdiff_t>(frame->m_listeners.size()));
    EXPECT_EQ(chat->setups, std::vector<int>{1});
    EXPECT_TRUE(boxes.Shown().empty());
}

// The chat control the panel finds does not offer its chat interface.
class ChatPanelWithoutControl : public ChatPanel {
protected:
    bool ChatControlOffersInterface() const override { return false; }
};

TEST_F(ChatPanelWithoutControl, LinesAreLostAndTheTableGoesOn) {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"创建聊天错误"});
    EXPECT_EQ(frame->m_wndView.GetDlgItem(IDC_CHATVIEW)->GetDlgItem(IDC_CHAT_CONTROL), nullptr);
    CZuqChatImp* panel = frame->m_wndView.GetChatView();
    ASSERT_NE(panel, nullptr);
    ChatFont style;
    try {
        panel->ShowPlainLine(&style, "lost");
        ADD_FAILURE() << "no control: the null pointer's error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_POINTER);
    }

    // The frame's notice of a failed connection.
    frame->bOwnHandling = true;
    frame->OnSocketConnect(0);
    EXPECT_EQ(CSingletonGameParas::m_bConnectionLost, 1);

    const int live = CMessageRev::GetLiveCount();
    ChatBody line;
    line.m_strText = "hi";
    PostBytes(MSG_CHAT, Wire(line));
    PostBytes(MSG_USER_ENTER, Wire(UserEnterBody{static_cast<std::int32_t>(kRival)}));
    EXPECT_EQ(CMessageRev::GetLiveCount(), live);
}

}  // namespace
