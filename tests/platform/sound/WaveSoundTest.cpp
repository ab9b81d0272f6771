/*
 * Feeds CWaveSound byte strings put together by the wave_bytes helpers and checks which ones Parse
 * accepts, what it reads from them and what DeclaredSize makes of a header. Tables of named cases
 * hold the good and the bad inputs, the bad ones mostly differing from a good sound in one place.
 * The last test reads the program's own sound files from disk and measures length, edges and
 * loudness from the parsed samples.
 */
#include "platform/sound/WaveSound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/sound/WaveBytes.h"

namespace {

using namespace wave_bytes;

std::string SamplesOf(const CWaveSound& sound) {
    return std::string(sound.Samples().begin(), sound.Samples().end());
}

TEST(WaveParsing, ReadsPcmSounds) {
    const std::string four = Samples16(4);
    const struct {
        const char* what;
        std::string bytes;
        int channels, rate, bits;
        std::size_t frames;
        std::string samples;
    } cases[] = {
        {"16-bit mono", Riff(Format(1, 1, 8000, 16) + Chunk("data", four)), 1, 8000, 16, 4, four},
        {"8-bit stereo", Riff(Format(1, 2, 44100, 8) + Chunk("data", "abcdef")), 2, 44100, 8, 3, "abcdef"},
        {"other chunks, an odd one padded, data before fmt",
         Riff(Chunk("LIST", "odd") + Chunk("data", four) + Chunk("fact", "1234") + Format(1, 1, 22050, 16)),
         1, 22050, 16, 4, four},
        {"a longer fmt chunk", Riff(Format(1, 1, 8000, 16, 0, 2) + Chunk("data", four)), 1, 8000, 16, 4,
         four},
        {"bytes after the RIFF end", Riff(Format(1, 1, 8000, 16) + Chunk("data", four)) + "trailing", 1, 8000,
         16, 4, four},
        {"a half frame at the end", Riff(Format(1, 1, 8000, 16) + Chunk("data", four + "x")), 1, 8000, 16, 4,
         four},
    };
    for (const auto& c : cases) {
        // Names the case in each failure message, since all of them fail on the same lines.
        SCOPED_TRACE(c.what);
        CWaveSound sound;
        ASSERT_TRUE(sound.Parse(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(sound.Channels(), c.channels);
        EXPECT_EQ(sound.SampleRate(), c.rate);
        EXPECT_EQ(sound.BitsPerSample(), c.bits);
        // Frames are whole ones: "abcdef" in 8-bit stereo is 6 / 2 = 3 frames, and 9 bytes of
        // 16-bit mono are 4 frames, with the odd byte missing from the samples too.
        EXPECT_EQ(sound.FrameCount(), c.frames);
        EXPECT_EQ(SamplesOf(sound), c.samples);
    }
}

TEST(WaveParsing, RefusesWhatIsNoPlayablePcm) {
    // 24 bytes: an 8-byte chunk header and 16 bytes of format. The cases below use substr(8) to
    // take the format without its header and give it a wrong length.
    const std::string fmt = Format(1, 1, 8000, 16);
    const std::string data = Chunk("data", Samples16(4));
    // 52 bytes long with a true RIFF length of 44. Telling 52 instead makes the RIFF end at byte
    // 60, 8 past the bytes.
    const std::string good = Riff(fmt + data);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"header cut", good.substr(0, 11)},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"RIFF length past the bytes", Riff(fmt + data, static_cast<std::int64_t>(good.size()))},
        {"RIFF length of 4 GB", Riff(fmt + data, 0xFFFFFFFFll)},
        {"data length past the RIFF end", Riff(fmt + Chunk("data", Samples16(4), 10))},
        {"data length of 4 GB", Riff(fmt + Chunk("data", Samples16(4), 0xFFFFFFFFll))},
        {"fmt length past the RIFF end", Riff(Chunk("fmt ", fmt.substr(8), 200) + data)},
        {"fmt too short", Riff(Chunk("fmt ", fmt.substr(8, 14)) + data)},
        {"floating point", Riff(Format(3, 1, 8000, 16) + data)},
        {"extensible format", Riff(Format(0xFFFE, 1, 8000, 16) + data)},
        {"no channels", Riff(Format(1, 0, 8000, 16) + data)},
        {"three channels", Riff(Format(1, 3, 8000, 16) + data)},
        {"24 bits", Riff(Format(1, 1, 8000, 24) + data)},
        {"12 bits", Riff(Format(1, 1, 8000, 12, 2) + data)},
        {"wrong block align", Riff(Format(1, 2, 8000, 16, 2) + data)},
        {"no rate", Riff(Format(1, 1, 0, 16) + data)},
        {"no fmt", Riff(data)},
        {"no data", Riff(fmt)},
        {"empty data", Riff(fmt + Chunk("data", ""))},
        {"less than a frame", Riff(fmt + Chunk("data", "x"))},
        {"chunk header cut by the RIFF end", Riff(fmt + "data\x08")},
    };
    for (const auto& c : cases) {
        CWaveSound sound;
        EXPECT_FALSE(sound.Parse(c.bytes.data(), c.bytes.size())) << c.what;
        // A refused sound must leave no samples behind, even when its fmt chunk was read without
        // trouble.
        EXPECT_TRUE(sound.Samples().empty()) << c.what;
    }
    CWaveSound sound;
    // The size is not zero, so the refusal has to come from the null pointer itself.
    EXPECT_FALSE(sound.Parse(nullptr, 100));
}

TEST(WaveParsing, RefusesEveryCutCopy) {
    const std::string good = Mono16(10);
    // The whole sound is 64 bytes and its header tells 56 + 8, so each shorter size from 0 to 63
    // ends before the RIFF does.
    for (std::size_t size = 0; size < good.size(); ++size) {
        // An exact copy on the heap, so that reading past it is caught.
        std::unique_ptr<char[]> cut(new char[size + 1]);
        good.copy(cut.get(), size);
        CWaveSound sound;
        EXPECT_FALSE(sound.Parse(cut.get(), size)) << size << " bytes";
    }
}

TEST(WaveParsing, TheDeclaredSizeComesFromTheRiffHeader) {
    // The size is the told length plus the 8 bytes before it: 4 gives 12, 1000 gives 1008. These
    // strings hold just the 12 header bytes, so nothing after them may be needed. For 0xFFFFFFFF
    // the sum would wrap to 7 in 32 bits, so it has to be refused and not added up.
    const struct {
        std::string header;
        std::size_t size;
    } cases[] = {
        {Riff("", 4), 12},
        {Riff("", 1000), 1008},
        {Riff("", 16u << 20), 0},  // more than any sound of ours
        {Riff("", 0xFFFFFFFFll), 0},
        {"RIFX" + Le32(4) + "WAVE", 0},
        {"RIFF" + Le32(4) + "WAVX", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWaveSound::DeclaredSize(c.header.data()), c.size);
    }
    EXPECT_EQ(CWaveSound::DeclaredSize(nullptr), 0u);
}

// The four sounds the program plays, as the generator made them.
TEST(ProgramSounds, AreShortCleanPcm) {
    for (const char* name : {"move", "hover", "press", "board_click"}) {
        SCOPED_TRACE(name);
        // Relative to the working directory, so the test has to run three levels below the one
        // that holds res.
        std::ifstream in(std::string("../../../res/sound/") + name + ".wav", std::ios::binary);
        ASSERT_TRUE(in.is_open());
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string file = bytes.str();
        // The header must account for the whole file, with nothing trailing, because a caller with
        // only an address has no other size to go by.
        ASSERT_EQ(CWaveSound::DeclaredSize(file.data()), file.size());
        CWaveSound sound;
        ASSERT_TRUE(sound.Parse(file.data(), file.size()));
        EXPECT_EQ(sound.Channels(), 1);
        EXPECT_EQ(sound.BitsPerSample(), 16);
        // Rounded down: at 8000 Hz, 2007 frames are 250.875 ms and count as 250, still within the
        // limit.
        const std::size_t ms = sound.FrameCount() * 1000 / static_cast<std::size_t>(sound.SampleRate());
        EXPECT_GE(ms, 10u);
        EXPECT_LE(ms, 250u);
        // Clean: starts and ends at silence (no click), never clips.
        const auto sample = [&](std::size_t i) {
            // Low byte first, then the cast to 16 bits brings back the sign: FF FF is 65535 as an
            // int and becomes -1. Stepping by 2 bytes holds only for the mono 16-bit format
            // checked above.
            return static_cast<int>(
                static_cast<std::int16_t>(sound.Samples()[2 * i] | (sound.Samples()[2 * i + 1] << 8)));
        };
        EXPECT_LE(std::abs(sample(0)), 64);
        // There is a last frame to index, since Parse refuses data shorter than one frame.
        EXPECT_LE(std::abs(sample(sound.FrameCount() - 1)), 64);
        int peak = 0;
        for (std::size_t i = 0; i < sound.FrameCount(); ++i) {
            peak = std::max(peak, std::abs(sample(i)));
        }
        // The loudest sample has to be well above silence yet stay short of 32767, the 16-bit
        // limit.
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32000);
    }
}

}  // namespace
