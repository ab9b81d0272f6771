// The control channel's commands against a running table: what each does at the table, its answer,
// and the answers to lines that are no command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/wire/ResumeRequest.h"
#include "tests/tools/tableserver/ServerFixture.h"
#include "tools/tableserver/ControlChannel.h"

namespace {

// Commands go straight to ControlChannel::Execute or Feed, without a control connection; their
// effects are read from the clients GameFixture has seated at desk 1.
class ControlChannelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Made after the base set-up, which provides the server it refers to.
        m_channel = std::make_unique<ControlChannel>(*m_server);
    }

    // Settles after the command, so that what it sent has reached the clients when the test looks
    // at them.
    std::string Run(const std::string& line) {
        const std::string answer = m_channel->Execute(line);
        Settle();
        return answer;
    }

    std::unique_ptr<ControlChannel> m_channel;
};

TEST_F(ControlChannelTest, SealAsksBothPlayersInTheNameOfTheSeat) {
    Place(*black, 0, 10707);
    // Empties what the clients have received so far; the checks below expect the seal request and
    // nothing else.
    TakeAll();
    EXPECT_EQ(Run("seal 1 1 1"), "ok");
    for (TableClient* player : {black, white}) {
        const auto got = player->Take();
        ASSERT_EQ(Types(got), std::vector<short>{MSG_SEAL_REQUEST});
        const auto request = BodyAs<SealRequestBody>(got[0]);
        EXPECT_EQ(request.m_nSeat, 1);
        EXPECT_EQ(request.m_nLeave, 1);
    }
    // The request goes to the players alone, not to the watcher.
    EXPECT_TRUE(viewer->Take().empty());
}

// The game is first sealed for good: seat 0 asks and White's answer completes it. Only then are
// the players between games, which resume requires. The offer must carry the one move made before
// the seal.
TEST_F(ControlChannelTest, ResumeOffersTheSealedGameToBothPlayers) {
    Place(*black, 0, 10707);
    EXPECT_EQ(Run("seal 1 0 0"), "ok");
    white->SendRecord(MSG_SEAL_ANSWER, SealAnswerBody{1, 0, 1, 0});
    Settle();
    TakeAll();
    EXPECT_EQ(Run("resume 1 1"), "ok");
    for (TableClient* player : {black, white}) {
        const auto requests = OfType(player->Take(), MSG_RESUME_REQUEST);
        ASSERT_EQ(requests.size(), 1u);
        const auto request = BodyAs<ResumeRequest>(requests[0]);
        EXPECT_EQ(request.m_head.m_nSeat, 1);
        ASSERT_EQ(request.m_moves.size(), 1u);
        EXPECT_EQ(request.m_moves[0].m_nTo, 10707);
    }
}

TEST_F(ControlChannelTest, DropClosesTheUsersConnectionAndTheOthersSeeItGoAway) {
    EXPECT_EQ(Run("drop 1002"), "ok");
    EXPECT_TRUE(white->IsClosed());
    const auto got = black->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_USER_DISCONNECTED});
    EXPECT_EQ(BodyAs<UserDisconnectedBody>(got[0]).m_nUserId, kWhite);
    // The first drop has removed the connection, so the same command now finds none.
    EXPECT_EQ(Run("drop 1002"), "error no connection of user 1002");
}

// Time spent on the move under way shows in moveSeconds and is not yet in the seat's used time:
// after 4000 ms White has moveSeconds 4 and used 0, while Black's finished move counts 3.
TEST_F(ControlChannelTest, StateShowsTheSeatsTheGamesClocksAndTheLastResult) {
    // Black's stone reports 3 seconds; White thinks for 4.
    Place(*black, 0, 10707);
    Advance(4000);
    nlohmann::json table = nlohmann::json::parse(Run("state"))["tables"][0];
    EXPECT_EQ(table["desk"], 1);
    EXPECT_EQ(table["phase"], "playing");
    EXPECT_EQ(table["moves"], 1);
    EXPECT_EQ(table["turn"], 1);
    EXPECT_EQ(table["moveSeconds"], 4);
    EXPECT_EQ(table["seats"][0], nlohmann::json({{"uid", kBlack}, {"away", false}, {"used", 3}}));
    EXPECT_EQ(table["seats"][1], nlohmann::json({{"uid", kWhite}, {"away", false}, {"used", 0}}));
    EXPECT_EQ(table["watchers"], nlohmann::json({kViewer}));
    EXPECT_TRUE(table["result"].is_null());

    // White resigns: the clocks stop where the game ended.
    white->SendRecord(MSG_GAME_RESULT, GameResultBody{1, 1, 0, 8});
    Settle();
    // These five seconds come after the end of the game, so moveSeconds must still be 4 below.
    Advance(5000);
    EXPECT_EQ(Run("drop 1002"), "ok");
    table = nlohmann::json::parse(Run("state"))["tables"][0];
    EXPECT_EQ(table["phase"], "waiting");
    EXPECT_EQ(table["moveSeconds"], 4);
    EXPECT_EQ(table["seats"][0]["used"], 3);
    // The seat is kept for a user whose connection is gone and only marked as away.
    EXPECT_EQ(table["seats"][1]["away"], true);
    EXPECT_EQ(table["result"], nlohmann::json({{"winner", 0}, {"reason", 8}}));
}

TEST_F(ControlChannelTest, LinesThatAreNoCommandAreAnsweredWithTheReason) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // The answers show the order of the checks: the number of arguments, then their form, then the
    // desk, then the seat. So "seal x 0 0" gets the usage and "seal 9 0 0" the missing table.
    // 99999999999 does not fit 32 bits and counts as malformed, while 4242 is well formed but not
    // connected. A resume is refused here because a game is going on.
    const Case cases[] = {
        {"", "error empty command"},
        {"stop", "error unknown command stop"},
        {"seal 1 0", "error wrong number of arguments to seal"},
        {"seal 1 0 2", "error usage: seal <desk> <seat> <0|1>"},
        {"seal x 0 0", "error usage: seal <desk> <seat> <0|1>"},
        {"seal 9 0 0", "error no table at desk 9"},
        {"seal 1 5 0", "error no seat 5"},
        {"resume 1", "error wrong number of arguments to resume"},
        {"resume 1 0", "error the players are not between games"},
        {"drop -3", "error usage: drop <uid>"},
        {"drop 99999999999", "error usage: drop <uid>"},
        {"drop 4242", "error no connection of user 4242"},
        {"state 1", "error wrong number of arguments to state"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.answer) << "\"" << c.line << "\"";
    }
    // None of the refused drop lines may have closed a connection.
    EXPECT_FALSE(white->IsClosed());
}

// The first piece holds a whole line, ended by a carriage return and line feed, and the start of
// another, which waits without an answer. The second piece completes it to "resume 9 0". The next
// line has 256 + 10 bytes and gets one error for the whole of it; its tail is not taken for a
// command, and the drop after it is read as usual.
TEST_F(ControlChannelTest, FedBytesAreAnsweredLineByLineAndAnOverlongLineIsRefusedWhole) {
    const std::string first = "seal 9 0 0\r\nresume 9";
    EXPECT_EQ(m_channel->Feed(first.data(), first.size()),
              std::vector<std::string>{"error no table at desk 9"});
    const std::string rest = " 0\n" + std::string(ControlChannel::kMaxLine + 10, 'd') + "\ndrop 4242\n";
    EXPECT_EQ(m_channel->Feed(rest.data(), rest.size()),
              (std::vector<std::string>{"error no table at desk 9", "error line longer than 256 bytes",
                                        "error no connection of user 4242"}));
}

}  // namespace
