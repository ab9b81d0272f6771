/*
 * Looks up resources compiled into the program and checks each way of reaching them: raw bytes
 * through find, load and lock, text through LoadString and CString, and sounds through PlaySound.
 * Most cases run against the program's own table, where string 128 is the usual subject, while the
 * type-matching test builds a small table and searches it directly. The sound test sends table
 * bytes to the player and reads the ids back from a recorder, so the player's output and the
 * lookup must be set first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "platform/res/ResourceTable.h"
#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"

namespace {

TEST(ResourceTest, DocumentStringIsFoundByTypeAndIdAsGbk) {
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(128), RT_STRING);
    ASSERT_NE(found, nullptr);
    // The process's own module handle and the "#128" spelling must lead to the very same entry as
    // a null module and an integer id.
    EXPECT_EQ(FindResource(GetModuleHandle(nullptr), "#128", RT_STRING), found);
    auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    // The length comes from SizeofResource, so the bytes need no terminating zero.
    std::string text(bytes, SizeofResource(nullptr, found));
    EXPECT_EQ(text.substr(0, text.find('\n')), "五子棋");  // GBK, as the program's literals
    EXPECT_EQ(text.back(), 't');                           // the file's last line break is not kept
}

TEST(ResourceTest, MissingResourcesAreNull) {
    struct Case {
        const char* what;
        LPCSTR name;
        LPCSTR type;
    } cases[] = {
        {"unknown id", MAKEINTRESOURCE(129), RT_STRING},
        {"other type", MAKEINTRESOURCE(128), RT_BITMAP},
        {"named type", MAKEINTRESOURCE(128), "WAVE"},
        {"bad name", "128", RT_STRING},
        {"bad number", "#12x", RT_STRING},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr) << c.what;
    }
    // Id 128 exists in the program, so null here shows that another module's handle does not fall
    // back to the program's table.
    HMODULE library = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x1000));
    EXPECT_EQ(FindResource(library, MAKEINTRESOURCE(128), RT_STRING), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(ResourceTest, LoadStringCutsAtACharacterAndTerminates) {
    // n counts the terminator and each Chinese character takes two bytes. With n = 6 there is room
    // for 5 bytes: two characters fill 4, and half of the third is dropped rather than copied.
    struct Case {
        int n;
        const char* expected;
        int length;
    } cases[] = {{8, "五子棋\n", 7}, {7, "五子棋", 6}, {6, "五子", 4}, {3, "五", 2}, {2, "", 0}, {1, "", 0}};
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(nullptr, 128, buffer, c.n), c.length) << c.n;
        EXPECT_STREQ(buffer, c.expected) << c.n;
    }
    char buffer[8] = "x";
    EXPECT_EQ(LoadString(nullptr, 61456, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(ResourceTest, StringLoadsTheWholeTextOrEmptiesItselfWhenThereIsNone) {
    struct Case {
        UINT id;
        BOOL loaded;
        const char* text;
    } cases[] = {{128, TRUE, "五子棋\n\nLorvane\n\n\nLorvane.Document\nLorvane.Document"},
                 {61450, TRUE, "时间"},
                 {61463, TRUE, "PASS"},
                 {61456, FALSE, ""},
                 {0, FALSE, ""}};
    for (const Case& c : cases) {
        CString text("left over");
        EXPECT_EQ(text.LoadString(c.id), c.loaded) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST(ResourceTest, NamedTypesMatchWithoutCase) {
    static const unsigned char wave[] = {'R', 'I', 'F', 'F'};
    static const unsigned char bitmap[] = {'B', 'M'};
    // Both entries carry id 501, so only the type tells them apart: one by name, the other by
    // number 2, which is RT_BITMAP.
    const ResourceEntry table[] = {{0, "WAVE", 501, wave, 4}, {2, nullptr, 501, bitmap, 2}};
    struct Case {
        LPCSTR name;
        LPCSTR type;
        const unsigned char* expected;
    } cases[] = {
        {MAKEINTRESOURCE(501), "WAVE", wave},
        {MAKEINTRESOURCE(501), "wave", wave},
        {"#501", "Wave", wave},
        {MAKEINTRESOURCE(501), RT_BITMAP, bitmap},
        {MAKEINTRESOURCE(502), "WAVE", nullptr},
        {MAKEINTRESOURCE(501), "WAV", nullptr},
        {MAKEINTRESOURCE(501), RT_ICON, nullptr},
    };
    for (const Case& c : cases) {
        const ResourceEntry* entry = FindResourceEntry(table, 2, c.name, c.type);
        EXPECT_EQ(entry != nullptr ? entry->data : nullptr, c.expected);
    }
}

TEST(ResourceTest, SoundsPlayedFromTheTableAreRecordedByTheirWaveIds) {
    CSoundPlayer::Instance().SetOutput(nullptr);  // heard by the recorder only
    SetWaveResourceLookup(&FindWaveResource);     // as the program's start does
    CSoundRecorder recorder;
    const std::vector<int> played{503, 501, 504, 502};
    // PlaySound gets only a pointer to the bytes, never the id, so the ids compared at the end
    // must be worked back from the sound itself.
    for (int id : played) {
        HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE");
        ASSERT_NE(found, nullptr) << id;
        auto* sound = static_cast<LPCSTR>(LockResource(LoadResource(nullptr, found)));
        EXPECT_TRUE(PlaySound(sound, nullptr, SND_MEMORY | SND_ASYNC)) << id;
    }
    EXPECT_EQ(recorder.Ids(), played);
}

}  // namespace
