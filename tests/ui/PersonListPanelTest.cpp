/*
 * Checks how the person list panel turns table messages into calls on its list control. A test
 * builds a body in wire format and Post wraps it in a CMessageRev, posts it to the panel and
 * pumps; the panel updates the player manager and drives a fake control that logs its calls as
 * text. The tests then compare that log, and often the manager's records, with what they expect.
 * The manager is shared static state, so Seat rebuilds it before cases that depend on who is at
 * the table. The final fixture repeats the messages with a control that lacks its interface.
 */
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/HeadPictureStore.h"
#include "app/SkinManager.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PlayerInfoBody.h"
#include "platform/base/PathMap.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/res/Resources.h"
#include "tests/net/NetTest.h"
#include "tests/platform/gdi/Canvas.h"
#include "tests/support/FakePersonListControl.h"
#include "ui/BaseGameinfoView.h"
#include "ui/TablePersonListImp.h"

namespace {

// The ids are unsigned as the manager's lookup takes them; Record casts them to the signed field
// of the wire body.
constexpr std::uint32_t kMe = 100;
constexpr std::uint32_t kRival = 200;
constexpr std::uint32_t kFan = 300;
constexpr std::uint32_t kStranger = 999;

PlayerInfoBody Record(std::uint32_t id, short status, short seat, const char* user = "someone") {
    PlayerInfoBody body;
    body.id = static_cast<std::int32_t>(id);
    std::strncpy(body.username, user, sizeof(body.username) - 1);
    std::strncpy(body.nickname, user, sizeof(body.nickname) - 1);
    body.status = status;
    body.seatno = seat;
    // A seated player has no watching place, which is -1; anyone else here gets place 0.
    body.watchno = status == PERSONSTATUS_SEATED ? -1 : 0;
    return body;
}

// Watchers with consecutive ids from first, back to back in network order.
std::vector<BYTE> Watchers(std::uint32_t first, int count) {
    std::vector<BYTE> body;
    for (int i = 0; i < count; ++i) {
        const std::vector<BYTE> one =
            Wire(Record(first + static_cast<std::uint32_t>(i), PERSONSTATUS_WATCHING, 0));
        body.insert(body.end(), one.begin(), one.end());
    }
    return body;
}

// Builds the log lines expected for consecutive ids: Repeat("AddRow", 1000, 2) gives AddRow(1000)
// and AddRow(1001).
std::vector<std::string> Repeat(const std::string& prefix, std::uint32_t first, int count) {
    std::vector<std::string> calls;
    for (int i = 0; i < count; ++i) {
        calls.push_back(prefix + "(" + std::to_string(first + static_cast<std::uint32_t>(i)) + ")");
    }
    return calls;
}

// Formats a colour as the fake control logs it, so RGB(252, 248, 238) under SetBackColor becomes
// SetBackColor(252,248,238).
std::string Colour(const char* name, COLORREF c) {
    return std::string(name) + "(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c)) + ")";
}

// The person-list panel hosted in a plain window with the recording control, beside the table's
// frame, whose view holds the chat panel; the table's skin; me seated at seat 0, a rival at seat 1
// and a fan watching.
class PersonListPanel : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        // The skin has to be loaded before the panel exists, because the panel passes the skin's
        // colours to the control during its own creation.
        CSkinManager::GetInstance()->LoadSkin();
        Seat();
        // Registered before the view is created, since the view looks for its control at that
        // moment. The argument decides whether the control will offer its interface.
        CFakePersonListControl::Register(ListOffersInterface());
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 216, 160), nullptr, 0));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 216, 160), &m_parent,
                                  IDC_GAMEINFOVIEW));
        // The control is made by the panel, so the fixture can only pick it up after Create. It
        // stays null when the interface is not offered.
        list = CFakePersonListControl::Last();
        if (ListOffersInterface()) {
            ASSERT_NE(list, nullptr);
        }
    }

    void TearDown() override {
        // The panel goes first, while its host and the control's registration still exist.
        m_view.DestroyWindow();
        m_parent.DestroyWindow();
        CFakePersonListControl::Unregister();
        SetModuleFileNameOverride(nullptr);
        NetTest::TearDown();
    }

    // SetUp asks this while the fixture is fully constructed, so a derived fixture's override
    // takes effect before the control is registered.
    virtual bool ListOffersInterface() const { return true; }

    static void Seat() {
        // Starting from a new manager makes this repeatable: people added, renamed or removed by
        // an earlier case are gone.
        CPlayerManager::DestroyInstance();
        AddMe(kMe, 0);
        AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
        AddPerson(kFan, 0, PERSONSTATUS_WATCHING, "fan", "Fan");
    }

    // Posted to the panel as the frame posts, and handled; the calls it made since the last post.
    std::vector<std::string> Post(std::int16_t nType, const std::vector<BYTE>& body) {
        // The three logs are emptied first, so what is returned belongs to this message alone. A
        // test that needs a pointer from added must copy it before the next Post. The control must
        // exist; tests without one use PostOnly.
        list->calls.clear();
        list->added.clear();
        list->avatars.clear();
        PostOnly(nType, body);
        return list->calls;
    }
    void PostOnly(std::int16_t nType, const std::vector<BYTE>& body) {
        MessageHeader header;
        header.m_nType = nType;
        header.m_nLength = static_cast<std::int32_t>(body.size());
        auto* rev = new CMessageRev(header, body.empty() ? nullptr : body.data());
        rev->SetRefCount(1);
        // Counted after the new message was made and before it is posted, so a handler that
        // releases it properly brings the count to live - 1. This check runs for every message of
        // these tests, including those the panel refuses.
        const int live = CMessageRev::GetLiveCount();
        ::PostMessage(m_view.GetSafeHwnd(), WM_GAME_MESSAGE, reinterpret_cast<WPARAM>(rev), 0);
        Pump();
        EXPECT_EQ(CMessageRev::GetLiveCount(), live - 1) << "released once";
    }

    // Returns the manager's own record, or null when the id is not known at the table.
    static PlayerInfo* Person(std::uint32_t id) { return CPlayerManager::GetInstance()->GetPlayerById(id); }

    CWnd m_parent;
    CBaseGameinfoView m_view;
    // Not owned by the fixture. Null in the fixture whose control does not offer its interface.
    CFakePersonListControl* list = nullptr;
};

// The order matters as much as the values: fixed default colours are set first and the skin's
// colours afterwards, so the skin's are the ones that remain. CompleteSetup has to come last.
TEST_F(PersonListPanel, SetUpIsColumnsColoursAndHeadsInOrder) {
    const CSkinManager* skin = CSkinManager::GetInstance();
    // Guards the comparison below: had the skin not loaded, the expected colours would be read
    // from the same unloaded values and still match.
    ASSERT_EQ(skin->m_clrListBackColor, RGB(252, 248, 238)) << "the table's skin";
    const std::vector<std::string> expected{
        "Setup(5)",
        "PrepareColumns()",
        "AddColumn(0,用户名)",
        "AddColumn(1,昵称)",
        "AddColumn(2,性别)",
        "AddColumn(3,会员)",
        "AddColumn(4,积分)",
        "AddColumn(5,胜局数)",
        "AddColumn(6,负局数)",
        "AddColumn(7,平局数)",
        "SetBackgroundImage(0)",
        "SetBackColor(89,227,255)",
        "SetSelfRowBackColor(255,100,0)",
        "SetPlayerMarkColor(255,100,0)",
        "SetSelectedTextColor(0,0,0)",
        "SetWatcherMarkColor(0,100,255)",
        "SetSelectedBackColor(68,192,238)",
        "SetTextColor(0,0,0)",
        Colour("SetBackColor", skin->m_clrListBackColor),
        Colour("SetSelfRowBackColor", skin->m_clrListSelfBackColor),
        Colour("SetSelectedBackColor", skin->m_clrListSelectBkColor),
        Colour("SetTextColor", skin->m_clrListTextColor),
        Colour("SetSelectedTextColor", skin->m_clrListSelectColor),
        "SetImageLists(0,0)",  // no head pictures outside the table's application
        "CompleteSetup()",
    };
    EXPECT_EQ(list->calls, expected);

    CWnd* control = m_view.GetDlgItem(IDC_PERSONLIST_CONTROL);
    ASSERT_NE(control, nullptr);
    // The host is a popup without a frame at the screen's origin, so the screen rectangle equals
    // the position inside the panel.
    CRect placed;
    control->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(0, 0, 216, 160));
    m_parent.SetWindowPos(nullptr, 0, 0, 180, 120, SWP_NOZORDER);
    m_view.SetWindowPos(nullptr, 0, 0, 180, 120, SWP_NOZORDER);
    control->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(0, 0, 180, 120)) << "the control follows the panel";
    EXPECT_TRUE(boxes.Shown().empty());
}

// The table's person list with head pictures of the test's own, taken as loaded.
class HeadsOfTheTest : public CTablePersonListImp {
public:
    // Any valid module handle makes the list of libraries non-empty; the pictures themselves are
    // put into m_icons by the test.
    HeadsOfTheTest() { store.m_libraries.push_back(GetModuleHandle(nullptr)); }
    // Redirects the component to the test's store, which lives inside this object and is never
    // handed over.
    HeadPictureStore* GetColorScheme() override { return &store; }
    HeadPictureStore store;
};

// A 16 x 16 head picture of one colour.
HICON Head(COLORREF colour) {
    canvas::Canvas image(16, 16, false, colour);
    // A black mask makes every pixel of the icon opaque, so the colour fills the whole square.
    canvas::Canvas mask(16, 16, true, canvas::kBlack);
    ICONINFO info{TRUE, 0, 0, mask.bitmap(), image.bitmap()};
    // CreateIconIndirect copies both bitmaps, so the canvases may end here while the icon lives on
    // until DestroyIcon.
    return CreateIconIndirect(&info);
}

// A person's head is looked up by number, so a null icon must still take a place in the image
// list. If it were skipped, the list would hold two images and blue would appear under number 1
// instead of 2.
TEST_F(PersonListPanel, AMissingHeadPictureKeepsTheLaterOnesOnTheirNumbers) {
    HeadsOfTheTest imp;
    imp.store.m_icons = {Head(canvas::kRed), nullptr, Head(canvas::kBlue)};
    ASSERT_TRUE(imp.CreateComponent(&m_parent, nullptr));
    imp.InitComponent();
    ASSERT_EQ(ImageList_GetImageCount(imp.m_hHeadImages), 3);
    for (auto [number, shown] : {std::pair{0, canvas::kRed}, {1, canvas::kGrey}, {2, canvas::kBlue}}) {
        SCOPED_TRACE(number);
        // Each number is drawn on a fresh grey canvas, so a picture that draws nothing leaves
        // grey, as number 1 must.
        canvas::Canvas row(16, 16, false, canvas::kGrey);
        ImageList_Draw(imp.m_hHeadImages, number, row.dc(), 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(row.At(8, 8), shown);
    }
    // The icons belong to the test, since the image list keeps its own copies of them. The missing
    // one is null and is passed over.
    for (HICON icon : imp.store.m_icons) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

// Valid columns are 0 to 7. An index on either side returns -1 and leaves the caller's record
// untouched; a valid one returns itself and fills in title and number.
TEST_F(PersonListPanel, ColumnInfoKnowsEightColumns) {
    ColumnRecord column{"unchanged", 42};
    EXPECT_EQ(CBaseGameinfoView::GetColumnInfo(8, column), -1);
    EXPECT_EQ(CBaseGameinfoView::GetColumnInfo(-1, column), -1);
    EXPECT_STREQ(column.title, "unchanged");
    EXPECT_EQ(CBaseGameinfoView::GetColumnInfo(7, column), 7);
    EXPECT_STREQ(column.title, "平局数");
    EXPECT_EQ(column.number, 7);
}

// Each list or single person becomes AddRow calls followed by one call that marks my row. The mark
// comes even for an empty list, but not while my id matches nobody. A list of 127 records is
// taken; 128 are refused as a whole, not cut to the limit.
TEST_F(PersonListPanel, PeopleArriveAsRowsAndMyRowIsMarked) {
    const std::string me = "SetSelectedPerson(100)";
    auto rows = [&](std::uint32_t first, int count) {
        std::vector<std::string> calls = Repeat("AddRow", first, count);
        calls.push_back(me);
        return calls;
    };
    std::vector<BYTE> shortRecord = Wire(Record(kStranger, PERSONSTATUS_WATCHING, 0));
    // One byte less than a full record is enough to have it ignored.
    shortRecord.pop_back();
    const struct {
        const char* name;
        std::int16_t nType;
        std::vector<BYTE> body;
        bool meKnown;
        std::vector<std::string> calls;
    } cases[] = {
        {"nobody", MSG_TABLE_PLAYERS, {}, true, {me}},
        {"one", MSG_TABLE_PLAYERS, Watchers(1000, 1), true, rows(1000, 1)},
        {"two", MSG_TABLE_PLAYERS, Watchers(1000, 2), true, rows(1000, 2)},
        {"300 bytes", MSG_TABLE_PLAYERS, std::vector<BYTE>(300, 0), true, {}},
        {"127 records", MSG_TABLE_PLAYERS, Watchers(2000, 127), true, rows(2000, 127)},
        {"128 records", MSG_TABLE_PLAYERS, Watchers(3000, 128), true, {}},
        {"before I am known", MSG_TABLE_PLAYERS, Watchers(1000, 2), false, Repeat("AddRow", 1000, 2)},
        {"one person", MSG_PLAYER_INFO, Wire(Record(kStranger, PERSONSTATUS_WATCHING, 0)), true,
         rows(kStranger, 1)},
        {"one person before I am known",
         MSG_PLAYER_INFO,
         Wire(Record(kStranger, PERSONSTATUS_WATCHING, 0)),
         false,
         {"AddRow(999)"}},
        {"a short record", MSG_PLAYER_INFO, shortRecord, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case, because the people of the case before would otherwise still be known,
        // and so would the id 77.
        Seat();
        if (!c.meKnown) {
            CPlayerManager::GetInstance()->SetMyId(77);  // nobody at the table
        }
        EXPECT_EQ(Post(c.nType, c.body), c.calls);
        for (const PlayerInfo* added : list->added) {
            // Compares addresses and not contents: a copy with the same id would fail here.
            EXPECT_EQ(added, Person(added->id)) << "the manager's record";
        }
    }
    Seat();
    // A second record for a known id replaces the data held about that person, so the name read
    // back is the new one.
    Post(MSG_PLAYER_INFO, Wire(Record(kRival, PERSONSTATUS_SEATED, 1, "renamed")));
    EXPECT_STREQ(Person(kRival)->username, "renamed") << "the manager takes the record first";
}

// My own leaving clears the list and ends the game, yet my record stays. For others only the row
// goes: a watcher's record is dropped from the manager, while a seated player's is kept. A
// stranger and a body one byte short cause no call at all.
TEST_F(PersonListPanel, LeavingTakesTheRowAndMyOwnLeavingEmptiesTheList) {
    const auto leave = [](std::uint32_t id) {
        UserLeaveBody body;
        body.m_nUserId = static_cast<std::int32_t>(id);
        return Wire(body);
    };
    std::vector<BYTE> shortLeave = leave(kRival);
    shortLeave.pop_back();
    const struct {
        const char* name;
        std::uint32_t id;
        std::vector<BYTE> body;
        std::vector<std::string> calls;
        // Whether the game state must move from playing to over; only my own leaving does that.
        bool over;
        // Whether the manager still finds the person after the message.
        bool stillKnown;
    } cases[] = {
        {"me", kMe, leave(kMe), {"ClearRows()"}, true, true},
        {"a watcher", kFan, leave(kFan), {"RemoveRow(300)"}, false, false},
        {"a seated player", kRival, leave(kRival), {"RemoveRow(200)"}, false, true},
        {"a stranger", kStranger, leave(kStranger), {}, false, false},
        {"short", kRival, shortLeave, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seat();
        // Set again for each case, since the first one leaves the state at over.
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        EXPECT_EQ(Post(MSG_USER_LEAVE, c.body), c.calls);
        EXPECT_EQ(CSingletonGameParas::m_nGameState, c.over ? GAMESTATE_OVER : GAMESTATE_PLAYING);
        EXPECT_EQ(Person(c.id) != nullptr, c.stillKnown);
    }
}

// Sitting down gives the same user id a second record at another address. The control has then
// been given both addresses, but one RemoveRow by id has to be enough.
TEST_F(PersonListPanel, WatcherWhoSitsDownAndLeavesLeavesNoRow) {
    CPlayerManager::DestroyInstance();
    AddMe(kMe, 0);
    EXPECT_EQ(Post(MSG_PLAYER_INFO, Wire(Record(kStranger, PERSONSTATUS_WATCHING, 0, "walker"))),
              (std::vector<std::string>{"AddRow(999)", "SetSelectedPerson(100)"}));
    // Copied out now, because the next Post empties the added list.
    const PlayerInfo* watching = list->added.at(0);
    EXPECT_EQ(Post(MSG_PLAYER_INFO, Wire(Record(kStranger, PERSONSTATUS_SEATED, 1, "walker"))),
              (std::vector<std::string>{"AddRow(999)", "SetSelectedPerson(100)"}));
    const PlayerInfo* seated = list->added.at(0);
    EXPECT_NE(watching, seated) << "a record of its own for the seat";
    EXPECT_EQ(Post(MSG_USER_LEAVE, Wire(UserLeaveBody{static_cast<std::int32_t>(kStranger)})),
              std::vector<std::string>{"RemoveRow(999)"})
        << "the row of the user id, whichever record it was added from";
    // Every address the control was given is still a record.
    EXPECT_STREQ(watching->nickname, "walker");
    EXPECT_STREQ(seated->nickname, "walker");
}

// A record takes 176 bytes. 64 records (11264 bytes) are all handed on, and 100 bytes left over
// behind them are ignored; 65 records are refused as a whole, and 175 bytes hold no record.
TEST_F(PersonListPanel, AvatarRecordsGoToTheControlUpTo64) {
    const auto avatars = [](int count, std::size_t extra = 0) {
        std::vector<BYTE> body;
        for (int i = 0; i < count; ++i) {
            AvatarRecord record;
            record.m_nUserId = 5000 + i;
            std::strcpy(record.m_szFileName, "show.swf");
            const std::vector<BYTE> one = Wire(record);
            body.insert(body.end(), one.begin(), one.end());
        }
        // The filler is not a valid record, so it would show up in the log if the remainder were
        // read as one.
        body.resize(body.size() + extra, 0xEE);
        return body;
    };
    const struct {
        const char* name;
        std::vector<BYTE> body;
        int handed;
    } cases[] = {
        {"64", avatars(64), 64},
        {"65", avatars(65), 0},
        {"64 and a remainder", avatars(64, 100), 64},
        {"less than one", avatars(0, 175), 0},
        {"one", avatars(1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (int i = 0; i < c.handed; ++i) {
            expected.push_back("SetAvatarRecord(" + std::to_string(5000 + i) + ",176)");
        }
        EXPECT_EQ(Post(MSG_AVATAR_LIST, c.body), expected) << "host order";
        // Fatal on a mismatch, so the file names are only read when the number of records is
        // right.
        ASSERT_EQ(list->avatars.size(), static_cast<std::size_t>(c.handed));
        for (const std::vector<BYTE>& record : list->avatars) {
            // The name is read at its offset in the struct, which shows that the control gets the
            // record's memory layout and not just its id.
            EXPECT_STREQ(reinterpret_cast<const char*>(record.data()) + offsetof(AvatarRecord, m_szFileName),
                         "show.swf");
        }
    }
}

// Values go in pairs, seat 0 before seat 1: 3 and 4 are the scores, 5 and 6 the wins, 7 and 8 the
// losses, 9 and 10 the draws. So seat 0 ends with 3, 5, 7, 9 and seat 1 with 4, 6, 8, 10. A row is
// refreshed by removing it and adding it again.
TEST_F(PersonListPanel, ScoresGoToThePlayersBySeatAndTheirRowsAreAddedAgain) {
    GameScoreBody score;
    std::int32_t* values = &score.m_nChange[0];
    for (int i = 0; i < 10; ++i) {
        values[i] = i + 1;
    }
    EXPECT_EQ(Post(MSG_GAME_SCORE, Wire(score)),
              (std::vector<std::string>{"RemoveRow(100)", "AddRow(100)", "RemoveRow(200)", "AddRow(200)"}));
    const PlayerInfo* me = Person(kMe);
    const PlayerInfo* rival = Person(kRival);
    EXPECT_EQ((std::vector<int>{me->gamescore, me->winnum, me->losenum, me->equalnum}),
              (std::vector<int>{3, 5, 7, 9}));
    EXPECT_EQ((std::vector<int>{rival->gamescore, rival->winnum, rival->losenum, rival->equalnum}),
              (std::vector<int>{4, 6, 8, 10}));
    // The fan watches at seat 0, so matching on the seat number alone could give him my score.
    EXPECT_EQ(Person(kFan)->gamescore, 0) << "watchers keep theirs";

    // With the manager rebuilt around me alone, seat 1 has nobody to receive its values.
    CPlayerManager::DestroyInstance();
    AddMe(kMe, 0);
    EXPECT_EQ(Post(MSG_GAME_SCORE, Wire(score)), (std::vector<std::string>{"RemoveRow(100)", "AddRow(100)"}))
        << "an empty seat is skipped";
    std::vector<BYTE> shortScore = Wire(score);
    shortScore.pop_back();
    EXPECT_TRUE(Post(MSG_GAME_SCORE, shortScore).empty());
}

// The name travels from the list to the chat control of the table's frame, found through the
// application's main window. It arrives as nickname, user name in brackets and a comma.
TEST_F(PersonListPanel, DoubleClickPutsTheNameIntoTheTablesChatInput) {
    CFakeChatControl* chat = CFakeChatControl::Last();
    ASSERT_NE(chat, nullptr);
    list->RaiseDoubleClick(Person(kRival));
    EXPECT_EQ(chat->inserted, std::vector<std::string>{"Rival[rival],"});
    list->RaiseDoubleClick(nullptr);
    app.m_pMainWnd = nullptr;
    list->RaiseDoubleClick(Person(kRival));
    // Put back at once, as the next double click needs the frame again.
    app.m_pMainWnd = frame;
    EXPECT_EQ(chat->inserted.size(), 1u) << "nothing for no record and without the table";

    chat->FailWith(E_FAIL);
    list->RaiseDoubleClick(Person(kFan));  // a refusing control loses the name, nothing else
    // The fake logs an insertion before it refuses, so the count still rises from 1 to 2.
    EXPECT_EQ(chat->inserted.size(), 2u);
}

// PostOnly does not clear the log, so the last entry shows where handling stopped: neither
// AddRow(1001) nor the marking of my row follows. The manager took the people before the control
// was asked, and PostOnly still checks that each message is released.
TEST_F(PersonListPanel, RefusingControlLosesTheRowsButNeverTheMessage) {
    list->FailWith(E_FAIL);
    PostOnly(MSG_TABLE_PLAYERS, Watchers(1000, 2));
    EXPECT_EQ(list->calls.back(), "AddRow(1000)") << "the first refusal ends the handling";
    EXPECT_NE(Person(1000), nullptr);
    // 176 zero bytes make exactly one avatar record, so the control really is called and refuses.
    PostOnly(MSG_AVATAR_LIST, std::vector<BYTE>(176, 0));
    PostOnly(MSG_USER_LEAVE, Wire(UserLeaveBody{static_cast<std::int32_t>(kMe)}));
}

// The person-list control the panel finds does not offer its interface.
class PersonListPanelWithoutControl : public PersonListPanel {
protected:
    bool ListOffersInterface() const override { return false; }
};

// Without the interface the panel reports one error while it is created and then has no control to
// drive. The messages that follow must still reach the manager where they concern it, and each
// must be released once, which PostOnly checks.
TEST_F(PersonListPanelWithoutControl, SaysSoAndStillReleasesEveryMessage) {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"创建人员列表错误"});
    EXPECT_EQ(m_view.GetDlgItem(IDC_PERSONLIST_CONTROL), nullptr);
    EXPECT_EQ(CFakePersonListControl::Last(), nullptr);
    PostOnly(MSG_TABLE_PLAYERS, Watchers(1000, 1));
    EXPECT_NE(Person(1000), nullptr) << "the table still knows the person";
    PostOnly(MSG_PLAYER_INFO, Wire(Record(kStranger, PERSONSTATUS_WATCHING, 0)));
    PostOnly(MSG_AVATAR_LIST, std::vector<BYTE>(176, 0));
    PostOnly(MSG_USER_LEAVE, Wire(UserLeaveBody{static_cast<std::int32_t>(kFan)}));
    PostOnly(MSG_GAME_SCORE, Wire(GameScoreBody{}));
    PostOnly(MSG_MOVE, std::vector<BYTE>(20, 0));
}

}  // namespace
