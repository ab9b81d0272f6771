/*
 * Builds resource libraries in memory, writes them to a scratch folder and opens them through the
 * Windows-style calls, to pin down what a library may contain and how it is searched. A byte
 * builder supplies the file contents, the fixture stores them under one file name and loads them,
 * and the tests then look up strings and icons through the returned handle. Some damaged files are
 * made by giving the builder a false entry count, others by laying out the fields by hand.
 */
#include "platform/res/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"
#include "tests/support/ResourceLibraryBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Bytes = CResourceLibraryBytes;

// The program's own icon, a real .ico image to put into libraries.
std::string ProgramIcon() {
    HRSRC icon = FindResource(nullptr, MAKEINTRESOURCE(128), RT_ICON);
    // The length is passed explicitly because an icon image contains zero bytes, at which a plain
    // C string would end.
    return std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, icon))),
                       SizeofResource(nullptr, icon));
}

// Googletest makes a new fixture for each test, so a library file written by one test isn't seen
// by the next.
class ResourceLibrary : public ::testing::Test {
protected:
    // Overwrites the same file on each call, so a handle from an earlier call has to keep its own
    // contents rather than depend on what the file holds now.
    HMODULE Open(const std::string& bytes) {
        m_folder.Put("lib.dll", bytes);
        return LoadLibrary(m_folder.Windows("lib.dll").c_str());
    }

    CScratchFolder m_folder;
};

TEST_F(ResourceLibrary, FindsStringsByIdAndIconsByNameWithoutCase) {
    HMODULE lib = Open(Bytes()
                           .Add(Bytes::kString, 1, "24")
                           .Add(Bytes::kString, 2, "四个字符的名字")
                           .Add(Bytes::kIcon, "IDI_0", ProgramIcon())
                           .Add(Bytes::kIcon, "IDI_1", ProgramIcon())
                           .Bytes());
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(lib, GetModuleHandle(nullptr));

    // Sizes count the terminator: with 5 bytes there is room for 4 of text. "24" fits whole, while
    // the second string, two bytes a character in GBK, is cut to two characters and returns 4.
    char text[16] = "x";
    EXPECT_EQ(LoadString(lib, 1, text, 5), 2);
    EXPECT_STREQ(text, "24");
    EXPECT_EQ(LoadString(lib, 2, text, 5), 4);  // cut at a whole character
    EXPECT_STREQ(text, "四个");
    // The program's string 128 is not the library's, nor the library's string 1 the program's.
    EXPECT_EQ(LoadString(lib, 128, text, sizeof text), 0);
    EXPECT_EQ(LoadString(nullptr, 1, text, sizeof text), 0);

    // "#1" is the textual form of id 1. The next two lookups use the same id with another type, so
    // a match needs both.
    EXPECT_NE(FindResource(lib, "#1", RT_STRING), nullptr);
    EXPECT_EQ(FindResource(lib, MAKEINTRESOURCE(1), RT_ICON), nullptr);
    EXPECT_EQ(FindResource(lib, MAKEINTRESOURCE(1), "WAVE"), nullptr);

    // Names must match over their whole length: "IDI_" is a prefix of a stored name and "IDI_00"
    // extends one, and neither is found.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"IDI_0", true}, {"idi_1", true}, {"IDI_2", false}, {"IDI_", false}, {"IDI_00", false}};
    for (const Case& c : cases) {
        HICON icon = LoadIcon(lib, c.name);
        EXPECT_EQ(icon != nullptr, c.found) << c.name;
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    // The 16 x 16 image of the icon is there too.
    HICON small = static_cast<HICON>(LoadImage(lib, "IDI_1", IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    EXPECT_NE(small, nullptr);
    DestroyIcon(small);
}

TEST_F(ResourceLibrary, EachLibraryHasAHandleOfItsOwn) {
    // The second Open replaces the file while the first library is still loaded; reading "a"
    // through the first handle afterwards shows that the two don't share contents.
    HMODULE a = Open(Bytes().Add(Bytes::kString, 1, "a").Bytes());
    HMODULE b = Open(Bytes().Add(Bytes::kString, 1, "b").Bytes());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    char text[4];
    LoadString(a, 1, text, sizeof text);
    EXPECT_STREQ(text, "a");
    LoadString(b, 1, text, sizeof text);
    EXPECT_STREQ(text, "b");
    // A handle next to them names nothing.
    auto beyond = reinterpret_cast<HMODULE>(reinterpret_cast<std::uintptr_t>(b) + 0x20000);
    EXPECT_EQ(FindResource(beyond, MAKEINTRESOURCE(1), RT_STRING), nullptr);
    // One past a valid handle must fail as well, so a lookup can't round a handle down to the
    // nearest library.
    auto between = reinterpret_cast<HMODULE>(reinterpret_cast<std::uintptr_t>(b) + 1);
    EXPECT_EQ(FindResource(between, MAKEINTRESOURCE(1), RT_STRING), nullptr);
}

TEST_F(ResourceLibrary, AnEmptyLibraryOpensWithNothingInIt) {
    // No entries at all is a valid library, unlike a file of zero bytes, which is refused in the
    // next test.
    HMODULE lib = Open(Bytes().Bytes());
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(FindResource(lib, MAKEINTRESOURCE(1), RT_STRING), nullptr);
}

TEST_F(ResourceLibrary, DamagedFilesDoNotOpen) {
    // The icon data here is just the word "icon": opening checks the structure of the file, not
    // whether the images can be decoded.
    const std::string good = Bytes().Add(Bytes::kString, 1, "3").Add(Bytes::kIcon, "IDI_0", "icon").Bytes();
    // Eight bytes of magic and a 32-bit entry count. The hand-built entries that follow it hold
    // type, id and name length in 16 bits each, then the name, a 32-bit data length and the data.
    const std::string header = "TRESLIB1" + Bytes::Le32(1);
    // In the executable case the literal is split after "\x7f" because E is a hex digit and would
    // otherwise be taken into the escape.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"another magic", "TRESLIB2" + good.substr(8)},
        {"an executable",
         "\x7f"
         "ELF" +
             good.substr(4)},
        {"more entries declared than present", Bytes().Add(Bytes::kString, 1, "3").Bytes(2)},
        {"fewer entries declared than present", Bytes().Add(Bytes::kString, 1, "3").Bytes(0)},
        {"bytes after the last entry", good + "x"},
        {"count past the limit", Bytes().Bytes(70000)},
        {"data length past the end",
         header + Bytes::Le16(6) + Bytes::Le16(1) + Bytes::Le16(0) + Bytes::Le32(100) + "3"},
        {"data length of 4 GB",
         header + Bytes::Le16(6) + Bytes::Le16(1) + Bytes::Le16(0) + Bytes::Le32(0xFFFFFFFF) + "3"},
        {"name length past the end", header + Bytes::Le16(3) + Bytes::Le16(0) + Bytes::Le16(40) + "IDI_0"},
        {"both an id and a name",
         header + Bytes::Le16(3) + Bytes::Le16(1) + Bytes::Le16(5) + "IDI_0" + Bytes::Le32(0)},
        {"neither an id nor a name",
         header + Bytes::Le16(3) + Bytes::Le16(0) + Bytes::Le16(0) + Bytes::Le32(0)},
        {"a name with a blank", Bytes().Add(Bytes::kIcon, "IDI 0", "icon").Bytes()},
        {"a name with a line break", Bytes().Add(Bytes::kIcon, "IDI_0\n", "icon").Bytes()},
        {"a name too long", Bytes().Add(Bytes::kIcon, std::string(256, 'A'), "icon").Bytes()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Open(c.bytes), nullptr) << c.what;
    }
    // Cut anywhere, the good file does not open.
    ASSERT_NE(Open(good), nullptr);
    // A cut exactly between the two entries leaves a well-formed first entry, but the count still
    // promises two, so that length is refused too.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_EQ(Open(good.substr(0, length)), nullptr) << "cut at " << length;
    }
}

TEST_F(ResourceLibrary, MissingFilesAndFoldersDoNotOpen) {
    EXPECT_EQ(LoadLibrary(m_folder.Windows("missing.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibrary(m_folder.Windows().c_str()), nullptr);
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

TEST_F(ResourceLibrary, AnIconThatIsNotAnIconLoadsAsNothing) {
    const std::string icon = ProgramIcon();
    // Three kinds of bad image: wrong content, a real icon cut in half, and no data. The library
    // itself must open, and the failure shows up when the icon is loaded.
    HMODULE lib = Open(Bytes()
                           .Add(Bytes::kIcon, "IDI_0", "not an icon")
                           .Add(Bytes::kIcon, "IDI_1", icon.substr(0, icon.size() / 2))
                           .Add(Bytes::kIcon, "IDI_2", "")
                           .Bytes());
    ASSERT_NE(lib, nullptr);
    for (const char* name : {"IDI_0", "IDI_1", "IDI_2"}) {
        EXPECT_EQ(LoadIcon(lib, name), nullptr) << name;
    }
}

}  // namespace
