// A two-seat table whose games are saved into a scratch record folder: the players, the time
// settings and the shared diagram's moves, the save setting, and the answers to the message boxes,
// skinned dialogs and file dialogs the saving shows. Everything is put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "table/ResumeManager.h"
#include "tests/support/ChooserQueue.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/support/WindowTest.h"

// The tick count the manual clock shows while nothing advances it.
inline constexpr DWORD kTick = 100000;

// Little-endian bytes, as the record files hold them.
inline std::string Word(unsigned value) {
    // The value is cut to its low 16 bits and the low byte goes first, so 0x1234 gives 34 12.
    // Building the string from a list of characters keeps zero bytes; a C string would end at the
    // first one.
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string Dword(std::uint32_t value) {
    // The low half comes first, so 0x12345678 gives 78 56 34 12.
    return Word(value & 0xFFFF) + Word(value >> 16);
}
inline std::string Bytes(std::initializer_list<int> bytes) {
    // Takes int so that values above 127, such as 0xFF, can be written in the list without a
    // narrowing error; appending one character at a time keeps zeros.
    std::string out;
    for (int b : bytes) {
        out += static_cast<char>(b);
    }
    return out;
}

// Base of the record tests. SetUp gives a running two-seat Gobang game with nobody seated yet; a
// test then seats players, records moves, queues its answers and calls the resume manager.
class RecordTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Taken before the first assignment below, so TearDown can put back the values even when
        // the rest of SetUp fails.
        m_saved = Saved{CSingletonGameParas::m_nGameState,
                        CSingletonGameParas::m_nSeatNum,
                        CSingletonGameParas::m_nReviewMode,
                        CSingletonGameParas::m_nGameType,
                        CSingletonGameParas::m_nFirstSeat,
                        g_nSaveType,
                        g_nTakeBackCount,
                        g_strManualPath};
        CSingletonGameParas::m_nGameState = GAMESTATE_PLAYING;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nReviewMode = 0;
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nFirstSeat = 0;
        // Save type 1 writes the record at the end of a game without asking, so tests that save
        // with SAVEMODE_END and leave this alone need no dialog answers.
        g_nSaveType = 1;
        g_nTakeBackCount = 0;
        // The path ends in a backslash; the test of a folder without one strips the last
        // character.
        g_strManualPath = folder.Windows();
        main = std::make_unique<CWnd>();
        // A failure here leaves SetUp and skips the test body, but TearDown still runs, so it has
        // to cope with whatever has been set up by then.
        ASSERT_TRUE(
            main->CreateEx(0, nullptr, "table", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1024, 768), nullptr, 0));
        app.m_pMainWnd = main.get();
        CSingletonDiagramFactory::GetInstance()->Reset();
    }

    void TearDown() override {
        // Runs while the main window, the players and the diagram still exist, so nothing handled
        // here meets a destroyed object.
        Pump();
        // The application holds a plain pointer while main owns the window, so the pointer goes
        // first.
        app.m_pMainWnd = nullptr;
        main.reset();
        CSingletonDiagramFactory::GetInstance()->Reset();
        CPlayerTimeControl::DestroyInstance();
        CPlayerManager::DestroyInstance();
        CSingletonGameParas::m_nGameState = m_saved.state;
        CSingletonGameParas::m_nSeatNum = m_saved.seats;
        CSingletonGameParas::m_nReviewMode = m_saved.review;
        CSingletonGameParas::m_nGameType = m_saved.gameType;
        CSingletonGameParas::m_nFirstSeat = m_saved.firstSeat;
        g_nSaveType = m_saved.saveType;
        g_nTakeBackCount = m_saved.takeBacks;
        g_strManualPath = m_saved.manualPath;
        // The base goes last, mirroring SetUp, where it came first.
        WindowTest::TearDown();
    }

    // The manager takes ownership of the player. The returned pointer is for looking at or
    // changing it and must not be used after CPlayerManager::DestroyInstance().
    static PlayerInfo* Seat(std::uint32_t id, short seat, short order, const char* nickname) {
        auto player = std::make_unique<PlayerInfo>();
        player->id = id;
        player->seatno = seat;
        player->watchno = -1;
        player->status = PERSONSTATUS_SEATED;
        player->playorder = order;
        // At most size - 1 bytes are copied and the last byte is not written here, so a name that
        // fills the field relies on that byte being zero in a new PlayerInfo.
        std::strncpy(player->nickname, nickname, sizeof player->nickname - 1);
        // Fetched before the move, which leaves player null.
        PlayerInfo* pPlayer = player.get();
        CPlayerManager::GetInstance()->InsertPlayer(std::move(player), true);
        return pPlayer;
    }
    // Me on seat 0 playing Black against the rival, seat 0 to start and to move.
    static void SeatBoth() {
        Seat(kMe, 0, 0, "MyNick");
        Seat(kRival, 1, 1, "Rival");
        CPlayerManager::GetInstance()->SetMyId(kMe);
        CPlayerManager::GetInstance()->SetStartSeat(0);
        CPlayerManager::GetInstance()->SetTurnSeat(0);
    }

    // Writes straight into the diagram's map without playing the move, so no rule of the game is
    // checked and no turn changes.
    static void Move(short round, short side, PointIndex point, short seconds) {
        DiagramMove move;
        move.m_nType = MOVE_PLACE;
        move.m_nFrom = point;
        move.m_nTo = point;
        move.m_nSide = side;
        move.m_nKind = 1;
        move.m_nRound = round;
        move.m_nUsedTime = seconds;
        // Round and side form the key: a second move with the same pair replaces the first.
        CSingletonDiagramFactory::GetInstance()->m_mapMove[StepKey(round, side)] = move;
    }

    // The names in the record folder.
    std::set<std::string> Files() const {
        // Subfolders are listed by name but not entered. Names are turned into their Windows form
        // so that they compare equal to the literals in the tests.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Native())) {
            names.insert(PathMap::ToWindows(entry.path().filename().string()));
        }
        return names;
    }

    static GameRecord ReadRecord(const std::string& windowsPath) {
        CFile file(windowsPath.c_str(), CFile::modeRead);
        // Declared after the file, so it is destroyed before the file it reads from.
        CArchive ar(&file, CArchive::load);
        GameRecord record;
        CResumeManager::SerializeGame(ar, record);
        return record;
    }
    // Taken by value because the same SerializeGame also loads and so needs a record it may
    // change; callers can pass a constant or a temporary.
    static std::string WriteRecord(GameRecord record) {
        return Written([&record](CArchive& ar) { CResumeManager::SerializeGame(ar, record); });
    }
    static std::string WriteIndex(std::vector<ResumeEntry> entries) {
        return Written([&entries](CArchive& ar) { CResumeManager::SerializeIndex(ar, entries); });
    }
    // What the writer stores, as bytes.
    template <typename Write>
    static std::string Written(Write write) {
        // A folder of its own keeps the output out of the record folder, where Files() would list
        // it.
        CScratchFolder scratch;
        {
            // The inner block ends before the bytes are fetched: the archive goes first and
            // flushes its buffer, then the file closes. Reading earlier could miss the tail.
            CFile file(scratch.Windows("out").c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            write(ar);
        }
        return scratch.Get("out");
    }

    // Lists the boxes in the order shown. Tests compare the whole list, so an unexpected box fails
    // them as well.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : boxes.Shown()) {
            texts.emplace_back(box.text.GetString());
        }
        return texts;
    }

    // Typed into the next name inputs: each name and Enter; an empty name clears the proposal.
    static void TypeNames(const std::vector<std::string>& names) {
        // The keys are queued before the save opens its input. {"", "x"} becomes Delete, Enter, x,
        // Enter, which answers two inputs in a row.
        for (const std::string& name : names) {
            if (name.empty()) {
                CHeadlessScreen::Instance().PressKey(VK_DELETE);
            } else {
                CHeadlessScreen::Instance().TypeText(name.c_str());
            }
            CHeadlessScreen::Instance().PressKey(VK_RETURN);
        }
    }

    static constexpr std::uint32_t kMe = 100;
    static constexpr std::uint32_t kRival = 200;

    // These members exist before SetUp and outlive TearDown, so the queues cover windows shown at
    // either end of a test.
    CWinApp app{"Tarvik"};
    std::unique_ptr<CWnd> main;
    CScratchFolder folder;
    CMessageBoxQueue boxes;
    CChooserQueue choosers;
    CSkinnedDialogQueue dialogs;

private:
    // The order must match the list in SetUp. Seven of the members are shorts, so two swapped
    // values would compile and be restored to the wrong globals.
    struct Saved {
        short state, seats, review, gameType, firstSeat, saveType, takeBacks;
        CString manualPath;
    };
    Saved m_saved{};
};
