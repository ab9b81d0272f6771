/*
 * Runs every call of the StartGame interface once with good arguments and checks both its effect
 * and that nothing else changed. Calls builds a table of rows, each with a dispid, argument tokens
 * and a check, and EveryCall runs a row by two paths: directly through Invoke, and as a text line
 * over the local server's transport. The same check serves both, so the paths have to agree. It
 * compares a LobbyState taken before the call with one taken after it, which is why the
 * preparations have to come before the first.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/com/LocalServer.h"
#include "platform/wm/Window.h"
#include "tests/app/StartGameFixture.h"
#include "tests/support/TransportPeer.h"
#include "platform/controls/ChatFont.h"

namespace {

using P = CSingletonGameParas;

struct CallCase {
    // Unique in the table, since the test's name is made from it and the path.
    const char* name;
    DISPID dispid;
    // Tokens, first to last; the same strings are used for Invoke and pasted into the transport's
    // line.
    std::vector<std::string> args;
    // What the call must have left; the state before it is in the first argument.
    std::function<void(const LobbyState& before, const CLorvaneApp& app)> check;
    // Set for the calls whose effect shows in the table's window or chat control. The test then
    // opens the table before it takes the first state.
    bool bTableOpen = false;
};

std::string Bytes(char c, std::size_t n) {
    return std::string(n, c);
}

std::string ChatFontBytes(const ChatFont& font) {
    // The font's bytes as they lie in memory, which is the form in which the call receives them
    // inside a record.
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}

// Nothing changed but what change makes.
void ExpectOnly(LobbyState expected, const CLorvaneApp& app,
                const std::function<void(LobbyState&)>& change = {}) {
    // expected is a copy, so the change edits what is awaited and leaves the caller's before as it
    // was. Without a change the call must leave everything alone.
    if (change) {
        change(expected);
    }
    // Compares the whole state, so a side effect on a field the row does not mention fails the
    // test too.
    EXPECT_EQ(LobbyState::Now(app), expected);
}

// Evaluated while the tests are being registered, before any SetUp. It may build argument bytes
// but must not touch the application or the players; the checks do that later, when they run.
std::vector<CallCase> Calls() {
    PERSON person;
    person.id = 31;
    std::strcpy(person.username, "bob");
    // Deliberately not one of the named statuses: the check expects it to be turned into a seated
    // one.
    person.status = 0;
    person.seatno = 1;
    const std::string personBytes(reinterpret_cast<const char*>(&person), sizeof person);
    ChatFont font;
    font.m_crColor = RGB(1, 2, 3);
    font.m_nSize = 12;
    return {
        {"ShowWindow",
         1,
         {},
         [](const LobbyState&, const CLorvaneApp& app) {
             // An ASSERT in a check leaves that check alone, not the test around it; here it
             // guards the two uses of the window below.
             ASSERT_NE(app.m_pMainWnd, nullptr);
             EXPECT_TRUE(IsZoomed(app.m_pMainWnd->GetSafeHwnd()));
             EXPECT_TRUE(IsWindowVisible(app.m_pMainWnd->GetSafeHwnd()));
         },
         true},
        {"AddPerson",
         2,
         {"rec:" + TransportLine::HexOf(personBytes.data(), personBytes.size())},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // One more seated person; alice, whom the test added, is already counted in before.
             ExpectOnly(before, app, [](LobbyState& e) { e.people += 1; });
             const PlayerInfo* bob = CPlayerManager::GetInstance()->GetPlayerBySeat(1);
             ASSERT_NE(bob, nullptr);
             EXPECT_EQ(bob->id, 31u);
             EXPECT_EQ(bob->status, PERSONSTATUS_SEATED) << "status 0 counts as seated";
         }},
        {"SetMe",
         3,
         {Text("alice")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // The name is looked up among the known players, and 7 is the id under which the test
             // added alice.
             ExpectOnly(before, app, [](LobbyState& e) { e.me = 7; });
         }},
        {"SetSeatNum",
         4,
         {I2(3)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) { e.seats = 3; });
         }},
        {"SetGameSockIp",
         5,
         {Text("10.0.0.5"), I2(-25536)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.serverIp = "10.0.0.5";
                 // The port travels as a signed 16-bit number and is read as unsigned: -25536 +
                 // 65536 = 40000.
                 e.serverPort = 40000;
             });
         }},
        {"SetChatSockIp",
         6,
         {Text("10.0.0.6"), I2(4000)},
         [](const LobbyState& before, const CLorvaneApp& app) { ExpectOnly(before, app); }},
        {"AddRoomInfo",
         7,
         {I2(12), I2(3), "pi2:77"},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // The desk is the first argument, and the value behind the pointer, 77, becomes the
             // room id. The count of 3 ends up in none of the compared fields.
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.desk = 12;
                 e.roomId = 77;
             });
         }},
        {"SetWatchStyle",
         8,
         {I2(1)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.review = 0;
                 e.role = PERSONSTATUS_WATCHING;
             });
         }},
        {"SetFontFactor",
         9,
         {Text("宋体"), I4(134)},
         [](const LobbyState& before, const CLorvaneApp& app) { ExpectOnly(before, app); }},
        {"SetSubType",
         10,
         {I2(3), I2(102), I2(5), I2(9)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.serviceType = 3;
                 e.gameType = 102;
                 e.subType = 5;
                 // Takes the third argument again, 5; the fourth, 9, shows up in no compared
                 // field.
                 e.subTypeParam = 5;
             });
         }},
        {"SetAdvUrl",
         11,
         {Text(Bytes('a', 100)), Text(Bytes('b', 98) + "五")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 // The 100 letters fill the record without a terminator. 99 are kept, which leaves
                 // room for the zero.
                 e.gameAdv = Bytes('a', 99);
                 // After 98 letters one byte is left, too little for the character that follows.
                 // It is dropped whole and not split.
                 e.tableAdv = Bytes('b', 98);
             });
         }},
        {"SetProxyStyle",
         12,
         {I2(-1), I2(1), I2(1)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 // Kept as given: -1 is not turned into 1.
                 e.useProxy = -1;
                 e.proxyType = 1;
                 e.proxyAuth = 1;
             });
         }},
        {"SetProxy",
         13,
         {Text("10.0.0.9"), I2(1080), Text("user"), Text("secret")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.proxyIp = "10.0.0.9";
                 e.proxyPort = 1080;
                 e.proxyUser = "user";
                 e.proxyPassword = "secret";
             });
         }},
        {"SetListHead",
         14,
         {BigText(Bytes('h', 500)), I2(500)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // 500 bytes are offered and 316 kept. That fills the array to its last byte, so there
             // is no terminator behind them.
             ExpectOnly(before, app, [](LobbyState& e) { e.listHead = Bytes('h', 316); });
         }},
        {"SetComInfo",
         15,
         {Text("x")},
         [](const LobbyState& before, const CLorvaneApp& app) { ExpectOnly(before, app); }},
        {"SetReviewFileName",
         16,
         {Text("x.wzr")},
         [](const LobbyState& before, const CLorvaneApp& app) { ExpectOnly(before, app); }},
        {"SetDoubleStyle",
         17,
         {I2(1)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) { e.isDouble = 1; });
         }},
        {"SetDllFileName",
         18,
         {Text(Bytes('d', 100))},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 // All 100 letters survive here, where the advertisement addresses above lose one.
                 e.dll = Bytes('d', 100);
             });  // an unterminated text ends with its record
         }},
        {"SetCurrentDirectory",
         19,
         {Text("C:\\游戏")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) { e.directory = "C:\\游戏"; });
         }},
        {"Join_Team",
         20,
         {Text("carol"), I4(777)},
         [](const LobbyState& before, const CLorvaneApp& app) { ExpectOnly(before, app); }},
        {"SetAdvMessage",
         21,
         {BigText(ChatFontBytes(font) + "more"), I2(44), Text("link"), BigText("chat")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // The record holds "more" behind the font's bytes; the style checked below comes from
             // the font alone.
             ExpectOnly(before, app, [](LobbyState& e) { e.advMessages += 1; });
             // The reference needs an open table and at least one advertisement, which bTableOpen
             // and the call itself provide.
             const CFakeChatControl::Advertisement& m = LobbyState::Chat()->advertisements.back();
             EXPECT_EQ(m.style.m_crColor, 0x00010203u) << "RGB(1, 2, 3) as 0x00RRGGBB";
             EXPECT_EQ(m.style.m_nSize, 12);
             EXPECT_EQ(m.link, "link");
             EXPECT_EQ(m.text, "chat");
         },
         true},
        {"SetLevel",
         22,
         {I4(250)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) { e.scorePerLevel = 250; });
         }},
        {"AddLevelInfo",
         23,
         {Text("初级")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) { e.levels.push_back("初级"); });
         }},
        {"AddRoomInfo1",
         24,
         {I2(5), I2(30), I2(88)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // The arguments are desk, send time and room id, in that order, so the 30 in the
             // middle is not a count as the second argument of AddRoomInfo is.
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.desk = 5;
                 e.sendTime = 30;
                 e.roomId = 88;
             });
         }},
        {"SetMyID",
         25,
         {I4(7)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             // The state reads the id from the player record that GetMe returns, so the 7 appears
             // because alice was added with that id.
             ExpectOnly(before, app, [](LobbyState& e) { e.me = 7; });
         }},
        {"ShowInstantMessage",
         26,
         {I4(1), I4(2), BigText(Bytes('m', 198) + "五" + Bytes('n', 100)), I2(300)},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) { e.lines += 1; });
             const CFakeChatControl::Line& line = LobbyState::Chat()->lines.back();
             // The size given, 300, covers the whole text, but the line is shortened. The
             // character after the 198 letters would not fit whole, so it goes, and the letters
             // behind it go too.
             EXPECT_EQ(line.text, Bytes('m', 198)) << "cut on a whole character";
             EXPECT_EQ(line.own, 0);
             // Red as a COLORREF, with 255 in the low byte.
             EXPECT_EQ(line.style.m_crColor, 255u);
             EXPECT_EQ(line.style.m_nStyles[0], 1);
             EXPECT_EQ(line.style.m_nStyles[1], 1);
             EXPECT_EQ(line.style.m_nStyles[2], 0);
         },
         true},
        {"SetPageUrl",
         27,
         {Text("http://page"), Text("http://help")},
         [](const LobbyState& before, const CLorvaneApp& app) {
             ExpectOnly(before, app, [](LobbyState& e) {
                 e.page = "http://page";
                 e.help = "http://help";
             });
         }},
    };
}

// How a row's call reaches the object: straight through its IDispatch, or as a line of text sent
// by a client of the local server.
enum class Path { Invoke, Transport };

class EveryCall : public StartGameTest, public ::testing::WithParamInterface<std::tuple<CallCase, Path>> {};

TEST_P(EveryCall, HasItsEffectAndSucceeds) {
    const auto& [call, path] = GetParam();
    if (call.bTableOpen) {
        // Done before the state is taken, so that the chat control exists and its counts start
        // from the opened table.
        ASSERT_NE(OpenTable(), nullptr);
    }
    // Somebody the calls about the local user can find; the question is declined.
    AddSomeone(7, "alice", 0);
    // Queued ahead because Join_Team asks while it runs. With the question declined, that row
    // expects no change at all.
    boxes.Answer(IDCANCEL);
    // Taken after the table and alice are in place, so that neither is mistaken for an effect of
    // the call.
    const LobbyState before = LobbyState::Now(app);
    if (path == Path::Invoke) {
        object = Create();
        EXPECT_EQ(InvokeTokens(object, call.dispid, call.args), S_OK);
    } else {
        // The server has to be registered before a client can ask for its address; the direct path
        // does without.
        ASSERT_EQ(CServerModule::Instance().RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE),
                  S_OK);
        CTransportPeer peer(CServerModule::Instance().GetLocalServers()[0]->GetAddress());
        // The first object of this connection gets number 1, which the call line below refers to.
        EXPECT_EQ(peer.Request("create"), "ok 1");
        // For SetSeatNum this gives "call 1 4 i2:3": object, dispid, then the tokens separated by
        // spaces.
        std::string line = "call 1 " + std::to_string(call.dispid);
        for (const std::string& arg : call.args) {
            line += " " + arg;
        }
        // A bare "ok" stands for success without a value, so a failing result would show here.
        EXPECT_EQ(peer.Request(line), "ok");
    }
    // On the transport path the client has already gone out of scope, so the effects have to
    // outlast its connection.
    call.check(before, app);
}

// Combines the 27 rows with the two paths into 54 tests. A new row in Calls is run both ways
// without further work here.
INSTANTIATE_TEST_SUITE_P(StartGame, EveryCall,
                         ::testing::Combine(::testing::ValuesIn(Calls()),
                                            ::testing::Values(Path::Invoke, Path::Transport)),
                         [](const auto& info) {
                             // Joins the row's name and the path, for example SetMeThroughInvoke,
                             // so that the two runs of a row have different names.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Path::Invoke ? "ThroughInvoke"
                                                                             : "ThroughTransport");
                         });

}  // namespace
