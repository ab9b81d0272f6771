/*
 * Tests the include rules at two levels. CheckIncludes runs over the real tree, which must give no
 * violation, and over a small planted tree, which must give exactly the expected ones; the last
 * test feeds pairs of paths straight to LayerOf and RefusalOf without reading files. Listed turns
 * violations into text, so that a failure shows which include broke which rule.
 */
#include "tests/layers/IncludeRules.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Listed(const std::vector<IncludeViolation>& violations) {
    std::ostringstream out;
    for (const IncludeViolation& v : violations) {
        out << v.file << ":" << v.line << ": " << v.included << " (" << v.reason << ")\n";
    }
    return out.str();
}

TEST(IncludeRulesTest, TheTreeKeepsTheLayers) {
    const std::vector<IncludeViolation> violations = CheckIncludes(TARVIK_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << Listed(violations);
}

TEST(IncludeRulesTest, PlantedIncludesAgainstTheLayersAreNamedByFileAndLine) {
    // The path is relative, so the test has to run from the directory that holds data/tree.
    const std::vector<IncludeViolation> violations = CheckIncludes("data/tree");
    std::vector<std::pair<std::string, int>> where;
    for (const IncludeViolation& v : violations) {
        where.emplace_back(v.file, v.line);
    }
    // Top folder by top folder, then by file.
    const std::vector<std::pair<std::string, int>> planted{
        {"platform/base/Low.h", 4},          // the platform's bottom up into wm
        {"net/wire/Frame.cpp", 6},           // the wire up into the model
        {"app/Start.cpp", 4},                // the client into a tool
        {"tools/tableserver/Table.cpp", 2},  // platform/com from a tool other than the lobby
    };
    // Compares order as well as content: platform, net, app, tools is the order of kTops. An extra
    // refused include in the planted tree, or a planted one moved to another line, fails here.
    EXPECT_EQ(where, planted) << Listed(violations);
    // An ASSERT, since it must stop the test before the element access below when nothing was
    // found.
    ASSERT_FALSE(violations.empty());
    EXPECT_EQ(violations[0].included, "platform/wm/Window.h");
}

TEST(IncludeRulesTest, EachFolderUsesWhatTheArchitectureAllows) {
    // The paths are judged as text and need not exist. "platform/mfc/controls/EditControl.h"
    // counts as platform/mfc, rank 11, and may therefore use platform/display, rank 10; its inner
    // controls folder plays no part.
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"platform/wm/Window.h", "platform/gdi/Gdi.h", true},
        {"platform/gdi/Gdi.h", "platform/wm/Window.h", false},
        {"platform/display/x11/X11Display.h", "platform/wm/Window.h", true},
        {"platform/mfc/controls/EditControl.h", "platform/display/Screen.h", true},
        {"platform/display/Screen.h", "platform/mfc/Wnd.h", false},
        {"platform/res/Resources.cpp", "platform/sound/Sound.h", false},
        {"platform/newfolder/A.h", "platform/base/String.h", false},
        {"net/wire/Digests.h", "platform/base/WinTypes.h", true},
        {"net/wire/Digests.h", "platform/wm/Window.h", false},
        {"model/GobangRule.h", "net/wire/MoveRecord.h", true},
        {"model/GobangRule.h", "board/Board.h", false},
        {"net/MainFrame.cpp", "ui/ChatPanel.h", true},
        {"show/AvactBoard.cpp", "platform/mfc/Wnd.h", true},
        {"ui/Button.cpp", "tools/lobby/Lobby.h", false},
        {"tools/tableserver/Table.cpp", "net/wire/Digests.h", true},
        {"tools/tableserver/Table.cpp", "model/GobangRule.h", false},
        {"tools/lobby/Lobby.cpp", "platform/com/Unknown.h", true},
        {"tools/show/Show.cpp", "platform/com/Unknown.h", true},
        {"tests/net/SendTest.cpp", "tools/tableserver/Table.h", true},
        {"bench/Rule.cpp", "app/Skin.h", true},
        {"platform/base/String.h", "tests/support/WindowTest.h", false},
    };
    // An empty reason means allowed, hence the comparison of empty() with the flag. For
    // "model/GobangRule.h" to "board/Board.h" the layers are "model" and "client", RefusalOf gives
    // a reason, and empty() is false as expected. EXPECT lets the remaining pairs run after a
    // failure.
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalOf(LayerOf(c.from), LayerOf(c.to)).empty(), c.allowed) << c.from << " -> " << c.to;
    }
}

}  // namespace
