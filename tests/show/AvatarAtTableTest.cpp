// The avatar show of the table view's frame: the boards of the two seated players show what the
// table server's avatar records name, through the real socket control, and a crafted record from
// a scripted server cannot lead a board out of the avatar folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Clock.h"
#include "platform/base/PathMap.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "show/AvactBoard.h"
#include "show/DialogActionBoard.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/ProgramPath.h"
#include "tests/net/NetTest.h"
#include "tests/show/InProcessTableServer.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TableClient.h"

namespace {

// Seats two players in a table view and reads, from the view's child windows, which avatar path
// and picture each player's board ends up with. The fixture prepares the lobby folder, the
// registry and the people before the base SetUp runs, so the boards exist when a test begins. One
// group talks to an in-process table server and has to keep the server, a second client and the
// message loop moving together. The other group hands server blocks to the frame and reads its
// answers from the socket's sent bytes.
constexpr std::int32_t kMe = 1001;
constexpr std::int32_t kRival = 1002;
constexpr short kDesk = 2;

// The two players are seated, and the lobby's folder recorded, before the frame makes its view.
class AvatarTable : public NetTest {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(TARVIK_BUILD_DIR) + "/lobby", m_lobby.Native("lobby"),
                              std::filesystem::copy_options::recursive);
        m_registry.SetAppPath(PathMap::ToWindows(m_lobby.Native("lobby")));
        AddMe(kMe, 0);
        AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
        NetTest::SetUp();
    }

    // Ends in a backslash so that a file name can be appended directly; a refused name leaves
    // exactly this string as the board's path.
    std::string AvatarFolder() const { return PathMap::ToWindows(m_lobby.Native("lobby")) + "\\ZuqShow\\"; }

    // The view's boards by user id.
    std::map<std::int32_t, CAvactBoard*> Boards() const {
        // Walks the view's direct child windows. FromHandlePermanent gives null for a handle with
        // no attached CWnd, and the cast drops children of other classes. Two boards of one user
        // would share an entry, so a size of 2 means two different users.
        std::map<std::int32_t, CAvactBoard*> boards;
        for (HWND child = GetWindow(frame->m_wndView.GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (auto* pBoard = dynamic_cast<CAvactBoard*>(CWnd::FromHandlePermanent(child))) {
                boards[pBoard->GetAvatarInfo().nUserId] = pBoard;
            }
        }
        return boards;
    }
    // A user without a board yields the text "no board", which equals no expected path, so a wait
    // or comparison fails readably instead of using the end iterator.
    CString Path(std::int32_t nUserId) const {
        const auto boards = Boards();
        const auto found = boards.find(nUserId);
        return found != boards.end() ? found->second->GetAvatarInfo().strAvatarPath : CString("no board");
    }

    CScratchFolder m_lobby;
    CLobbyRegistry m_registry;
    CProgramPath m_program{PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik")};
};

class AvatarAtServer : public AvatarTable {
protected:
    bool UsesRealControl() const override { return true; }

    void SetUp() override {
        AvatarTable::SetUp();
        // The section names must equal kMe and kRival. The constructor writes the server's
        // address, port and desk into CSingletonGameParas, so it has to run before a client is
        // made from that port or the frame connects. The last argument switches avatars on, which
        // are off by default.
        m_server = std::make_unique<CInProcessTableServer>(
            "[1001]\nusername = me\navatar = scholar.gif\n[1002]\nusername = rival\navatar = dancer.png\n",
            kDesk, true);
    }
    void TearDown() override {
        // The server goes last, after the second client and the base fixture's teardown, so
        // neither side's connection outlives its server.
        m_rival.reset();
        NetTest::TearDown();
        m_server.reset();
    }

    bool Run(const std::function<bool()>& done) {
        return RunLoopUntil(done, [this] {
            bool busy = m_server->RunOnce(0);
            if (m_rival != nullptr) {
                // Pump stands left of the || on purpose: with the operands swapped, a busy server
                // would short-circuit the expression and the rival would get no turn.
                busy = m_rival->Pump() > 0 || busy;
                m_rival->Take();
            }
            return busy;
        });
    }

    std::unique_ptr<CInProcessTableServer> m_server;
    std::unique_ptr<TableClient> m_rival;
};

TEST_F(AvatarAtServer, TheSeatedBoardsShowTheRostersAvatars) {
    ASSERT_EQ(Boards().size(), 2u) << "a board per seated player from the start";
    m_rival = std::make_unique<TableClient>(CSingletonGameParas::m_nServerPort);
    m_rival->Login(kRival, kDesk, 1);
    // Waiting here fixes the order: the rival is at the desk before the frame connects, so the two
    // logins do not race.
    ASSERT_TRUE(Run([this] { return m_rival->IsSynchronised(); }));

    frame->ConnectGameServer();
    const CString scholar = (AvatarFolder() + "scholar.gif").c_str();
    const CString dancer = (AvatarFolder() + "dancer.png").c_str();
    ASSERT_TRUE(Run([&] { return Path(kMe) == scholar && Path(kRival) == dancer; }));
    for (const auto& [id, pBoard] : Boards()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(pBoard->GetAvatarInfo().nAvatarType, 0) << "pictures, not movies";
        // The size shows that a picture was really loaded. It cannot tell which one, since the
        // default avatar is 150 x 260 too; the paths awaited above settle that.
        EXPECT_EQ(pBoard->GetAvatarImage()->GetSize(), CSize(150, 260));
    }
    // The frame at the skin's size, the view in it: the boards lie over the players' panels.
    frame->MoveWindow(0, 0, 1024, 738);
    frame->ShowWindow(SW_SHOW);
    Pump();
    ExpectLooksAsChecked(frame->GetSafeHwnd(), "avatars_at_server");
}

class AvatarFromScriptedServer : public AvatarTable {};

TEST_F(AvatarFromScriptedServer, AHostileNameShowsTheDefaultAvatar) {
    const CString defaultAvatar = Path(kRival);
    ASSERT_EQ(defaultAvatar, CString((AvatarFolder() + "default_female.png").c_str()));
    Connect();
    AvatarRecord hostile;
    hostile.m_nUserId = kRival;
    // With its terminator the name takes 20 bytes, which fits the record's 40-byte field.
    std::strcpy(hostile.m_szFileName, "..\\..\\..\\etc\\passwd");
    AvatarRecord mine;
    mine.m_nUserId = kMe;
    std::strcpy(mine.m_szFileName, "scholar.gif");
    std::vector<BYTE> body = Wire(hostile);
    const std::vector<BYTE> second = Wire(mine);
    // Both records travel in one body, the hostile one first, so the check on kMe also proves that
    // a refused name does not stop the records behind it.
    body.insert(body.end(), second.begin(), second.end());
    Deliver(ServerBlock(MSG_AVATAR_SHOW, body));
    Pump();

    EXPECT_EQ(Path(kRival), CString(AvatarFolder().c_str())) << "the folder alone names no file";
    EXPECT_EQ(Path(kMe), CString((AvatarFolder() + "scholar.gif").c_str()));
    const CAvactBoard* pRival = Boards().at(kRival);
    EXPECT_EQ(pRival->GetAvatarInfo().nAvatarType, 0);
    EXPECT_EQ(pRival->GetAvatarImage()->GetSize(), CSize(150, 260)) << "the default avatar shows";
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AvatarFromScriptedServer, TheRivalsActionButtonOpensTheBoardAndAChosenActionGoesToTheServer) {
    Connect();
    Deliver(ServerBlock(MSG_SEQUENCE_SYNC, Wire(SequenceSyncBody{})));
    frame->MoveWindow(0, 0, 1024, 738);
    frame->ShowWindow(SW_SHOW);
    Pump();
    // Drops what connecting and synchronising sent, so the count of one message below covers the
    // chosen action alone.
    socket->sent.clear();
    CAvactBoard& rival = *Boards().at(kRival);
    CPoint press = rival.GetButtonRect(CAvactBoard::BUTTON_ACTION).CenterPoint();
    // GetButtonRect answers in the board's own coordinates while Click takes screen ones. The
    // converted point is used again below as the expected top left corner of the action board.
    rival.ClientToScreen(&press);
    CHeadlessScreen::Instance().Click(press);
    Pump();

    CDialogActionBoard* pBoard = nullptr;
    for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
        if (auto* pFound = dynamic_cast<CDialogActionBoard*>(CWnd::FromHandlePermanent(hwnd))) {
            pBoard = pFound;
        }
    }
    ASSERT_NE(pBoard, nullptr);
    CRect placed;
    pBoard->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(press, CSize(400, 300)))
        << "below and to the right of the press, for the opponent";
    const std::vector<ActionItem*> listed = pBoard->ListedItems();
    ASSERT_EQ(listed.size(), 3u) << "the lobby's actions given to another person";

    CPoint rose = listed[0]->m_rcCell.CenterPoint();
    pBoard->ClientToScreen(&rose);
    CClock::Advance(1000);
    CHeadlessScreen::Instance().Click(rose);
    Pump();
    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, MSG_MAGIC_ACTION);
    ActionRecord record;
    // The size is asserted first because the memcpy reads sizeof record bytes from the body. The
    // fields are in network order until ToHostOrder has run.
    ASSERT_EQ(sent[0].body.size(), sizeof record);
    std::memcpy(&record, sent[0].body.data(), sizeof record);
    record.ToHostOrder();
    EXPECT_EQ(record.m_nItemId, 101);
    EXPECT_EQ(record.m_nSenderId, kMe);
    EXPECT_EQ(record.m_nReceiverId, kRival);
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
