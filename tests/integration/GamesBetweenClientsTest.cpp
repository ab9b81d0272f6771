// Whole games between two client sides through the real table server: two table_player programs
// (the client's state is process-wide), each the table as the lobby starts it, on its own manual
// clock, pressing the real buttons and clicking the real board.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/SingletonGameParas.h"
#include "tests/integration/TablePlayerProcess.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TableServerProcess.h"
#include "ui/ButtonBoard.h"
#include "platform/base/MessageBoxEntry.h"
#include "ui/SkinDialog.h"

namespace {

using State = std::map<std::string, std::string>;
using Bar = CButtonBoard;

constexpr short kDesk = 3;
constexpr short kFree = 1;
constexpr short kForbidden = 0;

int Field(const State& state, const char* name) {
    return std::stoi(state.at(name));
}

bool Enabled(const State& state, int nId) {
    const std::string bar = "," + state.at("bar") + ",";
    return bar.find("," + std::to_string(nId) + ",") != std::string::npos;
}

struct TableSettings {
    int total = 600;
    int countdown = 30;
};

class GamesBetweenClients : public ::testing::Test {
protected:
    // The server with a short grace and a long idle limit, and both sides at desk 3: seat 0 first.
    void Open(short subType, TableSettings table = {}) {
        m_folder.Put("roster.ini",
                     "[1001]\nusername = black\nnickname = Black\nscore = 100\n"
                     "[1002]\nusername = white\nnickname = White\nscore = 100\n");
        m_folder.Put("server.ini", "[server]\nbind = 127.0.0.1\nroster = roster.ini\nidle_seconds = 3600\n"
                                   "grace_seconds = 20\nrecover_done_delay_ms = 100\n"
                                   "[table]\ntotal = " + std::to_string(table.total) +
                                       "\nextra = 0\ncountdown = " + std::to_string(table.countdown) +
                                       "\nmin_moves = 1\n");
        m_server = std::make_unique<CTableServerProcess>(std::vector<std::string>{
            "--config", m_folder.Native("server.ini"), "--port", "0", "--seed", "11", "--control", "stdin"});
        const int port = m_server->ReadListeningPort();
        ASSERT_GT(port, 0);
        for (short seat : {0, 1}) {
            const std::string me = seat == 0 ? "1001" : "1002";
            const std::string other = seat == 0 ? "1002" : "1001";
            m_records[seat] = std::make_unique<CScratchFolder>();
            m_players[seat] = std::make_unique<CTablePlayerProcess>(std::vector<std::string>{
                std::to_string(port), m_folder.Native("roster.ini"), me, other, std::to_string(kDesk),
                std::to_string(seat), std::to_string(subType), m_records[seat]->Native()});
        }
        // Both logged in, the new round seen and the board's ready back.
        for (short seat : {0, 1}) {
            ASSERT_TRUE(Player(seat).WaitFor([](const State& s) { return Field(s, "game") == GAMESTATE_READY; }))
                << "seat " << seat;
        }
    }

    // Both ready, both press "开始"; the game runs on both sides, seat 0 to move.
    void StartGame() {
        for (short seat : {0, 1}) {
            ASSERT_TRUE(Player(seat).WaitFor([](const State& s) { return Enabled(s, Bar::ID_START); }));
            ASSERT_EQ(Player(seat).Command("press " + std::to_string(Bar::ID_START)), "ok");
        }
        for (short seat : {0, 1}) {
            ASSERT_TRUE(Player(seat).WaitFor([](const State& s) { return Field(s, "game") == GAMESTATE_PLAYING; }));
        }
        ASSERT_EQ(Player(0).Number("turn"), 0);
    }

    CTablePlayerProcess& Player(short seat) { return *m_players[seat]; }

    // The seat to move clicks the point; back once both boards hold the stone and the turn passed.
    void Play(short seat, short x, short y) {
        const int stones = Player(seat).Number("stones");
        ASSERT_EQ(Player(seat).Command("click " + std::to_string(x) + " " + std::to_string(y)), "ok");
        for (short side : {0, 1}) {
            ASSERT_TRUE(Player(side).WaitFor([&](const State& s) {
                return Field(s, "stones") == stones + 1 && Field(s, "turn") == 1 - seat;
            })) << "seat " << seat << " at " << x << "," << y << " seen by seat " << side;
        }
    }
    // Moves of both seats in turn, seat 0 first.
    void PlayPairs(const std::vector<std::pair<short, short>>& first, const std::vector<std::pair<short, short>>& second) {
        for (std::size_t i = 0; i < first.size(); ++i) {
            Play(0, first[i].first, first[i].second);
            if (i < second.size()) {
                Play(1, second[i].first, second[i].second);
            }
        }
    }
    // The end of the game on both sides: the scores shown (and closed as queued), the next round's
    // ready back; the last position stays on the board until the next game.
    void ExpectGameOver() {
        for (short seat : {0, 1}) {
            EXPECT_TRUE(Player(seat).WaitFor([&](const State& s) {
                return Field(s, "dialogs") > m_dialogs[seat] && Field(s, "game") == GAMESTATE_READY;
            })) << "seat " << seat;
        }
    }
    // The answers for the dialogs to come on the seat, in order; the scores' close last.
    void Answer(short seat, std::vector<int> commands) {
        m_dialogs[seat] = Player(seat).Number("dialogs");
        commands.push_back(ID_DLG_CLOSE);
        for (int nCommand : commands) {
            ASSERT_EQ(Player(seat).Command("dialog " + std::to_string(nCommand)), "ok");
        }
    }
    void Press(short seat, int nId) { ASSERT_EQ(Player(seat).Command("press " + std::to_string(nId)), "ok"); }
    // The box texts the seat showed, and the texts of its dialogs.
    std::string Texts(short seat) { return Player(seat).State().at("texts"); }

    CScratchFolder m_folder;
    std::unique_ptr<CTableServerProcess> m_server;
    std::unique_ptr<CScratchFolder> m_records[2];
    std::unique_ptr<CTablePlayerProcess> m_players[2];
    int m_dialogs[2] = {0, 0};
};

TEST_F(GamesBetweenClients, FiveInARowWinsForTheMoverOnBothSides) {
    ASSERT_NO_FATAL_FAILURE(Open(kFree));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{3, 7}, {4, 7}, {5, 7}, {6, 7}}, {{3, 9}, {4, 9}, {5, 9}, {6, 9}});
    Answer(0, {});
    Answer(1, {});
    ASSERT_EQ(Player(0).Command("click 7 7"), "ok");
    ExpectGameOver();
    for (short seat : {0, 1}) {
        const State state = Player(seat).State();
        EXPECT_EQ(Field(state, "result"), 1) << "the loser's seat, on seat " << seat;
        EXPECT_EQ(Field(state, "stones"), 9);
        EXPECT_EQ(state.at("texts").find("| box"), std::string::npos) << "a five needs no reason";
        EXPECT_EQ(Field(state, "records"), 0) << "a normal end saves nothing";
    }
}

TEST_F(GamesBetweenClients, BlacksThreeThreeUnderTheForbiddenRuleIsClaimedByWhite) {
    ASSERT_NO_FATAL_FAILURE(Open(kForbidden));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{5, 7}, {6, 7}, {7, 5}, {7, 6}}, {{1, 1}, {13, 1}, {1, 13}, {13, 13}});
    EXPECT_FALSE(Enabled(Player(1).State(), Bar::ID_FORBIDDEN));
    // Played and marked: the claim is White's before its next move.
    Play(0, 7, 7);
    ASSERT_TRUE(Player(1).WaitFor([](const State& s) { return Enabled(s, Bar::ID_FORBIDDEN); }));
    Answer(0, {});
    Answer(1, {});
    Press(1, Bar::ID_FORBIDDEN);
    ExpectGameOver();
    for (short seat : {0, 1}) {
        EXPECT_EQ(Player(seat).Number("result"), 0) << "Black lost, on seat " << seat;
    }
}

TEST_F(GamesBetweenClients, AnAgreedTakeBackTakesTheMoveOffBothBoards) {
    ASSERT_NO_FATAL_FAILURE(Open(kFree));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{1, 1}, {3, 1}, {5, 1}, {7, 1}}, {{1, 13}, {3, 13}, {5, 13}, {7, 13}});
    // Black's round counter is 5: one move back may be asked for.
    ASSERT_TRUE(Player(0).WaitFor([](const State& s) { return Enabled(s, Bar::ID_TAKEBACK); }));
    ASSERT_EQ(Player(0).Command("dialog " + std::to_string(ID_DLG_AGREE)), "ok");  // the request, one move
    ASSERT_EQ(Player(1).Command("dialog " + std::to_string(ID_DLG_AGREE)), "ok");  // the answer
    Press(0, Bar::ID_TAKEBACK);
    // One step on my turn: White's last stone and my last one.
    for (short seat : {0, 1}) {
        EXPECT_TRUE(Player(seat).WaitFor([](const State& s) { return Field(s, "stones") == 6; })) << seat;
        EXPECT_EQ(Player(seat).Command("stone 7 13"), "colour -1") << "on seat " << seat;
        EXPECT_EQ(Player(seat).Command("stone 7 1"), "colour -1") << "on seat " << seat;
        EXPECT_EQ(Player(seat).Command("stone 5 1"), "colour 0") << "on seat " << seat;
        EXPECT_EQ(Player(seat).Number("turn"), 0) << "Black moves again, on seat " << seat;
    }
    Play(0, 9, 1);
    EXPECT_EQ(Player(1).Command("stone 9 1"), "colour 0");
}

TEST_F(GamesBetweenClients, AnAgreedDrawEndsTheGameForBoth) {
    ASSERT_NO_FATAL_FAILURE(Open(kFree));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{1, 1}, {3, 1}, {5, 1}}, {{1, 13}, {3, 13}, {5, 13}});
    ASSERT_TRUE(Player(0).WaitFor([](const State& s) { return Enabled(s, Bar::ID_DRAW); }));
    Answer(0, {ID_DLG_AGREE});
    Answer(1, {ID_DLG_AGREE});
    Press(0, Bar::ID_DRAW);
    ExpectGameOver();
    for (short seat : {0, 1}) {
        const State state = Player(seat).State();
        EXPECT_EQ(Field(state, "result"), -1) << "nobody lost, on seat " << seat;
        EXPECT_EQ(Field(state, "records"), 0);
    }
}

TEST_F(GamesBetweenClients, AResignationEndsTheGameAndSavesTheResignersRecord) {
    ASSERT_NO_FATAL_FAILURE(Open(kFree));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{1, 1}, {3, 1}, {5, 1}, {7, 1}, {9, 1}}, {{1, 13}, {3, 13}, {5, 13}, {7, 13}, {9, 13}});
    ASSERT_TRUE(Player(0).WaitFor([](const State& s) { return Enabled(s, Bar::ID_RESIGN); }));
    ASSERT_EQ(Player(0).Command("box " + std::to_string(IDYES)), "ok");
    Answer(0, {});
    Answer(1, {});
    Press(0, Bar::ID_RESIGN);
    ExpectGameOver();
    EXPECT_EQ(Player(0).Number("records"), 1) << "saved as the setting says";
    EXPECT_EQ(Player(1).Number("records"), 0);
    EXPECT_NE(Texts(0).find("| box 您确定要认输么？"), std::string::npos);
    EXPECT_NE(Texts(1).find("中途认输"), std::string::npos) << Texts(1);
    for (short seat : {0, 1}) {
        EXPECT_EQ(Player(seat).Number("result"), 0) << "Black lost, on seat " << seat;
    }
}

TEST_F(GamesBetweenClients, TheClockRunsOutTheMoverThroughTheClockTimer) {
    // Five seconds in all and five per move: the eleventh second of the first move is over time.
    ASSERT_NO_FATAL_FAILURE(Open(kFree, TableSettings{5, 5}));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Answer(0, {});
    Answer(1, {});
    ASSERT_EQ(Player(0).Command("advance 10000 1000"), "ok");
    EXPECT_EQ(Player(1).Number("game"), GAMESTATE_PLAYING) << "ten seconds are still in time";
    ASSERT_EQ(Player(0).Command("advance 2000 1000"), "ok");
    ExpectGameOver();
    for (short seat : {0, 1}) {
        EXPECT_EQ(Player(seat).Number("result"), 0) << "Black lost, on seat " << seat;
    }
}

TEST_F(GamesBetweenClients, ADroppedSideComesBackThroughItsWatchdogAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Open(kFree));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{7, 7}, {9, 9}}, {{8, 8}, {6, 6}});
    EXPECT_EQ(m_server->Command("drop 1001"), "ok");
    // Nothing tells Black: its watchdog finds the silence and reconnects. Until its recovery is done a
    // click would be lost with the old connection or refused by the locked board.
    ASSERT_EQ(Player(0).Command("advance 45000 45000"), "ok");
    ASSERT_TRUE(Player(0).WaitFor([](const State& s) {
        return Field(s, "recoveries") == 1 && Field(s, "clicklock") == 1 && Field(s, "game") == GAMESTATE_PLAYING &&
               Field(s, "stones") == 4;
    }));
    for (const char* point : {"7 7", "9 9"}) {
        EXPECT_EQ(Player(0).Command(std::string("stone ") + point), "colour 0");
    }
    for (const char* point : {"8 8", "6 6"}) {
        EXPECT_EQ(Player(0).Command(std::string("stone ") + point), "colour 1");
    }
    EXPECT_EQ(Player(0).Number("turn"), 0);
    Play(0, 10, 10);
    Play(1, 11, 11);
}

TEST_F(GamesBetweenClients, TheRecordButtonOpensTheStudyWindowOnTheGameSoFar) {
    ASSERT_NO_FATAL_FAILURE(Open(kFree));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    PlayPairs({{7, 7}, {9, 9}}, {{8, 8}, {6, 6}});
    ASSERT_TRUE(Player(0).WaitFor([](const State& s) { return Enabled(s, Bar::ID_RECORD); }));
    Press(0, Bar::ID_RECORD);
    State state = Player(0).State();
    ASSERT_EQ(Field(state, "manual"), 1);
    EXPECT_EQ(Field(state, "studylines"), 4);
    EXPECT_EQ(Field(state, "studystones"), 4);
    // The whole screen as the user sees it, the window over the table.
    const std::string shot = m_folder.Native("study.png");
    ASSERT_EQ(Player(0).Command("shot " + shot), "ok");
    const PngPixels screen = ReadPng(shot);
    EXPECT_EQ(screen.width, 1024);
    EXPECT_EQ(screen.height, 768);
    // The window's board is a study of its own: the game goes on without it, on points of the
    // table's board that the window does not cover.
    PlayPairs({{10, 0}}, {{12, 0}});
    state = Player(0).State();
    EXPECT_EQ(Field(state, "stones"), 6);
    EXPECT_EQ(Field(state, "studylines"), 4);
    EXPECT_EQ(Field(state, "studystones"), 4);
}

}  // namespace
