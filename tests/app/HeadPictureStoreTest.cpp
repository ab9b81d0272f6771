/*
 * Checks how HeadPictureStore finds the lobby's folder through the registry, loads
 * room/headpica.dll from it and turns its icons into a list indexed by picture number. String 1 of
 * the library gives the number of pictures, and icon k is named IDI_k. The tests use either the
 * lobby library from the build or small libraries put together in memory and written to a scratch
 * lobby. Message boxes are queued, so a test can tell a failure the user is told about from a
 * silent one.
 */
#include "app/HeadPictureStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "platform/base/PathMap.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"
#include "tests/app/LobbyRegistry.h"
#include "tests/platform/gdi/Canvas.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ResourceLibraryBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Bytes = CResourceLibraryBytes;

const char kNoLobby[] = "没有游戏安装大厅，不能单独运行该程序";
const std::string kBuiltLobby = TARVIK_BUILD_DIR "/lobby";

// A file that cannot be opened gives an empty string, which callers have to check for.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program's own icon, a real .ico image to put into libraries.
std::string ProgramIcon() {
    HRSRC icon = FindResource(nullptr, MAKEINTRESOURCE(128), RT_ICON);
    // The size is passed explicitly because icon data contains zero bytes, which would end a plain
    // C string early.
    return std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, icon))),
                       SizeofResource(nullptr, icon));
}

// The pixels of the icon drawn at 32 x 32 on white.
std::vector<COLORREF> Drawn(HICON icon) {
    canvas::Canvas picture(32, 32);
    DrawIconEx(picture.dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            pixels.push_back(picture.At(x, y));
        }
    }
    return pixels;
}

// The sizes an icon's directory lists, as "32x32".
std::set<std::string> IconSizes(HMODULE library, const std::string& name) {
    HRSRC found = FindResource(library, name.c_str(), RT_ICON);
    if (found == nullptr) {
        return {};
    }
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(library, found)));
    const DWORD size = SizeofResource(library, found);
    std::set<std::string> sizes;
    // An icon directory has a 6-byte header with the little-endian count at offset 4, then 16-byte
    // entries that begin with width and height. Two entries therefore need 6 + 16 * 2 = 38 bytes;
    // the loop stops at the first entry that would run past the resource.
    const int count = size >= 6 ? bytes[4] | bytes[5] << 8 : 0;
    for (int i = 0; i < count && 6u + 16u * (i + 1) <= size; ++i) {
        const unsigned char* entry = bytes + 6 + 16 * i;
        sizes.insert(std::to_string(entry[0]) + "x" + std::to_string(entry[1]));
    }
    return sizes;
}

class HeadPictures : public ::testing::Test {
protected:
    HeadPictureStore& Store() { return *m_app.GetHeadPictureStore(); }

    // A lobby folder of the test's own, with this library (none when bytes is empty).
    void Lobby(const std::string& libraryBytes) {
        std::filesystem::create_directories(m_lobby.Native("room"));
        if (libraryBytes.empty()) {
            // Needed because an earlier case may have left a library there; removing a file that
            // does not exist is no error.
            std::filesystem::remove(m_lobby.Native("room/headpica.dll"));
        } else {
            m_lobby.Put("room/headpica.dll", libraryBytes);
        }
        m_registry.SetAppPath(m_lobby.Windows().substr(0, m_lobby.Windows().size() - 1));
    }

    // Members are built in this order and destroyed in reverse, so the registry and the folder
    // exist before the app and outlive it.
    CLobbyRegistry m_registry;
    CScratchFolder m_lobby;
    CLorvaneApp m_app;
    CMessageBoxQueue m_boxes;
};

TEST_F(HeadPictures, TheLobbyLibraryGivesEveryPictureAtBothSizes) {
    m_registry.SetAppPath(PathMap::ToWindows(kBuiltLobby));
    EXPECT_TRUE(m_app.EnsureHeadPictures());
    const HeadPictureStore& store = Store();
    ASSERT_EQ(store.m_libraries.size(), 1u);
    ASSERT_GE(store.m_icons.size(), 20u);
    EXPECT_TRUE(store.m_secondIcons.empty());
    EXPECT_TRUE(m_boxes.Shown().empty());

    char count[8] = {};
    LoadString(store.m_libraries[0], 1, count, sizeof count);
    // The library states its count as text, so the number of loaded icons is compared as a string.
    EXPECT_EQ(std::to_string(store.m_icons.size()), count);

    // A set drops duplicates, so it ends up as large as the icon list only if no two pictures have
    // the same pixels.
    std::set<std::vector<COLORREF>> pictures;
    for (std::size_t k = 0; k < store.m_icons.size(); ++k) {
        SCOPED_TRACE(k);
        HICON icon = store.GetHeadPicture(static_cast<int>(k));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon, store.m_icons[k]);
        pictures.insert(Drawn(icon));
        EXPECT_EQ(IconSizes(store.m_libraries[0], "IDI_" + std::to_string(k)),
                  (std::set<std::string>{"32x32", "16x16"}));
    }
    // Every picture is a different one.
    EXPECT_EQ(pictures.size(), store.m_icons.size());
    // One past the last index and a negative index both give null.
    EXPECT_EQ(store.GetHeadPicture(static_cast<int>(store.m_icons.size())), nullptr);
    EXPECT_EQ(store.GetHeadPicture(-1), nullptr);
}

TEST_F(HeadPictures, TheCountDecidesTheIconsAndAMissingOneIsNull) {
    // A count of 3 makes slots 0 to 2. IDI_1 is absent, so slot 1 stays null and IDI_2 keeps its
    // own number instead of moving down.
    Lobby(Bytes()
              .Add(Bytes::kString, 1, "3")
              .Add(Bytes::kIcon, "IDI_0", ProgramIcon())
              .Add(Bytes::kIcon, "IDI_2", ProgramIcon())
              .Add(Bytes::kIcon, "IDI_3", ProgramIcon())
              .Bytes());
    EXPECT_TRUE(Store().LoadHeadPictures());
    ASSERT_EQ(Store().m_icons.size(), 3u);
    EXPECT_NE(Store().GetHeadPicture(0), nullptr);
    EXPECT_EQ(Store().GetHeadPicture(1), nullptr);
    EXPECT_NE(Store().GetHeadPicture(2), nullptr);
    EXPECT_EQ(Store().GetHeadPicture(3), nullptr);  // beyond the count, though the library has it

    // Loaded once: a later library is not read.
    m_lobby.Put("room/headpica.dll", ReadFile(kBuiltLobby + "/room/headpica.dll"));
    Store().EnsureHeadPictures();
    EXPECT_EQ(Store().m_icons.size(), 3u);
    EXPECT_EQ(Store().m_libraries.size(), 1u);
}

TEST_F(HeadPictures, ADamagedOrMissingLibraryGivesNoPicturesAndIsTriedAgain) {
    const std::string good = ReadFile(kBuiltLobby + "/room/headpica.dll");
    // An empty string would make Lobby remove the library, and the repair step below would fail
    // for the wrong reason.
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no library", ""},
        {"not a library", "MZ this is no library of ours"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"a count beyond the entries", Bytes().Add(Bytes::kString, 1, "3").Bytes(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own store, because one that has loaded a library does not load again.
        HeadPictureStore store;
        Lobby(c.bytes);
        EXPECT_FALSE(store.LoadHeadPictures());
        store.EnsureHeadPictures();
        EXPECT_TRUE(store.m_icons.empty());
        EXPECT_TRUE(store.m_libraries.empty());
        // Mended, it loads at the next try.
        Lobby(good);
        // The same store that failed twice now succeeds, so a failure must leave nothing behind
        // that blocks another try.
        store.EnsureHeadPictures();
        EXPECT_EQ(store.m_libraries.size(), 1u);
        EXPECT_GE(store.m_icons.size(), 20u);
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(HeadPictures, ALibraryWithoutAUsableCountLoadsWithNoPictures) {
    const char* counts[] = {"", "abc", "-4", "0"};
    for (const char* count : counts) {
        SCOPED_TRACE(count);
        HeadPictureStore store;
        Bytes bytes;
        // The empty entry stands for a library with no count string at all, not for one whose
        // string is empty.
        if (*count != '\0') {
            bytes.Add(Bytes::kString, 1, count);
        }
        Lobby(bytes.Add(Bytes::kIcon, "IDI_0", ProgramIcon()).Bytes());
        // Loading succeeds and the library is kept; only the icon list is empty, even though IDI_0
        // is there.
        EXPECT_TRUE(store.LoadHeadPictures());
        EXPECT_TRUE(store.m_icons.empty());
        EXPECT_EQ(store.GetHeadPicture(0), nullptr);
        EXPECT_EQ(store.m_libraries.size(), 1u);
    }
}

TEST_F(HeadPictures, WithoutTheLobbysFolderTheUserIsToldAndNothingLoads) {
    struct Case {
        const char* what;
        // An empty path is a case of its own, so a missing one needs a different mark.
        std::string appPath;  // "-" for none
    } cases[] = {
        {"no folder", "-"},
        {"an empty folder", ""},
        {"a folder longer than the buffer", "\\" + std::string(200, 'd')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These hide the fixture's members of the same kind, so each case starts with a new
        // registry and an empty box queue.
        CLobbyRegistry registry;
        CMessageBoxQueue boxes;
        if (c.appPath != "-") {
            registry.SetAppPath(c.appPath);
        }
        HeadPictureStore store;
        EXPECT_FALSE(store.LoadHeadPictures());
        store.EnsureHeadPictures();
        EXPECT_TRUE(store.m_icons.empty());
        EXPECT_TRUE(store.m_libraries.empty());
        // LoadHeadPictures and EnsureHeadPictures each try and each tell the user, hence two
        // boxes. ASSERT stops the test before the indexing below could run past a shorter list.
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text.str(), kNoLobby);
        EXPECT_EQ(boxes.Shown()[1].text.str(), kNoLobby);
    }
}

TEST_F(HeadPictures, AFolderWithoutTheLibraryLoadsNothingSilently) {
    // Here the registry does name a folder, so the message about a missing lobby does not appear,
    // although loading still fails.
    m_registry.SetAppPath("\\no\\such\\lobby");
    EXPECT_FALSE(Store().LoadHeadPictures());
    EXPECT_TRUE(Store().m_libraries.empty());
    EXPECT_TRUE(m_boxes.Shown().empty());
}

}  // namespace
