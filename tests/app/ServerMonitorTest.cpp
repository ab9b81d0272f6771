#include <gtest/gtest.h>

#include <thread>

#include "app/StartGameInterface.h"
#include "platform/base/Clock.h"
#include "platform/base/SyncObject.h"
#include "platform/com/ServerModule.h"
#include "tests/app/StartUpFixture.h"

namespace {

// The monitor runs on the manual clock: time passes for it only when the test advances it, and
// only once it is known to wait again.
class ServerMonitor : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        ASSERT_TRUE(Start({"-Embedding"}));
    }

    IStartGame* Create() {
        IStartGame* made = nullptr;
        EXPECT_EQ(CoCreateInstance(CLSID_StartGame, nullptr, CLSCTX_ALL, IID_IStartGame,
                                   reinterpret_cast<void**>(&made)),
                  S_OK);
        return made;
    }

    // After a release: the monitor has taken the event and waits on its 5 seconds.
    static void AwaitQuietWait() {
        while (CServerModule::Instance().m_bActivity) {
            std::this_thread::yield();
        }
        CSyncObject::AwaitBlockedWaiters(1);
    }

    static void AwaitStop() {
        while (!CServerModule::Instance().IsStopping()) {
            std::this_thread::yield();
        }
    }

    // The quit message the monitor posted to this thread, taken from the queue.
    static bool QuitPosted() {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return true;
            }
            ::DispatchMessage(&msg);
        }
        return false;
    }
};

TEST_F(ServerMonitor, AnUnusedServerStays) {
    CSyncObject::AwaitBlockedWaiters(1);
    CClock::Advance(60000);
    CSyncObject::AwaitBlockedWaiters(1);
    EXPECT_FALSE(CServerModule::Instance().IsStopping());
    EXPECT_FALSE(QuitPosted());
}

TEST_F(ServerMonitor, EndsTheServerFiveSecondsAfterTheLastObjectGoesAndRefusesNewOnesFromThen) {
    IStartGame* first = Create();
    IStartGame* second = Create();
    first->Release();
    CSyncObject::AwaitBlockedWaiters(1);
    CClock::Advance(10000);
    CSyncObject::AwaitBlockedWaiters(1);
    EXPECT_FALSE(CServerModule::Instance().IsStopping()) << "an object still lives";

    second->Release();
    AwaitQuietWait();
    CClock::Advance(4999);
    CSyncObject::AwaitBlockedWaiters(1);
    EXPECT_FALSE(CServerModule::Instance().IsStopping());
    CClock::Advance(1);
    AwaitStop();
    // The lobby's next request goes to a new client, not to this one about to end.
    IStartGame* late = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_StartGame, nullptr, CLSCTX_ALL, IID_IStartGame,
                               reinterpret_cast<void**>(&late)),
              CO_E_SERVER_STOPPING);
    EXPECT_EQ(late, nullptr);
    EXPECT_EQ(CServerModule::Instance().GetLockCount(), 0);
    while (!QuitPosted()) {
        std::this_thread::yield();
    }
}

TEST_F(ServerMonitor, AnObjectMadeWithinTheFiveSecondsKeepsTheServer) {
    Create()->Release();
    AwaitQuietWait();
    CClock::Advance(3000);
    IStartGame* again = Create();
    // The five seconds pass with the object alive: the monitor waits for the next release.
    CClock::Advance(2000);
    CSyncObject::AwaitBlockedWaiters(1);
    CClock::Advance(20000);
    CSyncObject::AwaitBlockedWaiters(1);
    EXPECT_FALSE(CServerModule::Instance().IsStopping());

    // Made and gone within the five seconds: they count from its release.
    again->Release();
    AwaitQuietWait();
    CClock::Advance(3000);
    Create()->Release();
    AwaitQuietWait();
    CClock::Advance(4000);
    CSyncObject::AwaitBlockedWaiters(1);
    EXPECT_FALSE(CServerModule::Instance().IsStopping());
    CClock::Advance(1000);
    AwaitStop();
    while (!QuitPosted()) {
        std::this_thread::yield();
    }
}

}  // namespace
