/*
 * Tests window timers against a clock that moves only when told to, so that firing times can be
 * compared exactly. Each table case is a list of steps: act on the window, advance the clock,
 * pump, while a WM_TIMER handler notes the time and id. The last tests cover timers of destroyed
 * windows and a blocking GetMessage, which advances the clock by itself.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "tests/support/WindowTest.h"

namespace {

struct Step {
    std::function<void(HWND)> action;  // before the clock moves; may be empty
    std::uint64_t advance;
};

struct TimerCase {
    const char* name;
    std::vector<Step> steps;
    // The time is that of delivery, not the due time: a timer due at 200 but pumped at 300 is
    // listed at 300.
    std::vector<std::pair<std::uint64_t, UINT_PTR>> fired;  // time since start, timer id
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerTest : public WindowTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresOnTheManualClock) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    std::uint64_t start = CClock::Now();
    std::vector<std::pair<std::uint64_t, UINT_PTR>> fired;
    Handle(w, WM_TIMER, [&](HWND, UINT, WPARAM id, LPARAM) {
        fired.emplace_back(CClock::Now() - start, id);
        return LRESULT{0};
    });
    for (const Step& step : GetParam().steps) {
        if (step.action) {
            step.action(w);
        }
        CClock::Advance(step.advance);
        Pump();
    }
    EXPECT_EQ(fired, GetParam().fired);
}

// Captures by value, because the returned function runs long after the arguments are gone.
auto Set(UINT_PTR id, UINT ms) {
    return [=](HWND w) { SetTimer(w, id, ms, nullptr); };
}
auto Kill(UINT_PTR id) {
    return [=](HWND w) { KillTimer(w, id); };
}

// Restarting counts from the new call: set at 0 and again at 60 with period 100, the timer is
// silent at 120 and fires at 160. Missed periods are not made up: pumped first at 350, it fires
// once and is next due at 450, not 400.
const TimerCase kTimerCases[] = {
    {"FiresOncePerPeriod",
     {{Set(1, 100), 100}, {nullptr, 100}, {nullptr, 99}, {nullptr, 1}},
     {{100, 1}, {200, 1}, {300, 1}}},
    {"SettingARunningIdRestartsItsPeriod", {{Set(1, 100), 60}, {Set(1, 100), 60}, {nullptr, 40}}, {{160, 1}}},
    {"SettingARunningIdTakesTheNewPeriod", {{Set(1, 100), 50}, {Set(1, 30), 30}}, {{80, 1}}},
    {"KilledTimerStops", {{Set(1, 100), 100}, {Kill(1), 500}}, {{100, 1}}},
    {"KillingAnUnknownIdIsHarmless", {{Kill(9), 0}, {Set(1, 100), 100}}, {{100, 1}}},
    {"TwoTimersFireInDueOrder", {{Set(1, 300), 0}, {Set(2, 200), 300}}, {{300, 2}, {300, 1}}},
    {"TimersDueTogetherFireInTheOrderTheyWereSet",
     {{Set(4, 100), 0}, {Set(3, 100), 100}},
     {{100, 4}, {100, 3}}},
    {"LateTimerFiresOnceThenRunsAWholePeriod",
     {{Set(1, 100), 350}, {nullptr, 99}, {nullptr, 1}},
     {{350, 1}, {450, 1}}},
    {"NothingFiresBeforeItsTime", {{Set(1, 1000), 999}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Timers, TimerTest, ::testing::ValuesIn(kTimerCases),
                         [](const ::testing::TestParamInfo<TimerCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the case names contain no spaces.
                             return std::string(info.param.name);
                         });

class TimerLifeTest : public WindowTest {};

TEST_F(TimerLifeTest, TimersEndWithTheirWindow) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    ASSERT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
    DestroyWindow(w);
    CClock::Advance(100);
    EXPECT_EQ(Pump(), 0);
    // A destroyed window cannot get a new timer either; 0 reports the failure.
    EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 0u);
}

TEST_F(TimerLifeTest, BlockedLoopMovesTheManualClockToTheNextTimer) {
    HWND w = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    std::uint64_t start = CClock::Now();
    SetTimer(w, 2, 250, nullptr);
    // Set second but with a higher due time. After timer 2 fires at 250 it is next due at 500, so
    // this one at 400 comes before it.
    SetTimer(w, 1, 400, nullptr);
    MSG msg{};
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_EQ(CClock::Now() - start, 250u);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 1u);
    EXPECT_EQ(CClock::Now() - start, 400u);
}

}  // namespace
