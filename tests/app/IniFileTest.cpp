/*
 * Checks how CIniFile finds keys, converts values and writes files, each time against a real file
 * in a scratch folder. The fixture puts a text on disk and opens it through a new CIniFile; ReadAs
 * then turns the result of whichever reader a table row names into text, so one loop can compare
 * them all. The remaining tests cover what a table of texts cannot show: outputs left untouched on
 * failure, files that are closed or opened the other way, and a round trip from writing to
 * reading. Object and file are tied by name, SetName("config") going with config.ini.
 */
#include "app/IniFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace {

// One value for each typed Read method that ReadAs can call. A new reader needs a value here, a
// case in ReadAs and a text form that rows can state.
enum class Reader { Bool, Int, String, Color, Rect, Size, Point };

// Every reader's output as text, so that one table covers them all: a bool as 0/1, a colour as
// r,g,b, a rectangle as l,t,r,b, a size or a point as two numbers.
std::optional<std::string> ReadAs(CIniFile& ini, Reader reader, const char* section, const char* key) {
    // Filled in even when the reader finds nothing, since the cases format their value without
    // looking at found. The return statement drops that text, so a default such as "0" never
    // passes for a value that was read.
    CString out;
    bool found = false;
    switch (reader) {
        case Reader::Bool: {
            bool value = false;
            found = ini.ReadBool(section, key, value);
            out.Format("%d", value ? 1 : 0);
            break;
        }
        case Reader::Int: {
            int value = 0;
            found = ini.ReadInt(section, key, value);
            out.Format("%d", value);
            break;
        }
        case Reader::String:
            found = ini.ReadString(section, key, out);
            break;
        case Reader::Color: {
            COLORREF value = 0;
            found = ini.ReadColor(section, key, value);
            // Red, green and blue are taken apart again here, so a row shows each channel after
            // its cut to 8 bits: 300 is 256 + 44 and comes out as 44, and -1 comes out as 255.
            out.Format("%d,%d,%d", GetRValue(value), GetGValue(value), GetBValue(value));
            break;
        }
        case Reader::Rect: {
            // Zeroed first, so that a field the reader did not set would show as 0 and not as a
            // random number.
            RECT value{};
            found = ini.ReadRect(section, key, value);
            out.Format("%d,%d,%d,%d", value.left, value.top, value.right, value.bottom);
            break;
        }
        case Reader::Size: {
            SIZE value{};
            found = ini.ReadSize(section, key, value);
            out.Format("%d,%d", value.cx, value.cy);
            break;
        }
        case Reader::Point: {
            POINT value{};
            found = ini.ReadPoint(section, key, value);
            out.Format("%d,%d", value.x, value.y);
            break;
        }
    }
    // No value means the reader returned false, which stays distinct from an empty text that was
    // found: "title=" and a missing title must not compare equal.
    return found ? std::optional<std::string>(out.str()) : std::nullopt;
}

// Gives each test a folder of its own. m_ini is declared after m_folder and so is destroyed before
// it, which means the reader is gone by the time the folder goes.
class IniFileFixture : public ::testing::Test {
protected:
    void Name(CIniFile& ini, const char* name) {
        ini.SetName(name);
        ini.SetPath(m_folder.Windows().c_str());
    }
    // Opens a file holding the given text, read through a fresh CIniFile.
    CIniFile& Open(const std::string& text) {
        // The file has to exist before OpenRead, and its name has to be the one given to Name
        // below with ".ini" added.
        m_folder.Put("config.ini", text);
        // Destroys the reader of an earlier call and builds a new one, so no position or open file
        // carries over between table rows. A reference returned by an earlier Open is dangling
        // from here on.
        m_ini.emplace();
        Name(*m_ini, "config");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a reference. After a failed open the test goes on, and its reads then fail too.
        EXPECT_TRUE(m_ini->OpenRead());
        return *m_ini;
    }

    CScratchFolder m_folder;
    std::optional<CIniFile> m_ini;
};

// One row of the table: the file's text, the call to make on it and the text ReadAs must give. An
// expected value of nullopt means that the reader must return false.
struct MatchCase {
    const char* what;
    const char* text;
    Reader reader;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// The rows fix the matching as it is, oddities included, so a change that makes the parser
// stricter shows up here. Bool and int keys match anywhere in the part before "=", which is why
// ";sound=0" still sets sound; string keys must stand at the start of the line, yet "title" also
// takes "titlecolor=1,2,3".
TEST_F(IniFileFixture, KeysMatchByTheFileOwnRules) {
    const std::optional<std::string> none;
    // In the rows with several fields, the last field takes all the text after the last comma
    // used, and a field without its comma is 0. So "10,20" read as a rectangle gives 10 on the
    // left and 20 at the bottom, "8" read as a size gives 0,8, and "1,2,3,4,5" ends with "4,5",
    // which as a number is 4.
    const MatchCase cases[] = {
        {"a plain bool", "[tarvik]\r\nsound=0\r\n", Reader::Bool, "tarvik", "sound", "0"},
        {"blanks around the value", "[tarvik]\r\nsound= 1 \r\n", Reader::Bool, "tarvik", "sound", "1"},
        {"only 1 is true", "[tarvik]\r\nsound=yes\r\n", Reader::Bool, "tarvik", "sound", "0"},
        {"blanks in the key part stay", "[tarvik]\r\nsound =1\r\n", Reader::Bool, "tarvik", "sound", "1"},
        {"the number at the start", "[tarvik]\r\nsavetype=2abc\r\n", Reader::Int, "tarvik", "savetype", "2"},
        {"an empty number is 0", "[tarvik]\r\nsavetype=\r\n", Reader::Int, "tarvik", "savetype", "0"},
        {"no range check", "[tarvik]\r\nsavetype=9\r\n", Reader::Int, "tarvik", "savetype", "9"},
        {"a signed number", "[tarvik]\r\nsavetype=-3x\r\n", Reader::Int, "tarvik", "savetype", "-3"},
        {"a number too large for an int", "[tarvik]\r\nsavetype=99999999999\r\n", Reader::Int, "tarvik",
         "savetype", std::to_string(INT_MAX)},
        {"no comment lines", "[tarvik]\r\n;sound=0\r\nsound=1\r\n", Reader::Bool, "tarvik", "sound", "0"},
        {"int keys match inside another key", "[chess]\r\ntitlexoffset=38\r\n", Reader::Int, "chess",
         "xoffset", "38"},
        {"string keys match only at the start", "[chess]\r\nmytitle=no\r\n", Reader::String, "chess", "title",
         none},
        {"a key that begins another key takes the first line", "[chess]\r\ntitlecolor=1,2,3\r\ntitle=abc\r\n",
         Reader::String, "chess", "title", "1,2,3"},
        {"the longer key after its prefix", "[chess]\r\ntitle=abc\r\ntitlecolor=1,2,3\r\n", Reader::Color,
         "chess", "titlecolor", "1,2,3"},
        {"a value holding [ skips its line", "[chess]\r\ntitle=a[b]\r\ntitle=ok\r\n", Reader::String, "chess",
         "title", "ok"},
        {"a value holding [ is never found", "[chess]\r\ntitle=a[b]\r\n", Reader::String, "chess", "title",
         none},
        {"a line starting with = is skipped", "[tarvik]\r\n=sound=0\r\nsound=1\r\n", Reader::Bool, "tarvik",
         "sound", "1"},
        {"a line without = is skipped", "[tarvik]\r\nsound\r\nsound=1\r\n", Reader::Bool, "tarvik", "sound",
         "1"},
        {"the value starts after the first =", "[chess]\r\ntitle=a=b\r\n", Reader::String, "chess", "title",
         "a=b"},
        {"a later section does not end the search", "[tarvik]\r\nsound=1\r\n[other]\r\nsavetype=3\r\n",
         Reader::Int, "tarvik", "savetype", "3"},
        {"keys above the section are not seen", "savetype=3\r\n[tarvik]\r\nsound=1\r\n", Reader::Int,
         "tarvik", "savetype", none},
        {"any line naming the section starts the search", "manualpath=\\home\\tarvik\\rec\r\nsound=0\r\n",
         Reader::Bool, "tarvik", "sound", "0"},
        {"the key is looked for below that line only", "sound=1\r\nmanualpath=\\tarvik\\\r\n", Reader::Bool,
         "tarvik", "sound", none},
        {"a missing section", "[chess]\r\nsound=1\r\n", Reader::Bool, "tarvik", "sound", none},
        {"a missing key", "[tarvik]\r\nsound=1\r\n", Reader::Int, "tarvik", "savetype", none},
        {"the first matching line wins", "[tarvik]\r\nsound=0\r\nsound=1\r\n", Reader::Bool, "tarvik",
         "sound", "0"},
        {"names are case-sensitive", "[tarvik]\r\nSound=0\r\n", Reader::Bool, "tarvik", "sound", none},
        {"LF line ends", "[tarvik]\nsound=0\n", Reader::Bool, "tarvik", "sound", "0"},
        {"only spaces are trimmed", "[chess]\r\ntitle= \t五子棋\t \r\n", Reader::String, "chess", "title",
         "\t五子棋\t"},
        // 癅 is B0 40 and 癧 B0 5B: a trail byte is no "@" and no "[".
        {"a key never matches inside a character", "[chess]\r\n癅=1\r\n", Reader::Int, "chess", "@", none},
        {"a trail byte is not a [", "[chess]\r\ntitle=癧\r\n", Reader::String, "chess", "title", "癧"},
        {"a colour without commas", "[chess]\r\ncolor=255\r\n", Reader::Color, "chess", "color", "0,0,255"},
        {"colour fields keep their low 8 bits", "[chess]\r\ncolor=300,0,-1\r\n", Reader::Color, "chess",
         "color", "44,0,255"},
        {"colour fields with blanks", "[chess]\r\ncolor= 1, 2 ,3\r\n", Reader::Color, "chess", "color",
         "1,2,3"},
        {"a rectangle", "[chess]\r\nrect=239,40,783,584\r\n", Reader::Rect, "chess", "rect",
         "239,40,783,584"},
        {"a rectangle missing commas", "[chess]\r\nrect=10,20\r\n", Reader::Rect, "chess", "rect",
         "10,0,0,20"},
        {"a rectangle with a field too many", "[chess]\r\nrect=1,2,3,4,5\r\n", Reader::Rect, "chess", "rect",
         "1,2,3,4"},
        {"an empty rectangle", "[chess]\r\nrect=\r\n", Reader::Rect, "chess", "rect", "0,0,0,0"},
        {"a size", "[chess]\r\nsize=1024,738\r\n", Reader::Size, "chess", "size", "1024,738"},
        {"a size without its comma", "[chess]\r\nsize=8\r\n", Reader::Size, "chess", "size", "0,8"},
        {"a point", "[chess]\r\npoint=-5,7\r\n", Reader::Point, "chess", "point", "-5,7"},
    };
    for (const auto& c : cases) {
        // Adds the row's description to any failure below, as the two comparisons are the same
        // source lines for every row.
        SCOPED_TRACE(c.what);
        CIniFile& ini = Open(c.text);
        EXPECT_EQ(ReadAs(ini, c.reader, c.section, c.key), c.expected);
        // Every reader starts again from the section, so a second read gives the same.
        EXPECT_EQ(ReadAs(ini, c.reader, c.section, c.key), c.expected);
    }
}

// Callers can put a default in the variable and ignore the result, which works only while a failed
// read writes nothing. Each output therefore starts with a value of its own that a stray write of
// zero would change.
TEST_F(IniFileFixture, AReaderThatFindsNothingLeavesItsOutputAlone) {
    CIniFile& ini = Open("[chess]\r\nother=1\r\n");
    bool flag = true;
    int number = 17;
    CString text("kept");
    COLORREF colour = RGB(1, 2, 3);
    RECT rect{1, 2, 3, 4};
    SIZE size{5, 6};
    POINT point{7, 8};
    EXPECT_FALSE(ini.ReadBool("chess", "sound", flag));
    EXPECT_FALSE(ini.ReadInt("chess", "count", number));
    EXPECT_FALSE(ini.ReadString("chess", "title", text));
    EXPECT_FALSE(ini.ReadColor("chess", "color", colour));
    EXPECT_FALSE(ini.ReadRect("chess", "rect", rect));
    EXPECT_FALSE(ini.ReadSize("chess", "size", size));
    // The key "other" does exist in the file, but under [chess]. This call fails on the section,
    // where the six above fail on the key.
    EXPECT_FALSE(ini.ReadPoint("missing", "other", point));
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 17);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(size.cy, 6);
    EXPECT_EQ(point.x, 7);
}

// Covers both ways of having no open file: one closed after use, and one whose OpenRead failed
// because there is no missing.ini in the folder.
TEST_F(IniFileFixture, NothingIsReadOrWrittenOnAClosedFile) {
    CIniFile& ini = Open("[tarvik]\r\nsound=0\r\n");
    ini.Close();
    bool sound = true;
    EXPECT_FALSE(ini.FindSection("tarvik"));
    EXPECT_FALSE(ini.ReadBool("tarvik", "sound", sound));
    // The file says sound=0, so a value still true shows that nothing was read from it.
    EXPECT_TRUE(sound);
    EXPECT_FALSE(ini.WriteSection("tarvik"));
    EXPECT_FALSE(ini.WriteString("manualpath", "x"));

    CIniFile missing;
    Name(missing, "missing");
    EXPECT_FALSE(missing.OpenRead());
    EXPECT_FALSE(missing.ReadBool("tarvik", "sound", sound));
    EXPECT_FALSE(missing.WriteBool("sound", false));
}

TEST_F(IniFileFixture, AFileOpenedOneWayRefusesTheOther) {
    CIniFile& ini = Open("[tarvik]\r\nsound=0\r\n");
    EXPECT_FALSE(ini.WriteBool("sound", true));
    EXPECT_EQ(m_folder.Get("config.ini"), "[tarvik]\r\nsound=0\r\n");

    // Called on the object that is still open for reading, with no Close between. From here the
    // same object is a writer, and reading is what it refuses.
    ASSERT_TRUE(ini.OpenWrite());
    bool sound = true;
    EXPECT_FALSE(ini.ReadBool("tarvik", "sound", sound));
    EXPECT_TRUE(sound);
}

TEST_F(IniFileFixture, WritingReplacesTheFileWithCrLfLines) {
    // The old content has a line that the writer below never writes. Its absence from the expected
    // text shows that the file is replaced and not merged, so lines added by hand are lost.
    m_folder.Put("Tarvik.ini", "[tarvik]\r\nsound=0\r\nhand=written\r\n");
    {
        // The block ends the writer's life before the file is compared. There is no call to Close,
        // so the destructor has to leave the file complete.
        CIniFile ini;
        Name(ini, "Tarvik");
        ASSERT_TRUE(ini.OpenWrite());
        EXPECT_TRUE(ini.WriteSection("tarvik"));
        EXPECT_TRUE(ini.WriteBool("sound", true));
        EXPECT_TRUE(ini.WriteBool("showontop", false));
        EXPECT_TRUE(ini.WriteInt("savetype", -2));
        EXPECT_TRUE(ini.WriteString("manualpath", "\\home\\棋手\\rec"));
        EXPECT_TRUE(ini.WriteString("dllfilename", ""));
    }
    EXPECT_EQ(m_folder.Get("Tarvik.ini"),
              "[tarvik]\r\nsound=1\r\nshowontop=0\r\nsavetype=-2\r\nmanualpath="
              "\\home\\棋手\\rec\r\ndllfilename=\r\n");

    CIniFile ini;
    Name(ini, "Tarvik");
    ASSERT_TRUE(ini.OpenRead());
    // Each variable starts with something other than what was written, so a reader that returned
    // true without storing its value would be caught.
    bool sound = false;
    bool onTop = true;
    int saveType = 0;
    CString manualPath;
    CString dll("x");
    EXPECT_TRUE(ini.ReadBool("tarvik", "sound", sound));
    EXPECT_TRUE(ini.ReadBool("tarvik", "showontop", onTop));
    EXPECT_TRUE(ini.ReadInt("tarvik", "savetype", saveType));
    EXPECT_TRUE(ini.ReadString("tarvik", "manualpath", manualPath));
    EXPECT_TRUE(ini.ReadString("tarvik", "dllfilename", dll));
    EXPECT_TRUE(sound);
    EXPECT_FALSE(onTop);
    EXPECT_EQ(saveType, -2);
    // Stored without a trailing backslash, read back without one.
    EXPECT_EQ(manualPath, "\\home\\棋手\\rec");
    // "dllfilename=" counts as found and replaces the "x" with an empty text; an empty value is
    // not a missing key.
    EXPECT_EQ(dll, "");
}

// Tabs stay, both at the ends and where they shield a space from the end. Blanks between words
// stay too.
TEST(IniFileText, TrimSpacesRemovesSpacesOnly) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""}, {"   ", ""}, {" a b ", "a b"}, {"\ta\t", "\ta\t"}, {"  五子棋  ", "五子棋"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CIniFile::TrimSpaces(c.text), c.trimmed) << c.text;
    }
}

}  // namespace
