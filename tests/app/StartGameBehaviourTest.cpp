#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/LocalServer.h"
#include "platform/controls/ChatFont.h"
#include "tests/app/StartGameFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/support/TransportPeer.h"

namespace {

using P = CSingletonGameParas;

// ---- values ----

struct WatchCase {
    // The argument to SetWatchStyle; the two fields after it are the review mode and the role
    // expected to follow from it.
    short iswatch;
    short review;
    short role;
};

class WatchStyle : public StartGameTest, public ::testing::WithParamInterface<WatchCase> {};

// The fixture leaves the review mode at 1 after a test, so the cases that expect 0 also show that
// the call clears it.
TEST_P(WatchStyle, ChoosesReplayAndRole) {
    object = Create();
    EXPECT_EQ(object->SetWatchStyle(GetParam().iswatch), S_OK);
    EXPECT_EQ(P::m_nReviewMode, GetParam().review);
    EXPECT_EQ(P::m_nMyRole, GetParam().role);
}

// 1 selects watching and 2 selects replay with a seated role. 7 is outside the values with a
// meaning of their own and gives the same result as 0.
INSTANTIATE_TEST_SUITE_P(StartGame, WatchStyle,
                         ::testing::Values(WatchCase{0, 0, PERSONSTATUS_SEATED},
                                           WatchCase{1, 0, PERSONSTATUS_WATCHING},
                                           WatchCase{2, 1, PERSONSTATUS_SEATED},
                                           WatchCase{7, 0, PERSONSTATUS_SEATED}));

struct UnchangedCase {
    // Becomes the test's name suffix through the generator below, so it has to be unique in the
    // list and made of letters, digits and underscores.
    const char* name;
    DISPID dispid;
    // The call's arguments as transport tokens, first to last; InvokeTokens does the reversing.
    std::vector<std::string> args;
};

class ChangesNothing : public StartGameTest, public ::testing::WithParamInterface<UnchangedCase> {};

// Null records, sizes below one and rooms without levels leave everything as it was, and succeed.
TEST_P(ChangesNothing, AndSucceeds) {
    // With the table open there is a chat control whose lines and advertisements can be counted.
    // Without one LobbyState reports 0 for both, and the null chat calls would pass whatever they
    // did.
    ASSERT_NE(OpenTable(), nullptr);
    // Taken after the table is opened, so that what opening it changed belongs to the starting
    // point.
    const LobbyState before = LobbyState::Now(app);
    object = Create();
    EXPECT_EQ(InvokeTokens(object, GetParam().dispid, GetParam().args), S_OK);
    EXPECT_EQ(LobbyState::Now(app), before);
}

// Each row spoils one argument and keeps the others usable, so that the spoilt one is what stops
// the call. AddRoomInfoNoLevel, for example, passes a good pointer to 9 with a count of 0, and
// AddRoomInfoNullLevels a count of 2 with a null pointer.
INSTANTIATE_TEST_SUITE_P(
    StartGame, ChangesNothing,
    ::testing::Values(UnchangedCase{"AddPersonNull", 2, {kNull}}, UnchangedCase{"SetMeNull", 3, {kNull}},
                      UnchangedCase{"SetGameSockIpNull", 5, {kNull, I2(80)}},
                      UnchangedCase{"AddRoomInfoNullLevels", 7, {I2(3), I2(2), "pi2:null"}},
                      UnchangedCase{"AddRoomInfoNoLevel", 7, {I2(3), I2(0), "pi2:9"}},
                      UnchangedCase{"SetAdvUrlNull", 11, {Text("a"), kNull}},
                      UnchangedCase{"SetProxyNull", 13, {kNull, I2(1080), Text("u"), Text("p")}},
                      UnchangedCase{"SetListHeadNull", 14, {kNull, I2(10)}},
                      UnchangedCase{"SetListHeadSizeZero", 14, {BigText("head"), I2(0)}},
                      UnchangedCase{"SetListHeadSizeNegative", 14, {BigText("head"), I2(-1)}},
                      UnchangedCase{"SetDllFileNameNull", 18, {kNull}},
                      UnchangedCase{"SetCurrentDirectoryNull", 19, {kNull}},
                      UnchangedCase{"Join_TeamNull", 20, {kNull, I4(5)}},
                      UnchangedCase{"SetAdvMessageNull", 21, {kNull, I2(44), Text("l"), BigText("c")}},
                      UnchangedCase{"AddLevelInfoNull", 23, {kNull}},
                      UnchangedCase{"ShowInstantMessageNull", 26, {I4(1), I4(2), kNull, I2(5)}},
                      UnchangedCase{"SetPageUrlNull", 27, {kNull, Text("h")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The records passed here are well formed, so the missing table is the one reason for nothing to
// arrive.
TEST_F(StartGameTest, ChatCallsBeforeTheTableDoNothing) {
    object = Create();
    EXPECT_EQ(InvokeTokens(object, 21, {BigText("font"), I2(44), Text("l"), BigText("c")}), S_OK);
    EXPECT_EQ(InvokeTokens(object, 26, {I4(1), I4(2), BigText("hello"), I2(5)}), S_OK);
    EXPECT_EQ(CFakeChatControl::Last(), nullptr) << "no chat control before the table";
}

TEST_F(StartGameTest, ListHeadCopiesTheSizeGivenUpTo316Bytes) {
    object = Create();
    BIG_GAMESTR head{};
    std::memset(head.str, 'x', sizeof head.str);
    EXPECT_EQ(object->SetListHead(&head, 10), S_OK);
    // Eleven bytes are compared although ten were asked for: the eleventh must be zero, which
    // shows that the copy stopped at the size given and not at the end of the 500-byte record.
    EXPECT_EQ(std::string(app.m_szListHead, 11), std::string(10, 'x') + '\0');
}

TEST_F(StartGameTest, PersonsWhoWatchStayWatchers) {
    object = Create();
    PERSON watcher;
    watcher.id = 0x10005;
    watcher.status = PERSONSTATUS_WATCHING;
    // A seat number alone does not seat anyone: the status decides, so this person can be found by
    // id but is missing from the seated players.
    watcher.seatno = 1;
    EXPECT_EQ(object->AddPerson(&watcher), S_OK);
    EXPECT_TRUE(CPlayerManager::GetInstance()->GetSeatPlayers().empty());
    const PlayerInfo* found = CPlayerManager::GetInstance()->GetPlayerById(0x10005);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->status, PERSONSTATUS_WATCHING);
}

TEST_F(StartGameTest, AnUnterminatedNameIsReadToTheRecordsEnd) {
    const std::string name(34, 'n');
    AddSomeone(9, name.c_str(), 0);
    object = Create();
    GAMESTR text;
    std::memset(text.str, 'n', sizeof text.str);
    EXPECT_EQ(object->SetMe(&text), S_OK);
    // A 100-byte name is nobody's: the 34-byte field cannot hold it.
    EXPECT_EQ(CPlayerManager::GetInstance()->GetMe(), nullptr);
    // Leaves 33 letters and a terminator. AddSomeone copies at most the field's size less one, so
    // of the 34 letters in name it stored 33, and now the two names match.
    std::memset(text.str + 33, 0, sizeof text.str - 33);
    EXPECT_EQ(object->SetMe(&text), S_OK);
    ASSERT_NE(CPlayerManager::GetInstance()->GetMe(), nullptr);
}

// ---- the object ----

TEST_F(StartGameTest, SupportsErrorInformationForItsOwnInterfaceOnly) {
    object = Create();
    ISupportErrorInfo* info = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(IID_IStartGame), S_OK);
    // The answer is S_FALSE although IStartGame can be called through IDispatch: the interface id
    // has to be the object's own.
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    EXPECT_EQ(info->InterfaceSupportsErrorInfo(DIID__IStartGameEvents), S_FALSE);
    // QueryInterface added a reference of its own. Without this release the object would outlive
    // the fixture's release of object.
    info->Release();
}

TEST_F(StartGameTest, EachLivingObjectHoldsTheServerAndTheApplicationForgetsOneThatGoes) {
    const LONG locks = CServerModule::Instance().GetLockCount();
    // Kept in locals and not in object, because this test releases both itself and the fixture
    // would release a second time.
    IStartGame* first = Create();
    IStartGame* second = Create();
    EXPECT_EQ(CServerModule::Instance().GetLockCount(), locks + 2);
    // In review mode ShowWindow opens the table without connecting, so the test needs no server.
    CSingletonGameParas::m_nReviewMode = 1;
    EXPECT_EQ(second->ShowWindow(), S_OK);
    EXPECT_EQ(app.m_pStartGame, second);
    second->Release();
    // The pointer is cleared and does not fall back to first, which is still alive here.
    EXPECT_EQ(app.m_pStartGame, nullptr);
    first->Release();
    EXPECT_EQ(CServerModule::Instance().GetLockCount(), locks);
}

// ---- joining a team ----

// A sink that records every event it gets, and may fail.
class CEventSink : public CRefCounted<IDispatch> {
public:
    // Sinks given the same log write into one list, so the list also shows the order in which they
    // were told. The log is held by reference and has to outlive the sink.
    CEventSink(std::vector<std::string>& log, const char* name, HRESULT answer = S_OK)
        : m_log(log), m_name(name), m_answer(answer) {}
    HRESULT QueryInterface(REFIID iid, void** object) override {
        // The event interface is a dispinterface, whose events arrive through Invoke, so the
        // IDispatch pointer serves for all three ids.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID__IStartGameEvents) {
            AddRef();
            *object = static_cast<IDispatch*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        // Builds one line per event, such as "first 1 method i4:90210 i2:1 i2:99": the sink's
        // name, the event's dispid, the kind of call and the arguments. A result pointer would add
        // a word, so the expected lines also require that none is passed.
        std::string entry = m_name + " " + std::to_string(dispid) +
                            (flags == DISPATCH_METHOD ? " method" : " ?") +
                            (result == nullptr ? "" : " result");
        // DISPPARAMS keeps its arguments last first, and the array is walked as it stands, so the
        // line shows them in that reversed order.
        for (UINT i = 0; i < params->cArgs; ++i) {
            const VARIANT& v = params->rgvarg[i];
            entry += v.vt == VT_I4   ? " i4:" + std::to_string(v.lVal)
                     : v.vt == VT_I2 ? " i2:" + std::to_string(v.iVal)
                                     : " ?";
        }
        m_log.push_back(entry);
        // Returned after the entry is written, so a sink that fails still leaves its trace in the
        // log.
        return m_answer;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    HRESULT m_answer;
};

class JoinTeam : public StartGameTest {
protected:
    // Attaches a new sink to the object's event source. object has to be created first. The
    // function returns void because the ASSERT macros need that, and the cookie is dropped since
    // no test here unadvises.
    void Advise(const char* name, HRESULT answer = S_OK) {
        IConnectionPointContainer* container = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)),
                  S_OK);
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(container->FindConnectionPoint(DIID__IStartGameEvents, &point), S_OK);
        auto* sink = new CEventSink(log, name, answer);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
        // Gives up the creator's reference, which leaves the sink to the connection point.
        sink->Release();
        point->Release();
        container->Release();
    }

    GAMESTR Name(const char* text) {
        // Zeroed first, so the bytes after the text are defined. The text must be shorter than the
        // record, as strcpy does not check.
        GAMESTR name{};
        std::strcpy(name.str, text);
        return name;
    }

    std::vector<std::string> log;
    CSkinnedDialogQueue dialogs;
};

TEST_F(JoinTeam, AcceptedTellsEverySinkInAdviseOrderWithTheArgumentsLastFirst) {
    object = Create();
    // The event carries the id as a 16-bit value: of 0x2A0063 the low half, 0x63, remains, which
    // is the 99 expected below.
    AddSomeone(0x2A0063, "me", 0);
    CPlayerManager::GetInstance()->SetMyId(0x2A0063);
    // The first sink fails: the second is told all the same.
    Advise("first", E_FAIL);
    Advise("second");
    // Queued before the call, because Join_Team asks its question while it runs.
    dialogs.Answer(ID_DLG_AGREE);
    GAMESTR name = Name("老王");
    EXPECT_EQ(object->Join_Team(&name, 90210), S_OK);
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"老王 邀请你加入他的团队，你同意吗？"});
    EXPECT_EQ(log, (std::vector<std::string>{"first 1 method i4:90210 i2:1 i2:99",
                                             "second 1 method i4:90210 i2:1 i2:99"}));
}

TEST_F(JoinTeam, DeclinedOrWithoutALocalUserTellsNobody) {
    object = Create();
    Advise("sink");
    GAMESTR name = Name("x");
    dialogs.Answer(ID_DLG_AGREE);
    EXPECT_EQ(object->Join_Team(&name, 1), S_OK);  // nobody is the local user
    AddSomeone(5, "me", 0);
    CPlayerManager::GetInstance()->SetMyId(5);
    dialogs.Answer(ID_DLG_REFUSE);
    EXPECT_EQ(object->Join_Team(&name, 1), S_OK);
    // The question was put both times, even when there was no local user to answer for, so the
    // silence of the sink comes from what follows the dialog.
    EXPECT_EQ(dialogs.Texts().size(), 2u);
    EXPECT_TRUE(log.empty());
}

TEST_F(JoinTeam, ReachesTheAdvisingConnectionAsAnEventLine) {
    AddSomeone(0x10007, "me", 0);
    CPlayerManager::GetInstance()->SetMyId(0x10007);
    ASSERT_EQ(CServerModule::Instance().RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE), S_OK);
    // Read after registering, which is what provides the local server to ask for its address.
    const std::string address = CServerModule::Instance().GetLocalServers()[0]->GetAddress();
    CTransportPeer lobby(address);
    CTransportPeer other(address);
    EXPECT_EQ(lobby.Request("create"), "ok 1");
    EXPECT_EQ(lobby.Request("advise 1"), "ok 1");
    // The second connection also gets number 1: objects are numbered per connection, so the same
    // number names different objects on the two.
    EXPECT_EQ(other.Request("create"), "ok 1");
    dialogs.Answer(ID_DLG_AGREE);
    // Object 1, dispid 20, which is Join_Team, with the name record and -3 as arguments.
    EXPECT_EQ(lobby.Request("call 1 20 " + Text("boss") + " i4:-3"), "ok");
    // The event line lists its arguments first to last, unlike the sink's log: 7 is the low half
    // of 0x10007, then 1, then the number passed in.
    EXPECT_EQ(lobby.TakeEvents(), (std::vector<std::string>{"event 1 1 i2:7 i2:1 i4:-3"}));
    // This connection created an object but did not advise, so nothing is sent to it.
    EXPECT_TRUE(other.TakeEvents().empty());
}

// ---- opening the table ----

class OpenTable : public StartGameTest {
protected:
    bool UsesRealControl() const override { return true; }
};

TEST_F(OpenTable, EachShowWindowConnectsAgainToTheOneFrame) {
    CFakeGameServer server;
    P::m_strServerIp = "127.0.0.1";
    P::m_nServerPort = server.Port();
    object = Create();
    // Leaves review mode, in which ShowWindow would not connect at all.
    EXPECT_EQ(object->SetWatchStyle(0), S_OK);
    EXPECT_EQ(object->ShowWindow(), S_OK);
    CWnd* frame = app.m_pMainWnd;
    ASSERT_NE(dynamic_cast<CMainFrame*>(frame), nullptr);
    // The connection is waited for, not checked at once, and the count has to be 1 before the
    // second ShowWindow so that the 2 below belongs to that call.
    ASSERT_TRUE(server.RunUntil([&] { return server.Accepted() == 1; }));
    EXPECT_EQ(object->ShowWindow(), S_OK);
    ASSERT_TRUE(server.RunUntil([&] { return server.Accepted() == 2; }));
    EXPECT_EQ(app.m_pMainWnd, frame);
    EXPECT_TRUE(IsZoomed(frame->GetSafeHwnd()));
    EXPECT_EQ(GetForegroundWindow(), frame->GetSafeHwnd());
}

TEST_F(StartGameTest, ShowWindowInReplayMakesNoSocketCall) {
    object = Create();
    EXPECT_EQ(object->SetWatchStyle(2), S_OK);
    EXPECT_EQ(object->ShowWindow(), S_OK);
    EXPECT_EQ(object->ShowWindow(), S_OK);
    // Makes sure that a socket control exists, so that the zero below means it was left alone.
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->nCalls, 0);
}

TEST_F(StartGameTest, ShowWindowWithoutAFrameConnectsNothingAndFails) {
    // Constructed after the fixture's application, it is the one ShowWindow has to find; the
    // fixture's has a template and would succeed.
    CLorvaneApp bare;  // no document template
    object = Create();
    EXPECT_EQ(object->SetWatchStyle(0), S_OK);
    EXPECT_EQ(object->ShowWindow(), E_FAIL);
    EXPECT_EQ(bare.m_pMainWnd, nullptr);
}

TEST_F(StartGameTest, ACommunicationErrorBecomesTheAnswer) {
    // No socket control can be made: the frame has none to connect with.
    CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
    object = Create();
    EXPECT_EQ(object->SetWatchStyle(0), S_OK);
    EXPECT_EQ(object->ShowWindow(), E_POINTER);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    // The error is reported, yet the frame stays open and visible: a failed connection does not
    // take the table back.
    EXPECT_TRUE(IsWindowVisible(app.m_pMainWnd->GetSafeHwnd()));
}

TEST_F(StartGameTest, TheTableViewRegistersWithTheFrameBeingMade) {
    CMainFrame* frame = OpenTable();
    ASSERT_NE(frame, nullptr);
    // Asserted, because the next line indexes the first listener.
    ASSERT_FALSE(frame->m_listeners.empty());
    EXPECT_EQ(frame->m_listeners[0], frame->m_wndView.GetSafeHwnd());
}

TEST_F(StartGameTest, ChatCallsReachTheTableViewsChatPanel) {
    ASSERT_NE(OpenTable(), nullptr);
    object = Create();
    ChatFont font;
    // The colour comes in as a COLORREF, with red in the low byte: red 0x33, green 0x22, blue
    // 0x11. The chat control takes 0x00RRGGBB, so 0x00332211 is expected below.
    font.m_crColor = 0x00112233;
    BIG_GAMESTR info{};
    std::memcpy(info.str, &font, sizeof font);
    GAMESTR link{};
    std::strcpy(link.str, "http://example.com/");
    BIG_GAMESTR text{};
    std::strcpy(text.str, "广告");
    BIG_GAMESTR message{};
    std::strcpy(message.str, "你好");
    EXPECT_EQ(object->SetAdvMessage(&info, 44, &link, &text), S_OK);
    EXPECT_EQ(object->ShowInstantMessage(1, 2, &message, 4), S_OK);
    const CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->advertisements.size(), 1u);
    EXPECT_EQ(chat->advertisements[0].style.m_crColor, 0x00332211u);
    EXPECT_EQ(chat->advertisements[0].link, "http://example.com/");
    EXPECT_EQ(chat->advertisements[0].text, "广告");
    ASSERT_EQ(chat->lines.size(), 1u);
    EXPECT_EQ(chat->lines[0].text, "你好");
    // The colour of an instant message is fixed and not taken from the call.
    EXPECT_EQ(chat->lines[0].style.m_crColor, RGB(255, 0, 0));
    EXPECT_EQ(chat->lines[0].own, 0);
}

// The chat control of the table's panel does not offer its chat interface.
class TableWithoutChatControl : public StartGameTest {
protected:
    // SetUp reads this when it registers the fake, so the control offers just IUnknown from the
    // start.
    bool ChatControlOffersInterface() const override { return false; }
};

TEST_F(TableWithoutChatControl, ChatCallsLoseTheirLinesAndSucceed) {
    ASSERT_NE(OpenTable(), nullptr);
    std::vector<std::string> texts;
    // Opening the table has already reported the failure, so the boxes are collected before the
    // calls are made.
    for (const MessageBoxRecord& box : boxes.Shown()) {
        texts.emplace_back(box.text.GetString());
    }
    // Exactly one box carries this text; boxes with other texts would not disturb the count.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "创建聊天错误"), 1);
    object = Create();
    EXPECT_EQ(InvokeTokens(object, 21, {BigText("font"), I2(44), Text("l"), BigText("c")}), S_OK);
    EXPECT_EQ(InvokeTokens(object, 26, {I4(1), I4(2), BigText("hello"), I2(5)}), S_OK);
    EXPECT_NE(app.m_pMainWnd, nullptr);
}

}  // namespace
