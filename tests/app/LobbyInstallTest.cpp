/*
 * Tests how the program finds the lobby through the registry: reading its install folder into a
 * caller's buffer, and bringing its window to the front by the titles stored there. Each test
 * first fills a CLobbyRegistry, which points the registry at a scratch file for as long as it
 * lives, and then calls the function under test. The window tests also create top-level windows
 * and judge the result by which one is maximised and in the foreground.
 */
#include "app/LobbyInstall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/LobbyRegistry.h"
#include "tests/support/WindowTest.h"

namespace {

TEST(LobbyFolder, IsReadOnlyWhenThereIsOneThatFitsTheBuffer) {
    // 199 characters and the closing zero fill the 200-byte buffer exactly. With one more
    // character the read must fail and leave no cut path behind.
    const std::string longest(199, 'a');
    struct Case {
        const char* what;
        std::function<void(const CLobbyRegistry&)> setUp;
        bool read;
        std::string folder;
    };
    const Case cases[] = {
        {"present", [](const CLobbyRegistry& r) { r.SetAppPath("\\home\\player\\lobby"); }, true,
         "\\home\\player\\lobby"},
        {"a GBK folder", [](const CLobbyRegistry& r) { r.SetAppPath("\\home\\玩家\\大厅"); }, true,
         "\\home\\玩家\\大厅"},
        {"filling the buffer", [&](const CLobbyRegistry& r) { r.SetAppPath(longest); }, true, longest},
        {"longer than the buffer", [&](const CLobbyRegistry& r) { r.SetAppPath(longest + "b"); }, false, ""},
        {"empty", [](const CLobbyRegistry& r) { r.SetAppPath(""); }, false, ""},
        {"absent beside other values", [](const CLobbyRegistry& r) { r.SetTitles({"大厅"}); }, false, ""},
        {"absent with its key", [](const CLobbyRegistry&) {}, false, ""},
        {"not a text",
         [](const CLobbyRegistry&) {
             HKEY key = nullptr;
             // Written by hand because SetText stores only REG_SZ. The name and key are the right
             // ones, so only the value's type can make the read fail.
             RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr);
             const DWORD number = 0x41414141;
             RegSetValueEx(key, "AppPath", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                           sizeof number);
             RegCloseKey(key);
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, so that a value set by one row is not there for the next.
        CLobbyRegistry registry;
        c.setUp(registry);
        char buffer[200];
        // Without this fill, bytes that happened to be zero already could hide a buffer that was
        // not cleared.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(ReadLobbyFolder(buffer, sizeof buffer), c.read);
        // The whole buffer is cleared, so whatever follows the text is zero.
        std::string expected = c.folder;
        // Pads the text with zeros to 200 bytes; for a failed read, that is 200 zeros.
        expected.resize(sizeof buffer, '\0');
        EXPECT_EQ(std::string(buffer, sizeof buffer), expected);
    }
}

class LobbyWindow : public WindowTest {
protected:
    HWND TopLevel(const char* title) {
        return MakeWindow(WS_POPUP | WS_VISIBLE, RECT{10, 10, 200, 100}, nullptr, 0, 0, kClass, title);
    }

    CLobbyRegistry m_registry;
};

TEST_F(LobbyWindow, TheFirstTitleFoundIsShownMaximisedInFront) {
    m_registry.SetTitles({"游戏大厅", "Lobby"});
    // Created before the window with the first title, so the order of the titles must decide and
    // not the order of the windows.
    HWND other = TopLevel("Lobby");
    HWND lobby = TopLevel("游戏大厅");
    HWND last = TopLevel("Table");
    SetForegroundWindow(last);
    EXPECT_TRUE(RaiseLobbyWindow());
    EXPECT_TRUE(IsZoomed(lobby));
    EXPECT_FALSE(IsZoomed(other));
    EXPECT_EQ(GetForegroundWindow(), lobby);

    // With the first title's window gone, the search has to go on to the second title.
    DestroyWindow(lobby);
    EXPECT_TRUE(RaiseLobbyWindow());
    EXPECT_EQ(GetForegroundWindow(), other);
}

TEST_F(LobbyWindow, TitlesThatCannotBeUsedArePassedOver) {
    const std::string tooLong(300, 'L');
    // An empty title would match any untitled window, a cut one a window with the cut title.
    m_registry.SetTitles({"", tooLong, "Lobby"});
    HWND untitled = TopLevel("");
    // Carries the first 255 of the title's 300 characters, the window a shortened search would
    // hit.
    HWND cut = TopLevel(tooLong.substr(0, 255).c_str());
    HWND lobby = TopLevel("Lobby");
    EXPECT_TRUE(RaiseLobbyWindow());
    EXPECT_EQ(GetForegroundWindow(), lobby);
    EXPECT_FALSE(IsZoomed(untitled));
    EXPECT_FALSE(IsZoomed(cut));
}

TEST_F(LobbyWindow, WithoutAMatchingWindowNothingHappens) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> values;
    };
    const Case cases[] = {
        {"no titles", {}},
        {"no such window", {{"LobbyTitle1", "大厅"}}},
        {"the titles end at the first one missing", {{"LobbyTitle1", "大厅"}, {"LobbyTitle3", "Table"}}},
    };
    // Its title is LobbyTitle3 in the last row. As LobbyTitle2 is absent, the search must stop
    // before reaching it.
    HWND table = TopLevel("Table");
    for (const Case& c : cases) {
        // Takes the place of the fixture's registry while it lives, and its destructor unsets the
        // variable for both. Nothing after the loop may count on m_registry.
        CLobbyRegistry registry;
        for (const auto& [name, text] : c.values) {
            registry.SetText(name, text);
        }
        SetForegroundWindow(table);
        EXPECT_FALSE(RaiseLobbyWindow()) << c.what;
        EXPECT_FALSE(IsZoomed(table)) << c.what;
    }
}

}  // namespace
