/*
 * Checks how GetPrivateProfileString finds a value in an INI file and copies it to a buffer. Use
 * writes the file and sets the path that Read passes on, so one must come before the other unless
 * a test sets m_path itself. The cases cover matching of section and key names, blanks and quotes,
 * the default value, and cutting the copy to the buffer size without splitting a GBK character.
 */
#include "platform/base/PrivateProfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

struct Lookup {
    const char* what;
    const char* section;
    const char* key;
    const char* expected;
};

class PrivateProfileFixture : public ::testing::Test {
protected:
    // The size must lie between 1 and 256: more would overrun the buffer, and 0 would leave it
    // without the terminator that the string below needs.
    std::string Read(const char* section, const char* key, const char* defaultValue = "", DWORD size = 64) {
        char buffer[256];
        // Filled with a visible character, so that a missing terminator shows up as wrong text
        // instead of passing by luck on zero bytes.
        std::memset(buffer, '#', sizeof buffer);
        DWORD n = GetPrivateProfileString(section, key, defaultValue, buffer, size, m_path.c_str());
        std::string value(buffer);
        // The result is the number of bytes copied without the terminator, also when the value was
        // cut.
        EXPECT_EQ(n, value.size());
        return value;
    }
    void Use(const std::string& content) {
        m_folder.Put("actionconfig.ini", content);
        m_path = m_folder.Windows("actionconfig.ini");
    }

    CScratchFolder m_folder;
    std::string m_path;
};

TEST_F(PrivateProfileFixture, FindsValuesByTheUsualRules) {
    Use("; a comment line\r\n"
        "typecount=9\r\n"
        "[PUBLIC]\r\n"
        "previewpicsize = 40,40 \r\n"
        "\tboardsize\t=\t400,300\r\n"
        "typecount=3\r\n"
        "AvactOrigionSize=120,160\r\n"
        "quoted=\"  spaced  \"\r\n"
        "single='x'\r\n"
        "mixed=\"x'\r\n"
        "lonequote=\"\r\n"
        "empty=\r\n"
        "a=b=c\r\n"
        ";typecount=7\r\n"
        "noequals\r\n"
        "[TYPE0]\r\n"
        "name=礼物\r\n"
        "itemcount=2\n"
        "  [ Type1 ]  \n"
        "name=表情\n"
        "[public]\n"
        "late=from the second PUBLIC\n");
    // The key typecount stands as 9 before the first section, as 3 under PUBLIC and as 7 in a
    // comment, so the value returned shows which line was used.
    const Lookup cases[] = {
        {"blanks around = go", "PUBLIC", "previewpicsize", "40,40"},
        {"tabs count as blanks", "PUBLIC", "boardsize", "400,300"},
        {"a key before any section is no key", "PUBLIC", "typecount", "3"},
        {"key names ignore case", "PUBLIC", "avactorigionsize", "120,160"},
        {"section names ignore case", "public", "TYPECOUNT", "3"},
        {"one pair of double quotes goes", "PUBLIC", "quoted", "  spaced  "},
        {"one pair of single quotes goes", "PUBLIC", "single", "x"},
        {"unmatched quotes stay", "PUBLIC", "mixed", "\"x'"},
        {"a lone quote stays", "PUBLIC", "lonequote", "\""},
        {"an empty value is a value", "PUBLIC", "empty", ""},
        {"the value starts after the first =", "PUBLIC", "a", "b=c"},
        {"GBK text as it stands", "TYPE0", "name", "礼物"},
        {"LF line ends", "TYPE0", "itemcount", "2"},
        {"blanks inside the brackets go", "TYPE1", "name", "表情"},
        {"a repeated section adds its keys", "PUBLIC", "late", "from the second PUBLIC"},
        {"a key of another section is not found", "TYPE0", "typecount", "dflt"},
        {"a comment is not a key", "PUBLIC", ";typecount", "dflt"},
        {"a line without = is not a key", "PUBLIC", "noequals", "dflt"},
        {"a missing section gives the default", "TYPE9", "name", "dflt"},
        {"a key is not found by its prefix", "PUBLIC", "board", "dflt"},
    };
    for (const auto& c : cases) {
        // The default dflt is no value in the file, which keeps a key that was not found apart
        // from one with an empty value.
        EXPECT_EQ(Read(c.section, c.key, "dflt"), c.expected) << c.what;
    }
}

TEST_F(PrivateProfileFixture, TheDefaultStandsInForAMissingFile) {
    m_path = m_folder.Windows("missing.ini");
    EXPECT_EQ(Read("PUBLIC", "typecount", "0"), "0");
    // A null default counts as an empty string.
    EXPECT_EQ(Read("PUBLIC", "typecount", nullptr), "");
    EXPECT_EQ(Read(nullptr, "typecount", "0"), "0");
    EXPECT_EQ(Read("PUBLIC", nullptr, "0"), "0");
}

TEST_F(PrivateProfileFixture, TheCopyIsCutToTheBufferWithoutSplittingACharacter) {
    Use("[PUBLIC]\r\nrect=10,20,300,400\r\nname=a五子棋\r\n");
    struct Case {
        const char* key;
        const char* defaultValue;
        DWORD size;
        const char* expected;
    };
    // The size includes the terminator: 10 leaves nine bytes, just enough for 10,20,300. For the
    // name, size 7 leaves six bytes, but the last character needs bytes 5 and 6, so only five are
    // copied. The last row shows that a default is cut in the same way.
    const Case cases[] = {
        {"rect", "", 25, "10,20,300,400"},
        {"rect", "", 10, "10,20,300"},
        {"rect", "", 1, ""},
        // a 五 子 棋 take bytes 0 | 1-2 | 3-4 | 5-6: a cut inside a character drops all of it.
        {"name", "", 5, "a五"},
        {"name", "", 6, "a五子"},
        {"name", "", 7, "a五子"},
        {"name", "", 8, "a五子棋"},
        {"missing", "400,300", 4, "400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Read("PUBLIC", c.key, c.defaultValue, c.size), c.expected);
    }
}

TEST_F(PrivateProfileFixture, AZeroSizeBufferIsLeftAlone) {
    Use("[PUBLIC]\r\nname=x\r\n");
    char buffer[4] = {'#', '#', '#', '#'};
    // Called directly because Read needs a terminated buffer, and with size 0 there is no room
    // even for the terminator.
    EXPECT_EQ(GetPrivateProfileString("PUBLIC", "name", "", buffer, 0, m_path.c_str()), 0u);
    EXPECT_EQ(buffer[0], '#');
}

TEST_F(PrivateProfileFixture, NamesAreComparedByCharacterNotByByte) {
    // 癆 is B0 41 and 癮 B0 61: folding ASCII case must not touch a trail byte.
    Use("[癆]\r\nkey癆=yes\r\n");
    // The ASCII letters of the key match without regard to case, while the double-byte character
    // must match exactly.
    EXPECT_EQ(Read("癆", "KEY癆", "no"), "yes");
    // 41 and 61 are A and a in ASCII, so folding byte by byte would take these two characters for
    // the same one. The first lookup tests this in the section name, the second in the key.
    EXPECT_EQ(Read("癮", "key癆", "no"), "no");
    EXPECT_EQ(Read("癆", "key癮", "no"), "no");
}

}  // namespace
