// The magic-action catalogue read from the lobby's folder, the records remembered for replay, and
// where a show plays and whom it answers, with the avatar show hosted in a plain window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LobbyInstall.h"
#include "net/wire/ActionRecord.h"
#include "platform/base/GlobalMemory.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "show/ActionManager.h"
#include "show/DialogActionBoard.h"
#include "tests/show/AvatarShowTest.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/LoopRunner.h"

namespace {

// The avatar manager comes from the base fixture, and the action manager built over it is the
// object under test.
class ActionManagerTest : public AvatarShow {
protected:
    // The action manager holds a plain pointer to the avatar manager, so it has to go before the
    // base fixture takes that one down.
    void TearDown() override {
        actions.reset();
        AvatarShow::TearDown();
    }

    // The action boards on the screen.
    static std::vector<CDialogActionBoard*> Boards() {
        std::vector<CDialogActionBoard*> boards;
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            if (auto* pBoard = dynamic_cast<CDialogActionBoard*>(CWnd::FromHandlePermanent(hwnd))) {
                boards.push_back(pBoard);
            }
        }
        return boards;
    }

    // Replaces the catalogue in the scratch copy of the lobby's folder. It takes effect with the
    // next LoadActions, not in a manager that already exists.
    void Catalogue(const std::string& gbkText) const { Put("config/actionconfig.ini", gbkText); }

    // The avatar boards first, as the view makes them, then the actions with the tool given.
    CActionManager& LoadActions(CBaseTool* pTool = nullptr) {
        // The avatar boards are loaded once and kept by later calls; only the action manager is
        // made anew. The reference returned by an earlier call is invalid from then on.
        if (manager == nullptr) {
            Load();
        }
        actions = std::make_unique<CActionManager>(CWnd::FromHandle(view), &listener,
                                                   pTool != nullptr ? pTool : &tool, manager.get());
        actions->LoadActionConfig();
        return *actions;
    }

    static ActionRecord Action(short serial, std::int32_t type, std::int32_t id, std::int32_t sender,
                               std::int32_t receiver, const char* words = "") {
        ActionRecord record;
        record.m_nSerial = serial;
        record.m_nType = type;
        record.m_nItemId = id;
        record.m_nSenderId = sender;
        record.m_nReceiverId = receiver;
        // strncpy fills the rest of the field with zeros, so records made from the same values are
        // equal byte for byte. Words of 200 bytes or more would leave no closing zero.
        std::strncpy(record.m_szText, words, sizeof record.m_szText);
        record.m_nTextLength = static_cast<short>(std::strlen(words));
        return record;
    }

    std::unique_ptr<CActionManager> actions;
};

// Each item leaves out different keys so that the defaults can be seen: the second has no show
// file and no name, the third little more than an ID and a preview that is a folder.
const char kTwoTypes[] =
    "[PUBLIC]\r\npreviewpicsize=36,30\r\nboardsize=300,200\r\ntypecount=2\r\n"
    "[TYPE0]\r\nname=送礼\r\nitemcount=3\r\n"
    "item0swf=rose.gif\r\nitem0preview=preview_101.png\r\nitem0ID=101\r\nitem0name=玫瑰\r\nitem0showsize=80,"
    "80\r\n"
    "item0showtype=12\r\nitem0tipmaxlen=0\r\nitem0defaulttip=never read\r\n"
    "item1preview=missing.png\r\nitem1ID=102\r\nitem1showsize=9,9\r\nitem1tipmaxlen=6\r\n"
    "item1defaulttip=abcdefgh\r\nitem1showpos=1\r\nitem1windowless=0\r\n"
    "item2preview=folder\r\nitem2ID=103\r\n"
    "[TYPE1]\r\nname=表情\r\nitemcount=0\r\n";

TEST_F(ActionManagerTest, TheCatalogueTakesEachKeyWithItsBufferAndItsDefault) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const CActionManager&)> check;
    };
    // The cases share one catalogue text where they can, but each gets a manager of its own. An
    // empty text means that the file is removed, not that it is empty.
    const std::vector<Case> cases{
        {"two types, the second empty", kTwoTypes,
         [](const CActionManager& m) {
             // A failed ASSERT leaves only this lambda, which is enough to keep the indexing below
             // from reading past the end.
             ASSERT_EQ(m.GetTypeNames().size(), 2u);
             EXPECT_STREQ(m.GetTypeNames().at(0), "送礼");
             EXPECT_STREQ(m.GetTypeNames().at(1), "表情");
             ASSERT_EQ(m.GetActionItems().size(), 3u);
             // The second type declares no items, so the three belong to the first.
             for (const auto& item : m.GetActionItems()) {
                 EXPECT_EQ(item->m_nType, 0);
             }
             EXPECT_EQ(m.GetPreviewSize(), CSize(36, 30));
             EXPECT_EQ(m.GetBoardSize(), CSize(300, 200));
         }},
        {"an item without a show file after one with it", kTwoTypes,
         [this](const CActionManager& m) {
             // The show file is a bare name in the catalogue and becomes a full path in the media
             // folder.
             EXPECT_EQ(m.GetActionItems()[0]->m_strSwf,
                       CString(InstallFolder() + "\\ZuqMagicAction\\rose.gif"));
             // An item without the key gets an empty path. A buffer reused from the item before
             // would leave rose.gif here.
             EXPECT_TRUE(m.GetActionItems()[1]->m_strSwf.IsEmpty());
         }},
        {"80,80 counts, 9,9 is too short and gives the default", kTwoTypes,
         [](const CActionManager& m) {
             EXPECT_EQ(m.GetActionItems()[0]->m_szShowSize, CSize(80, 80));
             // The text "9,9" has three characters and is taken as no size at all, so the default
             // of 250 x 250 applies instead of 9 x 9.
             EXPECT_EQ(m.GetActionItems()[1]->m_szShowSize, CSize(250, 250));
         }},
        {"a show type of 12 keeps one character", kTwoTypes,
         [](const CActionManager& m) { EXPECT_EQ(m.GetActionItems()[0]->m_nShowType, 1); }},
        {"words length 0 reads no default words, 6 reads five bytes", kTwoTypes,
         [](const CActionManager& m) {
             EXPECT_TRUE(m.GetActionItems()[0]->m_strDefaultTip.IsEmpty());
             // The maximum of 6 includes the closing zero, so five of the eight letters of
             // abcdefgh remain.
             EXPECT_STREQ(m.GetActionItems()[1]->m_strDefaultTip, "abcde");
             EXPECT_STREQ(m.GetActionItems()[0]->m_strName, "玫瑰");
             EXPECT_EQ(m.GetActionItems()[0]->m_wstrName, u"玫瑰");
             // The first item has no such key and gets the default 1, while the second says 0.
             EXPECT_EQ(m.GetActionItems()[0]->m_nWindowless, 1);
             EXPECT_EQ(m.GetActionItems()[1]->m_nWindowless, 0);
             EXPECT_EQ(m.GetActionItems()[1]->m_nShowPos, 1);
         }},
        {"previews: read whole, missing and folder skipped", kTwoTypes,
         [this](const CActionManager& m) {
             HGLOBAL block = m.GetActionItems()[0]->m_hPreview;
             ASSERT_NE(block, nullptr);
             const auto size = std::filesystem::file_size(Native("ZuqMagicAction/preview_101.png"));
             // The block in memory has exactly the size of the file, so the picture was read to
             // its end.
             EXPECT_EQ(GlobalSize(block), size);
             EXPECT_EQ(m.GetActionItems()[1]->m_hPreview, nullptr);
             EXPECT_EQ(m.GetActionItems()[2]->m_hPreview, nullptr);
         }},
        {"no file", "",
         [](const CActionManager& m) {
             // Without a file the lists are empty and the sizes are the defaults, 40 x 40 and 400
             // x 300. The manager still counts as loaded, which is what lets the board open.
             EXPECT_TRUE(m.GetTypeNames().empty());
             EXPECT_TRUE(m.GetActionItems().empty());
             EXPECT_EQ(m.GetPreviewSize(), CSize(40, 40));
             EXPECT_EQ(m.GetBoardSize(), CSize(400, 300));
             EXPECT_TRUE(m.IsLoaded());
         }},
    };
    // The third item names this folder as its preview, so the path exists but cannot be read as a
    // file.
    std::filesystem::create_directories(Native("ZuqMagicAction/folder"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty()) {
            std::filesystem::remove(Native("config/actionconfig.ini"));
        } else {
            Catalogue(c.text);
        }
        // Destroys the manager of the previous case before the next one is built, so that the two
        // do not exist side by side.
        actions.reset();
        c.check(LoadActions());
    }
}

TEST_F(ActionManagerTest, WithoutTheInstallFolderNothingIsReadAndNoToolIsLookedFor) {
    // An empty path in the registry means that there is no install folder. It has to be set before
    // LoadActions, which reads it while loading.
    registry.SetAppPath("");
    CActionManager& m = LoadActions();
    EXPECT_TRUE(m.GetActionItems().empty());
    EXPECT_TRUE(m.IsLoaded());
    // A catalogue loaded, even empty, opens the board.
    m.OpenActionBoard(CRect(1, 2, 3, 4), 0);
    // Opening depends on whether loading was done, not on whether it found anything.
    EXPECT_EQ(Boards().size(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ActionManagerTest, TheBoardOpensOnlyOnceTheCatalogueIsLoaded) {
    Load();
    // This manager is built by hand because LoadActions would load the catalogue at once. It needs
    // the avatar manager, hence the call to Load before it.
    CActionManager unloaded(CWnd::FromHandle(view), &listener, &tool, manager.get());
    unloaded.OpenActionBoard(CRect(0, 0, 10, 10), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_STREQ(boxes.Shown()[0].text, "没有初始化动作列表！");
    EXPECT_TRUE(Boards().empty());

    CActionManager& m = LoadActions();
    // After loading, the same call opens a board that takes over the target and the rectangle
    // unchanged.
    m.OpenActionBoard(CRect(10, 20, 410, 320), kRival);
    ASSERT_EQ(Boards().size(), 1u);
    EXPECT_EQ(Boards()[0]->GetTarget(), kRival);
    CRect placed;
    Boards()[0]->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(10, 20, 410, 320));
}

// A record is known by its serial, type and item together. The first one kept stays: a later
// record with the same three values is ignored, even with another sender or other words.
TEST_F(ActionManagerTest, ARecordIsRememberedOnceBySerialTypeAndItemWhateverTheSenderAndWords) {
    CActionManager& m = LoadActions();
    const ActionRecord first = Action(5, 0, 101, kRival, kMe, "one");
    const ActionRecord sameButSenderAndWords = Action(5, 0, 101, kMe, 0, "two");
    const ActionRecord otherSerial = Action(6, 0, 101, kRival, kMe);
    m.RememberRecord(&first);
    m.RememberRecord(&sameButSenderAndWords);
    m.RememberRecord(nullptr);
    m.RememberRecord(&otherSerial);

    ActionRecord* pKept = m.FindReceivedRecord(5, 0, 101);
    ASSERT_NE(pKept, nullptr);
    // Had the second record replaced the first, the text would be "two".
    EXPECT_STREQ(pKept->m_szText, "one");
    EXPECT_NE(pKept, &first) << "a copy";
    // The serial compares as 16 bits, the type and item in full.
    EXPECT_EQ(m.FindReceivedRecord(0x10005, 0, 101), pKept);
    // Cut to 16 bits, 0x10000 would be 0 and match the record. It does not, so the type is
    // compared in full, unlike the serial, where 0x10005 counts as 5.
    EXPECT_EQ(m.FindReceivedRecord(5, 0x10000, 101), nullptr);
    EXPECT_EQ(m.FindReceivedRecord(5, 0, 102), nullptr);

    // The link is the record's position in the list, counted from 1, so that 0 can mean no record.
    EXPECT_EQ(m.GetRecordLink(pKept), 1u);
    EXPECT_EQ(m.FindLinkedRecord(1), pKept);
    // The record with serial 6 has link 2, so neither the repeated record nor the null pointer
    // took a number.
    EXPECT_EQ(m.FindLinkedRecord(2), m.FindReceivedRecord(6, 0, 101));
    // These are the value for no record, the first number past the end and the largest one, which
    // would be a wild index if it were used unchecked.
    for (std::uint32_t unknown : {0u, 3u, 0xFFFFFFFFu}) {
        EXPECT_EQ(m.FindLinkedRecord(unknown), nullptr) << unknown;
    }
    // The caller's record has the same contents as the kept one, but a link is given by address,
    // and this object is not in the list.
    EXPECT_EQ(m.GetRecordLink(&first), 0u);
}

// The widths differ from those for a remembered record: here the type is cut to 16 bits, so
// 0x10000 finds type 0, while the ID is compared in full.
TEST_F(ActionManagerTest, AnItemIsFoundByItsTypeAsSixteenBitsAndItsId) {
    Catalogue(kTwoTypes);
    CActionManager& m = LoadActions();
    EXPECT_EQ(m.FindActionItem(0, 102), m.GetActionItems()[1].get());
    EXPECT_EQ(m.FindActionItem(0x10000, 102), m.GetActionItems()[1].get());
    EXPECT_EQ(m.FindActionItem(1, 102), nullptr);
    EXPECT_EQ(m.FindActionItem(0, 0x10000 + 102), nullptr);
}

// Where the show goes: the view is a window of 400 x 600 at (100, 50) of the screen.
TEST_F(ActionManagerTest, TheShowIsCentredOnTheViewOrTheBoardsActionRectangleAndMovedIntoTheView) {
    // SWP_NOSIZE keeps the size and moves the view only. Away from the screen's origin, client and
    // screen coordinates differ, so a mix-up between them would show.
    SetWindowPos(view, nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    constexpr std::int32_t kStranger = 42;
    // Only the action manager gets this tool. The avatar boards were made with the usual one, so
    // the rival can be a stranger and still have a board.
    CBaseTool strangers;  // an action tool that knows nobody: the rival is a stranger to it
    enum Target { VIEW, RIVAL_BOARD, MY_BOARD, WATCHER_BOARD };
    struct Case {
        const char* what;
        std::int32_t sender;
        std::int32_t receiver;
        int showType;
        int showPos;
        CSize size;
        CRect rivalRect;  // the rival's action rectangle, in the view's client coordinates
        bool strangerTool;
        CRect expected;
        Target target;
    };
    const CRect rival(0, 0, 150, 260);
    // The view is centred at (300, 350) on the screen. The rival's rectangle has its centre at
    // (75, 130) in the view, so at (175, 180) on the screen. With a width of 500 the show would
    // start at -75; it is moved to the view's left edge 100, then ends at 600 and is moved back to
    // end at 500. The right and bottom edges are applied last and win.
    const std::vector<Case> cases{
        {"in the middle, centred and not clamped", kMe, kRival, 0, 1, CSize(600, 800), rival, false,
         CRect(0, -50, 600, 750), VIEW},
        {"in the middle, odd sizes truncate", kMe, kRival, 0, 1, CSize(51, 31), rival, false,
         CRect(275, 335, 325, 365), VIEW},
        {"at the receiver's board, on the screen", kMe, kRival, 0, 0, CSize(100, 100), rival, false,
         CRect(125, 130, 225, 230), RIVAL_BOARD},
        {"30 pixels past the right moved 30 left", kMe, kRival, 0, 0, CSize(160, 60), CRect(300, 0, 400, 100),
         false, CRect(340, 70, 500, 130), RIVAL_BOARD},
        {"wider than the view ends on its right edge", kMe, kRival, 0, 0, CSize(500, 100), rival, false,
         CRect(0, 130, 500, 230), RIVAL_BOARD},
        {"above the view moved down, below moved up", kMe, kRival, 0, 0, CSize(100, 700), rival, false,
         CRect(125, -50, 225, 650), RIVAL_BOARD},
        {"a receiver without a board: the view", kMe, kWatcher, 0, 0, CSize(100, 100), rival, false,
         CRect(250, 300, 350, 400), VIEW},
        {"everybody from sender 0", 0, 0, 0, 0, CSize(100, 100), rival, false, CRect(250, 300, 350, 400),
         VIEW},
        {"everybody from a known sender", kRival, 0, 0, 0, CSize(100, 100), rival, false,
         CRect(250, 300, 350, 400), VIEW},
        {"everybody, show type 1", kStranger, 0, 1, 0, CSize(100, 100), rival, false,
         CRect(250, 300, 350, 400), VIEW},
        {"everybody from a stranger without a board", kStranger, 0, 0, 0, CSize(100, 100), rival, false,
         CRect(250, 300, 350, 400), VIEW},
        {"everybody from a stranger with a board: his board", kRival, 0, 0, 0, CSize(100, 100), rival, true,
         CRect(125, 130, 225, 230), RIVAL_BOARD},
    };
    // The avatar boards are made before the loop, so that LoadActions finds them and replaces only
    // the action manager in each case.
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before PlaceShow runs, since it asks the listener for this rectangle. It is in the
        // view's client coordinates, while the result is in screen coordinates.
        listener.rects[kRival].big = c.rivalRect;
        CActionManager& m = LoadActions(c.strangerTool ? &strangers : nullptr);
        ActionItem item;
        item.m_nShowType = c.showType;
        item.m_nShowPos = c.showPos;
        item.m_szShowSize = c.size;
        CRect screen;
        ::GetWindowRect(view, &screen);
        // The expected numbers hold only for this position and size of the view.
        ASSERT_EQ(screen, CRect(100, 50, 500, 650));
        const CActionManager::ShowPlace place =
            m.PlaceShow(Action(1, 0, 1, c.sender, c.receiver), item, screen);
        EXPECT_EQ(place.rect, c.expected);
        const HWND expectedTarget = c.target == VIEW ? view : manager->FindBoard(kRival)->GetSafeHwnd();
        EXPECT_EQ(place.target, expectedTarget);
        // A show over the view belongs to no board, which is reported as user 0.
        EXPECT_EQ(place.nBoardUser, c.target == VIEW ? 0 : kRival);
    }
}

// The command line separates its fields with '#' and quotes the program's path, so those two
// characters in the words would shift the fields or end the quoted part.
TEST_F(ActionManagerTest, TheWordsLoseTheirHashesAndQuotesAndStopAtTheirFieldsEnd) {
    ActionItem item;
    // The '#' in the file name is there on purpose: it stays as it is, since only the words are
    // cleaned.
    item.m_strSwf = "C:\\lobby\\ZuqMagicAction\\a#b.gif";
    item.m_nWindowless = 0;
    struct Case {
        const char* what;
        ActionRecord record;
        HWND target;
        std::string expected;
    };
    ActionRecord full = Action(1, 0, 1, kMe, 0);
    // The whole field is filled and has no closing zero, so the words have to be limited by the
    // field's size and not by a search for the end.
    std::memset(full.m_szText, 'w', sizeof full.m_szText);
    const std::string tool = "\"C:\\lobby\\ZuqFlashShow.exe\" /C:\\lobby\\ZuqMagicAction\\a#b.gif";
    // After the file come left, top, right, bottom, the target window as a signed decimal number,
    // the words and the windowless flag. In the first case the four characters after c each become
    // a blank, so the length of the words does not change.
    const std::vector<Case> cases{
        {"'#' and '\"' become blanks", Action(1, 0, 1, kMe, 0, "a#b\"c##\"\""), reinterpret_cast<HWND>(77),
         tool + "#1#2#3#4#77#a b c    #0"},
        {"200 bytes without a zero", full, reinterpret_cast<HWND>(77),
         tool + "#1#2#3#4#77#" + std::string(200, 'w') + "#0"},
        {"a negative handle", Action(1, 0, 1, kMe, 0), reinterpret_cast<HWND>(static_cast<std::intptr_t>(-5)),
         tool + "#1#2#3#4#-5##0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString line = CActionManager::ShowCommandLine("C:\\lobby\\ZuqFlashShow.exe", item,
                                                             CRect(1, 2, 3, 4), c.target, c.record);
        EXPECT_EQ(line.str(), c.expected);
        // The count starts behind the quoted program path, at the show file.
        const std::string afterPath = line.str().substr(line.str().find("\" /") + 3);
        // Four numbers, the window, the words and the flag each have one '#' before them, which
        // makes seven. That holds for any words, because theirs have been replaced.
        EXPECT_EQ(std::count(afterPath.begin(), afterPath.end(), '#'), 7 + 1)
            << "seven, and the one in the file";
    }
}

TEST_F(ActionManagerTest, WithoutTheToolTheUserIsToldAndNoBoardIsMadeBig) {
    Catalogue(kTwoTypes);
    CActionManager& m = LoadActions();
    // A folder of the tool's name is no tool.
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder of its name" : "missing");
        // remove_all copes with a file, a folder or nothing at that path, so both rounds start
        // from the same state.
        std::filesystem::remove_all(Native("ZuqFlashShow.exe"));
        if (folder) {
            std::filesystem::create_directory(Native("ZuqFlashShow.exe"));
        }
        // The boxes of the first round are still in the list, so the check counts from here.
        const std::size_t before = boxes.Shown().size();
        // The serials differ so that the second record is a new one and not a repeat of the first.
        const ActionRecord record = Action(folder ? 2 : 1, 0, 101, kMe, kRival);
        m.PlayAction(&record);
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        EXPECT_STREQ(boxes.Shown().back().text, "缺少文件无法显示动作，建议重新安装该游戏！");
        // The board is left at its size, so the tool has to be looked for before the board is
        // enlarged; otherwise it would stay big with no show to end it.
        EXPECT_FALSE(manager->FindBoard(kRival)->IsBig());
    }
}

// PlayAction remembers the record before it looks for something to show, so an action that cannot
// be shown still gets its link.
TEST_F(ActionManagerTest, AnActionWithoutAShowFileOrWithAFolderForItIsRememberedAndNotShown) {
    Catalogue(kTwoTypes);
    std::filesystem::remove(Native("ZuqMagicAction/rose.gif"));
    std::filesystem::create_directory(Native("ZuqMagicAction/rose.gif"));
    // With the tool gone, looking for it would put up a message box, so an empty box list shows
    // that the search was not reached.
    std::filesystem::remove_all(Native("ZuqFlashShow.exe"));
    CActionManager& m = LoadActions();
    const ActionRecord folderShow = Action(1, 0, 101, kMe, kRival);
    const ActionRecord noShow = Action(2, 0, 102, kMe, kRival);
    // The ID is not in the catalogue, so there is no item behind this record at all.
    const ActionRecord unknown = Action(3, 0, 999, kMe, kRival);
    for (const ActionRecord* pRecord : {&folderShow, &noShow, &unknown}) {
        m.PlayAction(pRecord);
    }
    m.PlayAction(nullptr);
    EXPECT_TRUE(boxes.Shown().empty()) << "the tool is never looked for";
    // Link 3 belongs to the third record, the one with the unknown ID, so all three were kept in
    // turn.
    EXPECT_NE(m.FindLinkedRecord(3), nullptr);
    EXPECT_FALSE(manager->FindBoard(kRival)->IsBig());
}

// The show plays the remembered copy: the caller's record may be changed or gone by then.
TEST_F(ActionManagerTest, TheShowIsOfTheRememberedCopyAndTheToolIsToldTheBoard) {
    CEnvironmentGuard record("TARVIK_SHOWTOOL_RECORD");
    CEnvironmentGuard length("TARVIK_SHOWTOOL_LENGTH");
    // Both variables are set before the first show starts, so that they are in the environment the
    // tool gets from this process.
    record.Set(lobby.Native("record.txt").c_str());
    length.Set("0");
    CActionManager& m = LoadActions();
    // The record lives on the heap so that the reset below really frees it. A manager that kept
    // the pointer would then read freed memory.
    auto pAction = std::make_unique<ActionRecord>(Action(1, 0, 101, kMe, kRival, "first words"));
    m.PlayAction(pAction.get());
    std::strcpy(pAction->m_szText, "changed");
    pAction.reset();
    // Called without a record, this shows the remembered action a second time, which is why two
    // lines are awaited below.
    m.ShowAction();
    CAvactBoard* pBoard = manager->FindBoard(kRival);
    EXPECT_TRUE(pBoard->IsBig());
    // Counts the finished lines the tool has written. The file does not exist until the tool has
    // run, which counts as none.
    auto lines = [&] {
        const std::string text = lobby.Exists("record.txt") ? lobby.Get("record.txt") : "";
        return std::count(text.begin(), text.end(), '\n');
    };
    // Both conditions are needed: the tool writes its lines on its own, and the board shrinks only
    // when the end of the show has been handled in the loop.
    ASSERT_TRUE(RunLoopUntil([&] { return lines() == 2 && !pBoard->IsBig(); }));
    const std::string text = lobby.Get("record.txt");
    const std::string first = text.substr(0, text.find('\n') + 1);
    // The two lines are the same, so the second show used neither the changed text nor the freed
    // record.
    EXPECT_EQ(text, first + first);
    // The line holds the board's window as a decimal number, as on the command line, followed by
    // the original words and a 1.
    EXPECT_NE(first.find("\t" + std::to_string(reinterpret_cast<std::intptr_t>(pBoard->GetSafeHwnd())) +
                         "\tfirst words\t1\n"),
              std::string::npos)
        << first;
    // The endpoint is a single instance shared by the process, so it is closed here instead of
    // staying open for the tests that follow.
    CCopyDataEndpoint::Instance().Close();
}

}  // namespace
