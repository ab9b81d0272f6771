/*
 * Draws the table's person list and chat panels with their real controls and compares the result
 * with the reference picture "panels". The fixture stacks both panels in one popup and hands them
 * wire messages the way the frame does, as one shared CMessageRev posted to both windows. The
 * player manager is a singleton, so SetUp and TearDown each destroy it to keep people from leaking
 * between tests. The test fills the panels step by step and takes the picture last, since each
 * earlier step leaves its mark on the rows or the chat lines.
 */
#include <cstring>
#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "app/SkinManager.h"
#include "net/MessageRev.h"
#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/PlayerInfoBody.h"
#include "platform/base/PathMap.h"
#include "platform/com/ClassRegistry.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ModuleFileName.h"
#include "table/PlayerManager.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowTest.h"
#include "ui/BaseChatView.h"
#include "ui/BaseGameinfoView.h"

namespace {

constexpr std::int32_t kMe = 1001;
constexpr std::int32_t kRival = 1002;
constexpr std::int32_t kFan = 1003;

template <typename Record>
std::vector<BYTE> Wire(Record record) {
    // The bytes are copied into a vector because the buffer ends with this function.
    PacketBuffer out;
    record.WritePacket(out);
    return std::vector<BYTE>(out.GetData(), out.GetData() + out.GetSize());
}

PlayerInfoBody Record(std::int32_t id, const char* user, const char* nick, short head, short status,
                      short seat, int score) {
    PlayerInfoBody body;
    // strncpy adds no terminator to a name it cuts, so at most size - 1 bytes are written and the
    // last byte stays as the body was constructed.
    body.id = id;
    std::strncpy(body.username, user, sizeof(body.username) - 1);
    std::strncpy(body.nickname, nick, sizeof(body.nickname) - 1);
    body.headpicid = head;
    body.sex = static_cast<short>(id % 2);
    body.status = status;
    body.seatno = seat;
    body.watchno = status == PERSONSTATUS_SEATED ? -1 : 0;
    body.gamescore = score;
    // The counts are derived from the score so that the columns differ per person: 1200 gives 120
    // and 60, 980 gives 98 and 49, 40 gives 4 and 2.
    body.winnum = score / 10;
    body.losenum = score / 20;
    return body;
}

// Both panels with the platform's own controls, stacked as the table shows them, the person list
// above the chat; the head pictures from the lobby's library, the table's skin.
class PanelsPicture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        SetModuleFileNameOverride(PathMap::ToWindows(TARVIK_BUILD_DIR "/tarvik").c_str());
        CSkinManager::GetInstance()->LoadSkin();
        m_registry.SetAppPath(PathMap::ToWindows(TARVIK_BUILD_DIR "/lobby"));
        // Both control classes are registered before the panels are created, since the panels make
        // their controls while they are being created.
        RegisterChatControl();
        RegisterPersonListControl();
        CPlayerManager::DestroyInstance();
        CPlayerManager::GetInstance()->SetMyId(kMe);
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE, CRect(0, 0, 216, 340), nullptr, 0));
        ASSERT_TRUE(m_list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 216, 130), &m_parent,
                                  IDC_GAMEINFOVIEW));
        ASSERT_TRUE(m_chat.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 130, 216, 340), &m_parent,
                                  IDC_CHATVIEW));
    }

    void TearDown() override {
        // Destroying the parent destroys both child panels, so their windows are gone before the
        // control classes are unregistered.
        m_parent.DestroyWindow();
        CClassRegistry::Instance().Unregister(CLSID_ChatControl);
        CClassRegistry::Instance().Unregister(CLSID_PersonListControl);
        CPlayerManager::DestroyInstance();
        SetModuleFileNameOverride(nullptr);
        WindowTest::TearDown();
    }

    // To both panels, as the frame posts.
    void Post(std::int16_t nType, const std::vector<BYTE>& body) {
        MessageHeader header;
        header.m_nType = nType;
        header.m_nLength = static_cast<std::int32_t>(body.size());
        auto* rev = new CMessageRev(header, body.data());
        // Two windows receive the same object and each gives up one reference. With a count of 1
        // the first panel would free it under the second.
        rev->SetRefCount(2);
        ::PostMessage(m_list.GetSafeHwnd(), WM_GAME_MESSAGE, reinterpret_cast<WPARAM>(rev), 0);
        ::PostMessage(m_chat.GetSafeHwnd(), WM_GAME_MESSAGE, reinterpret_cast<WPARAM>(rev), 0);
        Pump();
    }

    static std::vector<BYTE> Chat(std::int32_t from, const char* text, COLORREF colour) {
        ChatBody chat;
        chat.m_head.m_nUserId = from;
        std::strcpy(chat.m_head.m_szFaceName, "宋体");
        chat.m_head.m_crColor = colour;
        chat.m_head.m_nSize = 9;
        chat.m_strText = text;
        return Wire(chat);
    }

    // Members are destroyed in reverse order, so the guard declared first outlives the registry,
    // the application and the panels.
    CGlobalsGuard m_globals;
    CLobbyRegistry m_registry;
    CLorvaneApp m_app;
    CMessageBoxQueue m_boxes;
    CWnd m_parent;
    CBaseGameinfoView m_list;
    CBaseChatView m_chat;
};

TEST_F(PanelsPicture, TheTablesPeopleAndLinesShowInTheControls) {
    // The player list message carries its records back to back in a single body, here three of
    // them.
    std::vector<BYTE> people;
    for (const PlayerInfoBody& record : {Record(kMe, "black", "黑棋", 1, PERSONSTATUS_SEATED, 0, 1200),
                                         Record(kRival, "white", "白棋", 2, PERSONSTATUS_SEATED, 1, 980),
                                         Record(kFan, "fan", "看客", 3, PERSONSTATUS_WATCHING, 0, 40)}) {
        const std::vector<BYTE> one = Wire(record);
        people.insert(people.end(), one.begin(), one.end());
    }
    Post(MSG_TABLE_PLAYERS, people);
    Post(MSG_USER_ENTER, Wire(UserEnterBody{kRival}));
    Post(MSG_CHAT, Chat(kRival, "白棋(white)说：你好，下一盘吧", RGB(0, 0, 160)));
    ChatFont mine;
    mine.m_nUserId = kMe;
    mine.m_crColor = RGB(0, 110, 0);
    // My own line goes straight to the chat component instead of through a message, with a font
    // that carries my id and colour.
    m_chat.GetChatImp()->ShowChatLine(&mine, "黑棋(black)说：好的，这盘我执黑，请多指教，慢慢下不着急");
    Post(MSG_USER_DISCONNECTED, Wire(UserDisconnectedBody{kRival}));
    Post(MSG_PLAY_TIME_NOTICE, Wire(PlayTimeNoticeBody{0, 1}));
    MoveRecord swap;
    swap.m_nType = MOVE_SWAP;
    swap.m_nFrom = swap.m_nTo = -1;
    Post(MSG_MOVE, Wire(swap));
    // The rival's row clicked: the second row under the header.
    CHeadlessScreen::Instance().Click(POINT{60, 18 + 18 + 9});
    // The header and each row count as 18 pixels, so y = 45 is the middle of the row from 36 to
    // 54.
    Pump();
    EXPECT_TRUE(m_boxes.Shown().empty());
    // The parent is captured, so one picture covers both panels, including the selected row.
    ExpectLooksAsChecked(m_parent.m_hWnd, "panels");
}

}  // namespace
