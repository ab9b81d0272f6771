/*
 * Runs a table server in the fixture and checks who hears about a magic action. An accepted action
 * comes back with the same body to black, white and the viewer, the sender among them. With the
 * failure switch set, the sender alone gets a failure message. Malformed actions reach nobody and
 * are counted under their drop reason. The tests share one rhythm: send, let the server settle,
 * then take what each client received.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "tests/tools/tableserver/ServerFixture.h"

namespace {

// Builds a body the server accepts, so a test can spoil one field and know what caused the
// refusal. The length leaves out the terminator: "flowers" gives 7. The text is copied unchecked,
// so it must fit m_szText together with its terminator.
ActionRecord Action(std::int32_t sender, const char* text = "flowers") {
    ActionRecord action;
    action.m_nSerial = 77;
    action.m_nType = 2;
    action.m_nItemId = 5;
    action.m_nSenderId = sender;
    action.m_nReceiverId = kWhite;
    action.m_nTextLength = static_cast<short>(std::strlen(text));
    std::strcpy(action.m_szText, text);
    return action;
}

using ActionTest = TableFixture;

TEST_F(ActionTest, ActionIsEchoedUnchangedToEveryoneTheSenderIncluded) {
    // Taking the messages in each round also empties the queues; without that the second sender's
    // round would find two actions.
    for (TableClient* sender : {black, viewer}) {
        const std::int32_t uid = sender == black ? kBlack : kViewer;
        sender->SendRecord(MSG_MAGIC_ACTION, Action(uid));
        Settle();
        for (TableClient* client : {black, white, viewer}) {
            const auto got = client->Take();
            ASSERT_EQ(Types(got), std::vector<short>{MSG_MAGIC_ACTION});
            EXPECT_EQ(got[0].body, BodyOf(Action(uid)));
        }
    }
}

TEST_F(ActionTest, SwitchRefusesActionsToTheSenderAloneUntilItIsCleared) {
    m_server->FailActions(3);
    black->SendRecord(MSG_MAGIC_ACTION, Action(kBlack));
    Settle();
    const auto got = black->Take();
    ASSERT_EQ(Types(got), std::vector<short>{MSG_MAGIC_ACTION_FAILED});
    // The size is checked before the bytes are read as a struct.
    EXPECT_EQ(got[0].body.size(), 20u);
    EXPECT_EQ(BodyAs<MagicActionFailedBody>(got[0]).m_nFailureCode, 3);
    EXPECT_TRUE(white->Take().empty());
    EXPECT_TRUE(viewer->Take().empty());

    // An empty optional turns the switch off, and the same action then reaches white again.
    m_server->FailActions(std::nullopt);
    black->SendRecord(MSG_MAGIC_ACTION, Action(kBlack));
    Settle();
    EXPECT_EQ(Types(white->Take()), std::vector<short>{MSG_MAGIC_ACTION});
}

struct BadAction {
    const char* name;
    std::vector<BYTE> body;
    DropReason reason;
};

class BadActionTest : public ActionTest, public ::testing::WithParamInterface<BadAction> {};

TEST_P(BadActionTest, IsDroppedAndPlayedNowhere) {
    black->Send(MSG_MAGIC_ACTION, GetParam().body);
    Settle();
    for (TableClient* client : {black, white, viewer}) {
        EXPECT_TRUE(client->Take().empty());
    }
    // The silence alone would also fit a message that had not arrived; the count shows that the
    // server read it and refused it for this reason.
    EXPECT_EQ(Dropped(GetParam().reason), 1);
}

INSTANTIATE_TEST_SUITE_P(Actions, BadActionTest,
                         ::testing::Values(BadAction{"InAnotherUsersName", BodyOf(Action(kWhite)),
                                                     DropReason::Sender},
                                           BadAction{"TextLongerThanItsField",
                                                     [] {
                                                         ActionRecord action = Action(kBlack);
                                                         // The text is still the seven characters of
                                                         // "flowers"; only the announced length is wrong.
                                                         action.m_nTextLength = 201;
                                                         return BodyOf(action);
                                                     }(),
                                                     DropReason::Value},
                                           BadAction{"ShortBody",
                                                     [] {
                                                         auto body = BodyOf(Action(kBlack));
                                                         body.pop_back();
                                                         return body;
                                                     }(),
                                                     DropReason::BodySize}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
