#include "app/LorvaneApp.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"

namespace {

TEST(WaveResources, EachSoundIsPlayedFromTheResourceOfItsId) {
    CSoundPlayer::Instance().SetOutput(nullptr);  // heard by the recorder only
    SetWaveResourceLookup(&FindWaveResource);     // as the program's start does
    CSoundRecorder recorder;
    const std::vector<int> played{WAVE_BOARD_CLICK, WAVE_MOVE, WAVE_HOVER, WAVE_PRESS, WAVE_MOVE};
    for (int id : played) {
        CLorvaneApp::PlayWaveResource(id);
    }
    // A sound the program does not have plays nothing.
    CLorvaneApp::PlayWaveResource(505);
    CLorvaneApp::PlayWaveResource(128);
    EXPECT_EQ(recorder.Ids(), played);
    EXPECT_EQ(played, (std::vector<int>{504, 501, 502, 503, 501}));
}

}  // namespace
