/*
 * Plays sounds by resource id and compares what the recorder heard with the wave files on disk:
 * same order, same ids, same bytes.
 */
#include "app/LorvaneApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"

namespace {

std::string SoundFile(const std::string& name) {
    std::ifstream in("../../res/sound/" + name + ".wav", std::ios::binary);
    // EXPECT, because ASSERT cannot stand in a function that returns a value; the caller stops on
    // the empty string instead.
    EXPECT_TRUE(in.is_open()) << name;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(WaveResources, EachSoundIsPlayedFromTheResourceOfItsId) {
    CSoundPlayer::Instance().SetOutput(nullptr);  // heard by the recorder only
    SetWaveResourceLookup(&FindWaveResource);     // as the program's start does
    CSoundRecorder recorder;
    const struct {
        UINT id;
        const char* file;
    } played[] = {
        {WAVE_BOARD_CLICK, "board_click"},
        {WAVE_MOVE, "move"},
        {WAVE_HOVER, "hover"},
        {WAVE_PRESS, "press"},
        {WAVE_MOVE, "move"},
    };
    for (const auto& sound : played) {
        CLorvaneApp::PlayWaveResource(sound.id);
    }
    // A sound the program does not have plays nothing.
    CLorvaneApp::PlayWaveResource(505);
    CLorvaneApp::PlayWaveResource(128);
    const std::vector<RecordedSound> heard = recorder.Sounds();
    // Five known ids and two unknown ones must leave five records. ASSERT, because the loop uses
    // positions in heard to index played.
    ASSERT_EQ(heard.size(), std::size(played));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(played[i].file);
        EXPECT_EQ(heard[i].id, static_cast<int>(played[i].id));
        // The player gets the sound file's bytes as the resource holds them.
        const std::string file = SoundFile(played[i].file);
        ASSERT_FALSE(file.empty());
        // The count is passed to the string so that zero bytes in the wave data do not end it.
        EXPECT_EQ(std::string(static_cast<const char*>(heard[i].address), file.size()), file);
    }
}

}  // namespace
