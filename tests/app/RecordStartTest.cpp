/*
 * Starts the application with the path of a record file and checks what becomes of it: two local
 * players, the time settings, the record held for the board and one resume answer in the message
 * queue. WriteRecord builds the files in a scratch folder, whole, without moves or one move short;
 * Start runs the application on them and TakeGameMessages then drains the queue. A record without
 * moves brings up a message box, an unreadable one does not, and in both cases the table stays
 * open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "platform/base/Gbk.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "table/GameRecord.h"
#include "tests/app/StartUpFixture.h"

namespace {

// A record file of that many moves, field by field as records are stored.
void WriteRecord(const std::string& windowsPath, int moves, bool whole = true) {
    CFile file;
    ASSERT_TRUE(file.Open(windowsPath.c_str(), CFile::modeCreate | CFile::modeWrite));
    {
        // The archive has a block of its own so that its destructor flushes the buffer into the
        // file before Close.
        CArchive ar(&file, CArchive::store);
        // The type of each value sets its width in the file, a WORD two bytes and a DWORD four, so
        // a changed cast shifts every field after it.
        ar << 1.0 << CString("黑方") << CString("白方") << WORD{0} << DWORD{1234} << WORD{2};
        ar << DWORD{2} << WORD{0} << DWORD{1} << WORD{1};
        for (WORD header : {0, 0, 0, 0, 0, 0, 300, 1, 30}) {
            ar << header;
        }
        // The count is written in full even when whole is false: with 4 moves it says 4 and only
        // three follow, so a reader runs into the end of the file.
        ar << static_cast<WORD>(moves);
        for (int i = 0; i < (whole ? moves : moves - 1); ++i) {
            // Each move gets a point of its own: i = 2 gives (100 + 3 + 2) * 100 + 7 = 10507, the
            // value the first test expects in m_nTo.
            const DWORD point = static_cast<DWORD>((100 + 3 + i) * 100 + 7);
            ar << WORD{1} << static_cast<WORD>(i % 2) << WORD{0} << point << point
               << static_cast<WORD>(i / 2 + 1) << WORD{2};
        }
    }
    file.Close();
}

class RecordStart : public StartUpTest {
protected:
    // The game messages posted to the table's windows, taken from the queue: type and body.
    std::vector<std::pair<short, std::string>> TakeGameMessages() {
        std::vector<std::pair<short, std::string>> taken;
        MSG msg;
        // PeekMessage returns at once when the queue is empty, which ends the loop. WM_QUIT ends
        // it too, and by then it has been removed from the queue.
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
            if (msg.message != WM_GAME_MESSAGE) {
                ::DispatchMessage(&msg);
                continue;
            }
            // wParam carries a pointer to the message object. Each copy taken from the queue is
            // released once, on the skipping path as well as on the reading one.
            auto* rev = reinterpret_cast<CMessageRev*>(msg.wParam);
            // Every window of the table gets the message; the view's copy is read.
            auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            if (frame == nullptr || msg.hwnd != frame->m_wndView.GetSafeHwnd()) {
                rev->Release();
                continue;
            }
            // The body is copied with its length before Release, as it is binary and may hold zero
            // bytes.
            taken.emplace_back(rev->m_header.m_nType,
                               std::string(reinterpret_cast<const char*>(rev->m_pBody.get()),
                                           static_cast<std::size_t>(rev->m_header.m_nLength)));
            rev->Release();
        }
        return taken;
    }

    // Windows gives the path in the form CFile opens; the tests turn it into the native form for
    // Start.
    CScratchFolder records;
};

TEST_F(RecordStart, OpensTheTableForTwoLocalPlayersAndHandsTheRecordToTheBoard) {
    // A double-click passes the path in quotes; a name with blanks and GBK arrives so too.
    const std::string path = records.Windows("对局 一.wzr");
    WriteRecord(path, 3);
    ASSERT_TRUE(Start({PathMap::ToNative(path)}));
    using P = CSingletonGameParas;
    EXPECT_EQ(P::m_nGameType, GAMETYPE_GOBANG);
    EXPECT_EQ(P::m_nReviewMode, 1);
    EXPECT_EQ(P::m_nSeatNum, 2);
    EXPECT_EQ(g_nTakeBackLimit, 10);
    EXPECT_EQ(g_nMaxTakeBackSteps, 10);
    CPlayerManager* players = CPlayerManager::GetInstance();
    const struct {
        short seat;
        std::uint32_t id;
        const char* username;
        const char* nickname;
    } persons[] = {{0, 2, "name1", "黑方"}, {1, 1, "name2", "白方"}};
    // Ids run against the seats, id 2 at seat 0 and id 1 at seat 1, and the nicknames are the two
    // names WriteRecord stores.
    for (const auto& p : persons) {
        const PlayerInfo* player = players->GetPlayerBySeat(p.seat);
        ASSERT_NE(player, nullptr) << p.seat;
        EXPECT_EQ(player->id, p.id);
        EXPECT_STREQ(player->username, p.username);
        EXPECT_STREQ(player->nickname, p.nickname);
        EXPECT_EQ(player->headpicid, p.seat);
        EXPECT_EQ(player->status, PERSONSTATUS_SEATED);
        EXPECT_EQ(players->GetOrderOfSeat(p.seat), p.seat);
    }
    ASSERT_NE(players->GetMe(), nullptr);
    EXPECT_EQ(players->GetMe()->id, 2u);
    EXPECT_EQ(players->GetStartSeat(), 0);
    EXPECT_EQ(players->GetTurnSeat(), 0);
    CPlayerTimeControl* time = CPlayerTimeControl::GetInstance();
    EXPECT_EQ(time->GetTotalTime(), 300);
    EXPECT_EQ(time->GetExtra(), 0);
    EXPECT_EQ(time->GetCountdown(), 30);
    EXPECT_EQ(time->GetMinMoves(), 1);

    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    EXPECT_EQ(P::m_nQuietMoves, 3);
    ASSERT_NE(P::m_pResumeRecord, nullptr);
    ASSERT_EQ(P::m_pResumeRecord->m_vecMoves.size(), 3u);
    EXPECT_EQ(P::m_pResumeRecord->m_vecMoves[2].m_nTo, (100 + 5) * 100 + 7);
    // The client answers its own resume: the answer loops back to the table's windows.
    const auto messages = TakeGameMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MSG_RESUME_ANSWER);
    // The length of 4 is given because the third byte is zero and would end the literal there.
    EXPECT_EQ(messages[0].second, std::string("\xFF\xFF\x00\x01", 4)) << "seat -1, agreed, in network order";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordStart, AReadOnlyRecordInQuotesIsReplayed) {
    const std::string path = records.Windows("1.wzr");
    WriteRecord(path, 1);
    // Owner read permission only: an open that also asked for writing would be refused to an
    // ordinary user.
    ASSERT_EQ(::chmod(PathMap::ToNative(path).c_str(), 0400), 0);
    ASSERT_TRUE(Start({"\"" + PathMap::ToNative(path) + "\""}));
    ASSERT_NE(CSingletonGameParas::m_pResumeRecord, nullptr);
    EXPECT_EQ(CSingletonGameParas::m_nQuietMoves, 1);
}

TEST_F(RecordStart, ARecordWithoutMovesIsRefusedWithItsMessage) {
    const std::string path = records.Windows("empty.wzr");
    WriteRecord(path, 0);
    ASSERT_TRUE(Start({PathMap::ToNative(path)}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text.str(), "不存在走子纪录，不能续盘！");
    EXPECT_EQ(CSingletonGameParas::m_pResumeRecord, nullptr);
    EXPECT_EQ(CSingletonGameParas::m_nQuietMoves, 0);
    EXPECT_NE(app.m_pMainWnd, nullptr) << "the table stays open";
    EXPECT_TRUE(TakeGameMessages().empty());
}

TEST_F(RecordStart, AnUnreadableRecordLeavesTheTableOpenWithoutARecord) {
    const std::string cut = records.Windows("cut.wzr");
    WriteRecord(cut, 4, false);
    for (const std::string& path : {cut, records.Windows("missing.wzr")}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Start({PathMap::ToNative(path)}));
        EXPECT_EQ(CSingletonGameParas::m_pResumeRecord, nullptr);
        EXPECT_NE(app.m_pMainWnd, nullptr);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_TRUE(TakeGameMessages().empty());
        // The handle is taken before ExitInstance, since m_pMainWnd is null afterwards and could
        // not be asked whether the window is gone.
        const HWND table = app.m_pMainWnd->GetSafeHwnd();
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_FALSE(IsWindow(table)) << "the table closes with the program";
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        Pump();
        // The second round starts the same app object again, so the players of the first are
        // dropped here.
        CPlayerManager::DestroyInstance();
    }
}

}  // namespace
