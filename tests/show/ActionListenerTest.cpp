// The table view as the avatar and magic-action components reach it through its listener: the
// rectangles of a user's panel, animation and action board, and sending an action.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/SkinManager.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/PathMap.h"
#include "table/GameActionListion.h"
#include "table/MainView.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/app/ProgramPath.h"
#include "tests/net/NetTest.h"

namespace {

// The table's skin is the project's, loaded once for the process as the program loads it.
class ProjectSkin : public ::testing::Environment {
public:
    // The skin manager is a singleton, so the first call decides what it loads. That call has to
    // happen here, while the program path points to the build folder and before a test asks for
    // the skin.
    void SetUp() override {
        CProgramPath program(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik"));
        CSkinManager::GetInstance();
    }
};
// Initialising this constant registers the environment before main runs the tests. googletest owns
// the object from then on and deletes it, and nothing reads the pointer.
[[maybe_unused]] ::testing::Environment* const kProjectSkin =
    ::testing::AddGlobalTestEnvironment(new ProjectSkin);

// One call of CentreActionRect: the animation is centred on the panel, and nFrameHeight is the
// lower limit for the result.
struct CentreCase {
    const char* name;
    CRect panel;
    CSize animation;
    int nFrameHeight;
    CRect expected;
};

// In each direction the larger of panel and animation counts. In the first case the centre is (50,
// 40) and half the size (150, 100), so (-100, -60) is moved to (0, 0). In the last, the top of
// -410 first goes to 0, which puts the bottom at 900; the bottom rule then applies and moves it up
// by 162. The order matters: the bottom edge wins.
const CentreCase kCentreCases[] = {
    {"grown past the top-left corner", CRect(0, 0, 100, 80), CSize(300, 200), 738, CRect(0, 0, 300, 200)},
    {"a panel larger than the animation", CRect(16, 48, 146, 254), CSize(100, 100), 738,
     CRect(16, 48, 146, 254)},
    {"no animation size", CRect(16, 467, 146, 673), CSize(0, 0), 738, CRect(16, 467, 146, 673)},
    // Centre (81, 650): left -19 goes to 0 with the width kept, bottom 750 comes up to 738.
    {"grown past the frame's bottom", CRect(16, 600, 146, 700), CSize(200, 200), 738,
     CRect(0, 538, 200, 738)},
    {"the right edge is not kept inside", CRect(1000, 100, 1020, 120), CSize(100, 20), 738,
     CRect(960, 100, 1060, 120)},
    // Half of 101 and 81 is 50 and 40.
    {"odd sizes lose a pixel", CRect(0, 100, 101, 181), CSize(0, 0), 738, CRect(0, 100, 100, 180)},
    // Centre -5 (toward zero), half width 5: left -10 goes to 0, right to the width 11.
    {"a centre left of the view", CRect(-11, 10, 0, 20), CSize(0, 0), 738, CRect(0, 10, 11, 20)},
    {"taller than the frame", CRect(0, 0, 100, 80), CSize(100, 900), 738, CRect(0, -162, 100, 738)},
};

TEST(ActionRect, GrowsAboutThePanelAndStaysInsideTheFrame) {
    for (const CentreCase& c : kCentreCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMainView::CentreActionRect(c.panel, c.animation, c.nFrameHeight), c.expected);
    }
}

constexpr std::int32_t kMe = 7;
constexpr std::int32_t kRival = 9;

// Each test builds its own listener over a view; the base fixture supplies the frame, the socket
// and the list of delivered messages.
class ActionListener : public NetTest {
protected:
    // No lobby: no avatar settings make the animations larger than the panels.
    CLobbyRegistry m_noLobby;

    ActionRecord AnAction() const {
        ActionRecord record;
        record.m_nSerial = 1234;
        record.m_nType = 2;
        record.m_nItemId = 5;
        record.m_nSenderId = kMe;
        record.m_nReceiverId = kRival;
        std::strcpy(record.m_szText, "送你一朵花");
        // The length counts bytes, not characters, and leaves out the closing zero.
        record.m_nTextLength = static_cast<short>(std::strlen(record.m_szText));
        return record;
    }

    // Compares every byte, so a change in the text field behind the closing zero or in a reserved
    // field shows too.
    static bool Same(const ActionRecord& a, const ActionRecord& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(ActionListener, RectanglesFollowTheSidesAndTheSkin) {
    AddMe(kMe, 0);
    AddPerson(kRival, 1, PERSONSTATUS_SEATED, "rival", "Rival");
    CMainView view;
    // The view is only 100 x 100, which does not matter here: the expected rectangles come from
    // the skin and from the point passed in.
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), frame, 0));
    CGameActionListion listener(&view);
    // The calls go through the base class because that is the interface the avatar and action
    // components hold.
    CActionListion& reached = listener;
    const CSkinManager* skin = CSkinManager::GetInstance();
    const CRect top = skin->m_rcTopShowRect;
    const CRect bottom = skin->m_rcBottomShowRect;
    // If both panels were the same, the cases below could not tell the sides apart.
    ASSERT_NE(top, bottom) << "the project's skin has two panels";

    struct Case {
        const char* name;
        std::int32_t nUserId;
        CRect panel;
    };
    for (const Case& c :
         {Case{"the local user's panel is the bottom one", kMe, bottom},
          Case{"the opponent's is the top one", kRival, top}, Case{"anybody else's too", 12345, top}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CRect(reached.GetPanelRect(c.nUserId)), c.panel);
        EXPECT_EQ(CRect(reached.GetActionRect(c.nUserId)), c.panel) << "no animation is larger yet";
    }

    // The board of 400 x 300 opens below the point for the opponent, above it for anybody else.
    struct BoardCase {
        std::int32_t nUserId;
        CRect expected;
    };
    // The point (500, 300) is the board's top-left corner for the opponent, giving y 300 to 600,
    // and its bottom-left corner for the others, giving y 0 to 300. An unknown user thus has the
    // opponent's panel but the local user's board position.
    for (const BoardCase& c :
         {BoardCase{kRival, CRect(500, 300, 900, 600)}, BoardCase{kMe, CRect(500, 0, 900, 300)},
          BoardCase{12345, CRect(500, 0, 900, 300)}}) {
        SCOPED_TRACE(c.nUserId);
        EXPECT_EQ(view.GetActionBoardRect(500, 300, c.nUserId), c.expected);
        reached.ShowActionBoard(500, 300, c.nUserId);
    }
}

TEST_F(ActionListener, ReplayLoopsTheActionBackAndLeavesTheRecordInHostOrder) {
    // In review mode the action does not go to the socket but comes back as if it had been
    // received, as the checks on delivered and on socket->sent show.
    CSingletonGameParas::m_nReviewMode = 1;
    Listener();
    CGameActionListion listener(&frame->m_wndView);
    ActionRecord record = AnAction();
    const ActionRecord before = record;
    listener.SendMagicAction(&record);
    EXPECT_TRUE(Same(record, before));
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].nType, MSG_MAGIC_ACTION);
    // 228 is the size of the record's body, the same number that the header check in the next test
    // builds on.
    EXPECT_EQ(delivered[0].nLength, 228);
    EXPECT_EQ(delivered[0].body, Wire(before));
    EXPECT_TRUE(socket->sent.empty());

    listener.SendMagicAction(nullptr);
    Pump();
    EXPECT_EQ(delivered.size(), 1u) << "no record, nothing sent";
}

TEST_F(ActionListener, NothingIsSentBeforeTheSequenceIsSynchronised) {
    Connect();
    CGameActionListion listener(&frame->m_wndView);
    ActionRecord record = AnAction();
    const ActionRecord before = record;
    // Connected but not synchronised, so the record is discarded. The check after the
    // synchronisation finds a single message, which shows that this one was not kept.
    listener.SendMagicAction(&record);
    EXPECT_TRUE(socket->sent.empty()) << "dropped, not kept for later";

    SequenceSyncBody sync;
    sync.m_nSequenceClient = 300;
    // The synchronisation arrives as a server message and is handled in the loop, so Pump has to
    // run before the next send can pass.
    Deliver(ServerBlock(MSG_SEQUENCE_SYNC, Wire(sync)));
    Pump();
    socket->sent.clear();  // the keep-alive that answers the synchronisation
    listener.SendMagicAction(&record);
    EXPECT_TRUE(Same(record, before)) << "the caller's record stays in host order";
    // The raw bytes are split back into messages, and the record has to be the only one among
    // them.
    const std::vector<SentMessage> sent = ReadSent(socket->sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, MSG_MAGIC_ACTION);
    EXPECT_EQ(sent[0].nHeaderLength, 228 + 17);
    EXPECT_EQ(sent[0].body, Wire(before));
    EXPECT_TRUE(sent[0].bHeaderDigestOk);
    EXPECT_TRUE(sent[0].bTrailerDigestOk);
}

}  // namespace
