/*
 * Plays WAVE bytes built in memory through PlaySound and checks what reaches the output and what
 * the recorder notes. The player hands each sound to a worker thread, which calls Begin, Write and
 * End on the installed output; FakeOutput logs those calls in a Heard that it shares with the
 * test. A test can hold the worker inside Write, act meanwhile, then release it and wait for the
 * expected events. SetUp must install the fake before a sound is played, and TearDown must release
 * the worker before taking the fake away. The last two tests use CAlsaOutput instead of the fake.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/AlsaOutput.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"
#include "tests/platform/sound/WaveBytes.h"

namespace {

using namespace wave_bytes;

// What the fake output was given; Write waits while hold is set, so a test can catch the worker in
// the middle of a sound.
struct Heard {
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    // Counted before Write starts to wait, so a value of 1 under hold tells the test that the
    // worker is inside its first Write.
    int writes = 0;
    std::vector<std::string> events;  // "begin", "cut", "end"
    std::vector<std::string> sounds;  // the bytes of each sound begun

    // The condition runs with the mutex held, so it must read the fields directly; calling
    // Events() in it would lock the same mutex twice. The ten seconds turn a worker that never
    // gets there into a false result instead of a hang.
    template <typename Done>
    bool WaitUntil(Done done) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        hold = false;
        changed.notify_all();
    }
};

class FakeOutput : public CSoundOutput {
public:
    explicit FakeOutput(std::shared_ptr<Heard> heard) : m_heard(std::move(heard)) {}

    bool Begin(const CWaveSound& sound) override {
        std::lock_guard<std::mutex> lock(m_heard->mutex);
        // Write is given a count of frames, not bytes, so the size of a frame has to be kept from
        // here.
        m_frameBytes = static_cast<std::size_t>(sound.FrameBytes());
        m_heard->events.push_back("begin");
        m_heard->sounds.emplace_back();
        m_heard->changed.notify_all();
        return true;
    }
    bool Write(const BYTE* frames, std::size_t count) override {
        std::unique_lock<std::mutex> lock(m_heard->mutex);
        // Stored before the wait below, so the bytes of a sound that is cut off later are still
        // there to compare.
        m_heard->sounds.back().append(reinterpret_cast<const char*>(frames), count * m_frameBytes);
        ++m_heard->writes;
        m_heard->changed.notify_all();
        // Waiting gives up the mutex, which lets the test read the fields and call Release while
        // the worker stands here.
        m_heard->changed.wait(lock, [this] { return !m_heard->hold; });
        return true;
    }
    unsigned PendingMs() override { return 0; }
    void End(bool cut) override {
        std::lock_guard<std::mutex> lock(m_heard->mutex);
        m_heard->events.push_back(cut ? "cut" : "end");
        m_heard->changed.notify_all();
    }

private:
    // Shared with the fixture, so the log outlives the fake and can still be read after the player
    // has dropped its output.
    std::shared_ptr<Heard> m_heard;
    std::size_t m_frameBytes = 0;
};

// Three WAVE resources the fake resource table knows.
struct Resource {
    int id;
    std::string bytes;
};
// Points at the running test's m_resources, since LookUp is a plain function and has no fixture to
// ask. It is null outside SetUp and TearDown.
std::vector<Resource>* g_resources = nullptr;

// Compares addresses, not contents: a copy of a resource's bytes is unknown here, and a match also
// tells the resource's true size.
bool LookUp(const void* data, int* id, std::size_t* size) {
    for (const Resource& r : *g_resources) {
        if (r.bytes.data() == data) {
            *id = r.id;
            *size = r.bytes.size();
            return true;
        }
    }
    return false;
}

class PlaySoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_heard = std::make_shared<Heard>();
        CSoundPlayer::Instance().SetOutput(std::make_unique<FakeOutput>(m_heard));
        g_resources = &m_resources;
    }
    void TearDown() override {
        // Must come first: if a failed assertion ends a test with hold still set, the worker stays
        // in Write and the SetOutput below would wait for it without end.
        m_heard->Release();
        CSoundPlayer::Instance().SetOutput(nullptr);  // waits until the worker has let go of the fake
        SetWaveResourceLookup(nullptr);
        g_resources = nullptr;
    }
    // Only the address is passed on, no length, so the size has to come from the resource lookup
    // or from the RIFF header.
    static BOOL Play(const std::string& bytes) {
        return PlaySound(bytes.data(), nullptr, SND_MEMORY | SND_ASYNC);
    }
    // Samples of a sound as the worker receives them.
    static std::string SamplesOf(const std::string& bytes) {
        CWaveSound sound;
        EXPECT_TRUE(sound.Parse(bytes.data(), bytes.size()));
        return std::string(sound.Samples().begin(), sound.Samples().end());
    }
    // Returns a copy made under the lock; a caller that already holds the mutex would deadlock.
    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_heard->mutex);
        return m_heard->events;
    }

    std::shared_ptr<Heard> m_heard;
    std::vector<Resource> m_resources;
    CSoundRecorder m_recorder;
};

TEST_F(PlaySoundTest, TheRecorderGivesTheResourceIdOfEachSoundStarted) {
    m_resources = {{501, Mono16(8)}, {502, Mono16(9)}, {503, Mono16(10)}};
    SetWaveResourceLookup(LookUp);
    for (int index : {0, 2, 1, 0}) {
        EXPECT_TRUE(Play(m_resources[index].bytes));
    }
    EXPECT_EQ(m_recorder.Ids(), (std::vector<int>{501, 503, 502, 501}));
    // The second sound started was the one at index 2, so its address must stand at position 1.
    EXPECT_EQ(m_recorder.Sounds()[1].address, m_resources[2].bytes.data());
}

TEST_F(PlaySoundTest, WithoutTheResourceTableTheRecorderKeepsTheAddress) {
    // Equal contents in two strings: only the addresses can tell the two records apart.
    const std::string first = Mono16(8);
    const std::string second = Mono16(8);
    Play(first);
    Play(second);
    const std::vector<RecordedSound> sounds = m_recorder.Sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].address, first.data());
    EXPECT_EQ(sounds[1].address, second.data());
    // Without a lookup the id stays 0.
    EXPECT_EQ(m_recorder.Ids(), (std::vector<int>{0, 0}));
}

TEST_F(PlaySoundTest, WhatCannotPlayIsNotRecorded) {
    const std::string good = Mono16(8);
    // Well formed, with two whole frames of 6 bytes; only the 24-bit samples make it unplayable.
    const std::string stereo24 = Riff(Format(1, 2, 8000, 24) + Chunk("data", std::string(12, 'x')));
    EXPECT_FALSE(Play("RIFF\x04\0\0\0WAVX"));
    EXPECT_FALSE(Play(stereo24));
    EXPECT_FALSE(Play(std::string(16, '\0')));
    EXPECT_FALSE(PlaySound(good.data(), nullptr, SND_MEMORY));  // a caller would wait for it
    EXPECT_FALSE(PlaySound("move.wav", nullptr, SND_ASYNC));
    // Null data asks for silence, which succeeds but starts no sound, so nothing is recorded.
    EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_MEMORY | SND_ASYNC));
    EXPECT_TRUE(m_recorder.Sounds().empty());
}

TEST_F(PlaySoundTest, TheResourceSizeBoundsTheReading) {
    // The header claims 100 bytes more than the resource has.
    const std::string sound = Mono16(8);
    // The sound is 60 bytes, so the header tells 60 + 96 = 156 and the RIFF would end at byte 164.
    // Only the size from the lookup shows that the bytes stop at 60.
    m_resources = {{504, Riff(sound.substr(12), static_cast<std::int64_t>(sound.size()) + 96)}, {501, sound}};
    SetWaveResourceLookup(LookUp);
    EXPECT_FALSE(Play(m_resources[0].bytes));
    EXPECT_TRUE(Play(m_resources[1].bytes));
    EXPECT_EQ(m_recorder.Ids(), (std::vector<int>{501}));
}

TEST_F(PlaySoundTest, ANewSoundCutsOffTheOnePlaying) {
    const std::string first = Mono16(8000);  // a second long
    // On the heap, so the test can free the bytes while the worker has yet to play them.
    auto second = std::make_unique<std::string>(Mono16(800));
    const std::string secondSamples = SamplesOf(*second);
    // Set before Play, or the worker could run through the whole sound before the test steps in.
    m_heard->hold = true;
    ASSERT_TRUE(Play(first));
    ASSERT_TRUE(m_heard->WaitUntil([this] { return m_heard->writes == 1; }));

    // Returns while the worker is still held in Write, so starting a sound must not wait for the
    // one playing.
    ASSERT_TRUE(Play(*second));
    second.reset();  // the caller's bytes may go at once: the worker has its own copy
    m_heard->Release();
    ASSERT_TRUE(m_heard->WaitUntil([this] { return m_heard->events.size() == 4; }));

    EXPECT_EQ(Events(), (std::vector<std::string>{"begin", "cut", "begin", "end"}));
    // Taken only after Events(), which locks the same mutex.
    std::lock_guard<std::mutex> lock(m_heard->mutex);
    const std::string firstSamples = SamplesOf(first);
    // The worker has to write in pieces: had the first Write carried all 16000 bytes, there would
    // be nothing left to cut. What did arrive must be the beginning of the sound.
    EXPECT_LT(m_heard->sounds[0].size(), firstSamples.size());
    EXPECT_EQ(firstSamples.compare(0, m_heard->sounds[0].size(), m_heard->sounds[0]), 0);
    EXPECT_EQ(m_heard->sounds[1], secondSamples);
}

TEST_F(PlaySoundTest, NullOrUnreadableDataStopsTheSoundPlaying) {
    const std::string sound = Mono16(8000);
    for (const char* stop : {static_cast<const char*>(nullptr), "not a sound at all"}) {
        m_heard->hold = true;
        ASSERT_TRUE(Play(sound));
        ASSERT_TRUE(m_heard->WaitUntil([this] { return m_heard->writes == 1; }));
        PlaySound(stop, nullptr, SND_MEMORY | SND_ASYNC);
        m_heard->Release();
        ASSERT_TRUE(m_heard->WaitUntil([this] { return m_heard->events.size() == 2; }));
        EXPECT_EQ(Events(), (std::vector<std::string>{"begin", "cut"}));
        // Nothing else follows: once the worker has let go of the fake, no sound began.
        CSoundPlayer::Instance().SetOutput(nullptr);
        EXPECT_EQ(Events(), (std::vector<std::string>{"begin", "cut"}));
        // A new log for the next round, so writes and events count from zero again.
        m_heard = std::make_shared<Heard>();
        CSoundPlayer::Instance().SetOutput(std::make_unique<FakeOutput>(m_heard));
    }
}

TEST_F(PlaySoundTest, WithoutADeviceSoundsAreSilentButStillRecorded) {
    const std::string sound = Mono16(80);
    CAlsaOutput missing("tarvik-no-such-device");
    CWaveSound wave;
    ASSERT_TRUE(wave.Parse(sound.data(), sound.size()));
    EXPECT_FALSE(missing.Begin(wave));
    // Asked twice, because a failed Begin must leave the output able to answer the next sound.
    EXPECT_FALSE(missing.Begin(wave));

    CSoundPlayer::Instance().SetOutput(std::make_unique<CAlsaOutput>("tarvik-no-such-device"));
    // Playing still succeeds: the answer does not depend on whether the device opens.
    EXPECT_TRUE(Play(sound));
    EXPECT_TRUE(Play(sound));
    CSoundPlayer::Instance().SetOutput(nullptr);
    EXPECT_EQ(m_recorder.Sounds().size(), 2u);
}

TEST_F(PlaySoundTest, TheAlsaOutputTakesAWholeSoundOnADeviceThatOpens) {
    // ALSA's null device accepts everything and plays nothing: the real output, without a sound card.
    for (const std::string& bytes :
         {Mono16(2000, 22050), Riff(Format(1, 2, 8000, 8) + Chunk("data", std::string(800, 'x')))}) {
        CWaveSound wave;
        ASSERT_TRUE(wave.Parse(bytes.data(), bytes.size()));
        CAlsaOutput output("null");
        ASSERT_TRUE(output.Begin(wave));
        EXPECT_TRUE(output.Write(wave.Samples().data(), wave.FrameCount()));
        output.End(false);
        // The same object must open again after End, as one output serves many sounds.
        EXPECT_TRUE(output.Begin(wave));
        output.End(true);
    }
    CSoundPlayer::Instance().SetOutput(std::make_unique<CAlsaOutput>("null"));
    // The string is gone at the end of this statement, so the worker depends on its own copy.
    EXPECT_TRUE(Play(Mono16(2000, 22050)));
    CSoundPlayer::Instance().SetOutput(nullptr);
    EXPECT_EQ(m_recorder.Sounds().size(), 1u);
}

}  // namespace
