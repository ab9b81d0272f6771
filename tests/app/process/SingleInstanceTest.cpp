#include <signal.h>

#include "tests/app/process/ProgramFixture.h"
#include "tests/support/LoopRunner.h"

namespace {

TEST_F(ProgramTest, ASecondPlainStartEndsAtOnceAndAStartAfterTheFirstWasKilledRuns) {
    // Without a record the first start waits, serving its class, for the lobby.
    CProgramProcess first({});
    ASSERT_TRUE(RunLoopUntil([&] { return Holder() == first.Pid() && StartGameOffering() == first.Pid(); }))
        << first.Output();

    // A record opened while the first runs: this start ends without opening it.
    CProgramProcess second({Sample()});
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(Holder(), first.Pid());
    EXPECT_EQ(StartGameOffering(), first.Pid()) << "the second start's withdrawal leaves the first's address";

    first.Kill(SIGKILL);
    EXPECT_EQ(first.Wait(), -1);
    EXPECT_EQ(Holder(), 0) << "a killed instance's lock is free";
    CProgramProcess third({});
    ASSERT_TRUE(RunLoopUntil([&] { return Holder() == third.Pid(); })) << third.Output();
    EXPECT_TRUE(third.Running());
    third.Kill(SIGTERM);
    third.Wait();
}

}  // namespace
