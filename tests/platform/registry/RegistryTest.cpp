#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/EnvironmentGuard.h"

namespace {

namespace fs = std::filesystem;

// Every test gets its own registry file in a fresh folder.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_file = m_dir / "registry";
        setenv("TARVIK_REGISTRY", m_file.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Hands back an open handle that the caller has to close, or null after a failed call. It uses
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    static HKEY Create(HKEY root, const char* path) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                 &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // Returns the error instead of checking it, since many tests expect the open to fail.
    static LONG Open(HKEY root, const char* path, HKEY* key) {
        return RegOpenKeyEx(root, path, 0, KEY_READ, key);
    }
    // The size counts the terminator, as is usual for REG_SZ: "x" is passed as 2 bytes.
    static LONG SetText(HKEY key, const char* name, const std::string& text) {
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    }
    static LONG SetNumber(HKEY key, const char* name, DWORD number) {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    // The text of a value read through a 512-byte buffer, or "<error N>".
    static std::string QueryText(HKEY key, const char* name) {
        char buffer[512] = {};
        DWORD size = sizeof buffer;
        DWORD type = REG_NONE;
        const LONG error = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
        if (error != ERROR_SUCCESS) {
            return "<error " + std::to_string(error) + ">";
        }
        EXPECT_EQ(type, REG_SZ);
        // The size that comes back counts the terminator as well, so "abc" must report 4.
        EXPECT_EQ(size, std::strlen(buffer) + 1);
        return buffer;
    }
    // The text of a value under root\path, opened afresh.
    static std::string Read(HKEY root, const char* path, const char* name) {
        // Uses its own handle, so a test sees what was stored and not something tied to the handle
        // that wrote it.
        HKEY key = nullptr;
        const LONG error = Open(root, path, &key);
        if (error != ERROR_SUCCESS) {
            return "<error " + std::to_string(error) + ">";
        }
        std::string text = QueryText(key, name);
        RegCloseKey(key);
        return text;
    }
    // A missing file reads as empty text.
    std::string FileText() const {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the content without going through the registry calls, the way another program
    // would.
    void WriteFile(const std::string& text) const { std::ofstream(m_file, std::ios::binary) << text; }
    // A set, because the order of a directory listing is not defined.
    std::set<std::string> FolderEntries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    CEnvironmentGuard m_registryBefore{"TARVIK_REGISTRY"};
    fs::path m_dir;
    fs::path m_file;
};

// What QueryText and Read return for a missing key or value.
const std::string kNotFound = "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">";

// The key is closed and opened again before the reads. 0xFFFFFFFF is the largest DWORD and would
// show a number that is stored or parsed as signed.
TEST_F(RegistryTest, TextsAndNumbersAreKeptInTheFile) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Tarvik.StartGame");
    EXPECT_EQ(SetNumber(key, "MajorVersion", 1), ERROR_SUCCESS);
    EXPECT_EQ(SetNumber(key, "MinorVersion", 0xFFFFFFFFu), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, "GamePath", "\\opt\\五子棋\\tarvik"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, nullptr, "default text"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Tarvik.StartGame", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, "GamePath"), "\\opt\\五子棋\\tarvik");
    // Written above with a null name and read here with an empty one: both mean the key's default
    // value.
    EXPECT_EQ(QueryText(key, ""), "default text");
    const struct {
        const char* name;
        DWORD number;
    } numbers[] = {{"MajorVersion", 1}, {"MinorVersion", 0xFFFFFFFFu}};
    for (const auto& n : numbers) {
        DWORD number = 0;
        // Goes in as the buffer's capacity and comes back as the size of the value.
        DWORD size = sizeof number;
        DWORD type = REG_NONE;
        EXPECT_EQ(RegQueryValueEx(key, n.name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, REG_DWORD);
        EXPECT_EQ(size, 4u);
        EXPECT_EQ(number, n.number);
    }
    RegCloseKey(key);

    // Only the user may read the file: it carries the client's addresses.
    struct stat info {};
    ASSERT_EQ(stat(m_file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistryTest, NamesIgnoreAsciiCaseButNotDoubleByteCharacters) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano");
    EXPECT_EQ(SetText(key, "AppPath", "\\lobby"), ERROR_SUCCESS);
    RegCloseKey(key);
    // Key path and value name both differ in case from the way they were written.
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "software\\VELTRANO", "APPPATH"), "\\lobby");

    // Two different GBK characters whose trail bytes are 'A' and 'a'.
    const std::string upper =
        "\xB0"
        "A";
    // Split in two because "\xB0a" in one literal would be read as a single, longer hex escape.
    const std::string lower =
        "\xB0"
        "a";
    // Lowering each byte by itself would turn 0x41 into 0x61 and make the two names one. The
    // second text would then replace the first, and the key named by the lower character would be
    // found.
    key = Create(HKEY_CURRENT_USER, upper.c_str());
    EXPECT_EQ(SetText(key, upper.c_str(), "upper"), ERROR_SUCCESS);
    EXPECT_EQ(SetText(key, lower.c_str(), "lower"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, upper.c_str(), upper.c_str()), "upper");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, upper.c_str(), lower.c_str()), "lower");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, lower.c_str(), upper.c_str()), kNotFound);

    // A key keeps the spelling it was created with.
    key = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\VELTRANO");
    RegCloseKey(key);
    // Creating the key again in capitals must open the old one and leave its line in the file
    // alone.
    EXPECT_NE(FileText().find("[HKEY_LOCAL_MACHINE\\SoftWare\\Veltrano]\n"), std::string::npos);
}

TEST_F(RegistryTest, RootsAreSeparate) {
    const struct {
        HKEY root;
        const char* text;
    } roots[] = {
        {HKEY_CLASSES_ROOT, "classes"}, {HKEY_CURRENT_USER, "user"}, {HKEY_LOCAL_MACHINE, "machine"}};
    // All three are written before the first is read. If the roots shared storage, each read would
    // give the last text, "machine".
    for (const auto& r : roots) {
        HKEY key = Create(r.root, "Same\\Path");
        EXPECT_EQ(SetText(key, "v", r.text), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    for (const auto& r : roots) {
        EXPECT_EQ(Read(r.root, "Same\\Path", "v"), r.text);
    }
}

TEST_F(RegistryTest, QueriesFillOnlyWhatTheBufferHolds) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano");
    const std::string path = "\\home\\player\\lobby";  // 18 bytes, 19 with the terminator
    SetText(key, "AppPath", path);
    SetNumber(key, "Count", 7);
    // The size returned is the size needed, whether or not the value fitted: 19 for the path and 4
    // for the number. A text that does not fit leaves just a terminator, and with capacity 0 there
    // is no room even for that. A number is copied whole or not at all.
    const struct {
        const char* name;
        DWORD capacity;
        LONG error;
        const char* text;  // what the buffer holds afterwards
    } cases[] = {
        {"AppPath", 19, ERROR_SUCCESS, "\\home\\player\\lobby"},
        {"AppPath", 200, ERROR_SUCCESS, "\\home\\player\\lobby"},
        // Too small: no cut folder that could name another place, only an empty text.
        {"AppPath", 18, ERROR_MORE_DATA, ""},
        {"AppPath", 1, ERROR_MORE_DATA, ""},
        {"AppPath", 0, ERROR_MORE_DATA, "untouched"},
        {"Count", 3, ERROR_MORE_DATA, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " into " + std::to_string(c.capacity));
        char buffer[256] = "untouched";
        DWORD size = c.capacity;
        EXPECT_EQ(RegQueryValueEx(key, c.name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
                  c.error);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(size, std::string(c.name) == "Count" ? 4u : 19u);
    }
    // A null buffer asks for type and size only and succeeds although the size passed in is 0.
    // Callers can allocate from that answer and query again.
    DWORD size = 0;
    DWORD type = REG_NONE;
    EXPECT_EQ(RegQueryValueEx(key, "AppPath", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 19u);
    EXPECT_EQ(type, REG_SZ);
    // A buffer without a size is refused, since nothing would tell the call how much it may write.
    char buffer[8];
    EXPECT_EQ(RegQueryValueEx(key, "AppPath", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TextsAreCutAtTheirFirstNul) {
    HKEY key = Create(HKEY_CURRENT_USER, "k");
    // The size passed is 5, but the text stored is "ab".
    const char data[] = {'a', 'b', '\0', 'c', 'd'};
    EXPECT_EQ(RegSetValueEx(key, "nul", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data),
              ERROR_SUCCESS);
    // Without a terminator within the size: the size bounds the text.
    EXPECT_EQ(RegSetValueEx(key, "bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abcdef"), 3),
              ERROR_SUCCESS);
    // Null data is accepted here because the size is 0; with a size of 5 the same call is an
    // invalid parameter.
    EXPECT_EQ(RegSetValueEx(key, "empty", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, "nul"), "ab");
    // Three bytes of "abcdef" were given without a terminator; QueryText also checks that the
    // value reads back with one, as size 4.
    EXPECT_EQ(QueryText(key, "bare"), "abc");
    EXPECT_EQ(QueryText(key, "empty"), "");
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SoftWare"), ERROR_FILE_NOT_FOUND);
    // Neither a failed open nor a failed delete may create the file.
    EXPECT_FALSE(fs::exists(m_file));

    key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano");
    // The key exists now but holds no values, and a missing value gives the same error as a
    // missing key.
    EXPECT_EQ(QueryText(key, "AppPath"), kNotFound);
    EXPECT_EQ(QueryText(key, nullptr), kNotFound);
    RegCloseKey(key);
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano\\Other", &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, DeletingAKeyRemovesItsWholeTree) {
    for (const char* path :
         {"CLSID\\{4652}\\LocalServer32", "CLSID\\{4652}\\Programmable", "CLSID\\{other}"}) {
        // Each key stores its own path as default value, so a later read shows which key was
        // reached. The parent {4652} is created on the way, without a value.
        HKEY key = Create(HKEY_CLASSES_ROOT, path);
        SetText(key, nullptr, path);
        RegCloseKey(key);
    }
    // Opened before the deletion and kept open across it, to see what becomes of a handle whose
    // key disappears.
    HKEY inner = nullptr;
    ASSERT_EQ(Open(HKEY_CLASSES_ROOT, "CLSID\\{4652}\\LocalServer32", &inner), ERROR_SUCCESS);
    HKEY clsid = nullptr;
    ASSERT_EQ(Open(HKEY_CLASSES_ROOT, "clsid", &clsid), ERROR_SUCCESS);

    // The name is relative to the open key, which was itself found under a different case.
    EXPECT_EQ(RegDeleteKey(clsid, "{4652}"), ERROR_SUCCESS);

    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, "CLSID\\{4652}", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, "CLSID\\{4652}\\Programmable", &key), ERROR_FILE_NOT_FOUND);
    // The sibling under the same parent must survive with its value.
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "CLSID\\{other}", nullptr), "CLSID\\{other}");
    // A handle to a key inside the deleted tree finds its key gone.
    EXPECT_EQ(SetText(inner, nullptr, "again"), ERROR_KEY_DELETED);
    EXPECT_EQ(QueryText(inner, nullptr), "<error " + std::to_string(ERROR_KEY_DELETED) + ">");
    // Creating a subkey through such a handle must not bring the deleted branch back.
    EXPECT_EQ(RegCreateKeyEx(inner, "x", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_KEY_DELETED);
    // The key is gone but the handle is still open, so it has to be closed like any other.
    RegCloseKey(inner);

    // Created anew, the key starts empty.
    key = Create(clsid, "{4652}");
    // Neither the old default value nor the old subkey may reappear.
    EXPECT_EQ(QueryText(key, nullptr), kNotFound);
    EXPECT_EQ(Open(key, "LocalServer32", &inner), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    RegCloseKey(clsid);
}

TEST_F(RegistryTest, HandlesAreCheckedOnEveryCall) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare");
    DWORD disposition = 0;
    HKEY same = nullptr;
    // A null subkey opens the same key once more under a handle of its own. What is written
    // through one is seen through the other, yet each is closed separately.
    EXPECT_EQ(RegCreateKeyEx(key, nullptr, 0, nullptr, 0, KEY_WRITE, nullptr, &same, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_NE(same, key);
    EXPECT_EQ(SetText(same, "v", "through the second handle"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, "v"), "through the second handle");

    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    HKEY never = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x7FFF1234));
    // A closed handle, a number that was never handed out and null must all get the same error
    // from each call. Nothing is opened between the close above and this loop, so the closed value
    // has not been given to another key.
    for (HKEY stale : {key, never, static_cast<HKEY>(nullptr)}) {
        HKEY sub = nullptr;
        EXPECT_EQ(SetText(stale, "v", "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(QueryText(stale, "v"), "<error " + std::to_string(ERROR_INVALID_HANDLE) + ">");
        EXPECT_EQ(Open(stale, "a", &sub), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteKey(stale, "a"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCloseKey(stale), ERROR_INVALID_HANDLE);
    }
    // Closing the first handle must leave the second one working.
    EXPECT_EQ(QueryText(same, "v"), "through the second handle");
    EXPECT_EQ(RegCloseKey(same), ERROR_SUCCESS);
    // The predefined roots were never opened, but closing one counts as success.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegistryTest, BadArgumentsAreRefused) {
    HKEY key = Create(HKEY_CURRENT_USER, "k");
    HKEY sub = nullptr;
    const WORD shortNumber = 1;
    // The calls run while this table is being built, in the order written; the loop below only
    // compares their results.
    const struct {
        const char* what;
        LONG result;
        LONG error;
    } cases[] = {
        {"binary value", RegSetValueEx(key, "v", 0, 3, reinterpret_cast<const BYTE*>("ab"), 2),
         ERROR_INVALID_PARAMETER},
        {"two-byte number",
         RegSetValueEx(key, "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&shortNumber), 2),
         ERROR_INVALID_PARAMETER},
        {"number without data", RegSetValueEx(key, "v", 0, REG_DWORD, nullptr, 4), ERROR_INVALID_PARAMETER},
        {"text without data", RegSetValueEx(key, "v", 0, REG_SZ, nullptr, 5), ERROR_INVALID_PARAMETER},
        {"empty path part", RegCreateKeyEx(key, "a\\\\b", 0, nullptr, 0, 0, nullptr, &sub, nullptr),
         ERROR_BAD_PATHNAME},
        {"leading backslash", RegOpenKeyEx(key, "\\a", 0, 0, &sub), ERROR_BAD_PATHNAME},
        {"trailing backslash", RegCreateKeyEx(key, "a\\", 0, nullptr, 0, 0, nullptr, &sub, nullptr),
         ERROR_BAD_PATHNAME},
        {"no result", RegCreateKeyEx(key, "a", 0, nullptr, 0, 0, nullptr, nullptr, nullptr),
         ERROR_INVALID_PARAMETER},
        {"open without result", RegOpenKeyEx(key, nullptr, 0, 0, nullptr), ERROR_INVALID_PARAMETER},
        {"delete a root", RegDeleteKey(HKEY_LOCAL_MACHINE, ""), ERROR_INVALID_PARAMETER},
        {"delete the key itself", RegDeleteKey(key, nullptr), ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.error) << c.what;
    }
    // Refused calls must leave nothing behind. Two of the bad paths begin with a valid part "a",
    // which must not have been created before the error was noticed.
    EXPECT_EQ(Open(key, "a", &sub), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryText(key, "v"), kNotFound);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AnyTextSurvivesTheFile) {
    const char* const texts[] = {
        "",
        "with \"quotes\"",
        "100% and %41",
        "line\r\nbreak\tand tab",
        "[HKEY_LOCAL_MACHINE\\x]",
        "\"=sz:\"",
        " spaces around ",
        "五子棋 黑方",
        "\xB0\x5C",  // a GBK character whose trail byte is a backslash
        "\x7F\x01\xFF",
    };
    // Each text serves as part of a key path, as value name and as data. The added "k" keeps the
    // empty text from giving an empty path part, which would be refused. All texts are written
    // before any is read, so two that clashed in the file would show.
    for (const char* text : texts) {
        HKEY key = Create(HKEY_CURRENT_USER, (std::string("keys\\") + text + "k").c_str());
        EXPECT_EQ(SetText(key, text, text), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    for (const char* text : texts) {
        // Escaping has to cover the escape sign itself: if "%41" were stored as it is, it would
        // come back as "A".
        EXPECT_EQ(Read(HKEY_CURRENT_USER, (std::string("keys\\") + text + "k").c_str(), text), text);
    }
    // The trail byte 0x5C did not split the key in two.
    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, "keys\\\xB0", &key), ERROR_FILE_NOT_FOUND);

    for (char c : FileText()) {
        // Everything outside printable ASCII has to be escaped in the file, and 0x7F counts as not
        // printable. The cast in the message makes a high byte print as 128 to 255 and not as a
        // negative number.
        const bool printable = c >= 0x20 && c < 0x7F;
        EXPECT_TRUE(printable || c == '\n') << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    }
}

TEST_F(RegistryTest, EmptyKeysAreKept) {
    // A key without any value must still get its line in the file, or the open below would not
    // find it.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID\\{4652}\\Programmable"));
    HKEY key = nullptr;
    EXPECT_EQ(Open(HKEY_CLASSES_ROOT, "CLSID\\{4652}\\Programmable", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, EveryCallSeesTheFileAsItIsNow) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano");
    SetText(key, "AppPath", "\\old");
    // Another process, the lobby, rewrites the file.
    WriteFile("tarvik registry 1\n[HKEY_LOCAL_MACHINE\\SoftWare\\Veltrano]\n\"AppPath\"=sz:\"\\new\"\n");
    // Read through the handle opened before the rewrite: a value remembered with the handle would
    // still give "\old".
    EXPECT_EQ(QueryText(key, "AppPath"), "\\new");
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFilesReadAsEmpty) {
    // A valid file that most cases spoil in one place. Its value is "x", so a reader that kept the
    // lines before the damage would return that instead of not found; one bad line must discard
    // the whole file.
    const std::string good =
        "tarvik registry 1\n[HKEY_LOCAL_MACHINE\\SoftWare\\Veltrano]\n\"AppPath\"=sz:\"x\"\n";
    // The four zero bytes need an explicit length, since a plain literal would end at the first.
    // 4294967296 is one more than a DWORD can hold. Bytes outside printable ASCII are damage when
    // they appear unescaped, as are escapes without two hex digits.
    const std::string files[] = {
        "",
        "garbage",
        std::string("\0\0\0\0", 4),
        "tarvik registry 1",
        "tarvik registry 2\n[HKEY_LOCAL_MACHINE\\SoftWare\\Veltrano]\n\"AppPath\"=sz:\"x\"\n",
        good.substr(0, good.size() - 1),  // cut inside the last line
        good + "\"Orphan\"",
        "tarvik registry 1\n\"AppPath\"=sz:\"x\"\n[HKEY_LOCAL_MACHINE\\SoftWare\\Veltrano]\n",
        good + "[HKEY_NOWHERE\\a]\n",
        good + "[HKEY_LOCAL_MACHINE\\\\a]\n",
        good + "[HKEY_LOCAL_MACHINE\\a\n",
        good + "\"v\"=sz:\"%4\"\n",
        good + "\"v\"=sz:\"%zz\"\n",
        good + "\"v\"=sz:\"a\"b\"\n",
        good + "\"v\"=sz:\"\xB0\xA1\"\n",
        good + "\"v\"=sz:\"tab\there\"\n",
        good + "\"v\"=sz:\"x\r\n",
        good + "\"v\"=dword:4294967296\n",
        good + "\"v\"=dword:-1\n",
        good + "\"v\"=dword:\n",
        good + "\"v\"=binary:00\n",
        good + "\"v\n",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        WriteFile(text);
        EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", "AppPath"), kNotFound);
        // The next change writes a sound file again.
        HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano");
        // Saving replaces the damaged content, so the value can be read back right after.
        EXPECT_EQ(SetText(key, "AppPath", "\\lobby"), ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano", "AppPath"), "\\lobby");
    }
}

TEST_F(RegistryTest, ChangesLeaveNoTemporaryFilesBehind) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "SoftWare\\Veltrano");
    // Each call saves the file anew, so three rounds would leave three temporary files if they
    // were not cleaned up.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SetNumber(key, "n", i), ERROR_SUCCESS);
    }
    RegCloseKey(key);
    // The lock file stays on purpose and is part of the expected content.
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"registry", "registry.lock"}));
}

TEST_F(RegistryTest, AFailedSaveIsReportedAndLeavesNoTemporaryFile) {
    // A folder where the file should be: the rename over it fails.
    fs::create_directories(m_file / "in the way");
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_CANTWRITE);
    // The handle must not be given out when the key could not be saved.
    EXPECT_EQ(key, nullptr);
    // A root needs no opening, so a plain value write can be tried although no key could be
    // created.
    EXPECT_EQ(RegSetValueEx(HKEY_LOCAL_MACHINE, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_CANTWRITE);
    // The "registry" listed here is the folder put in the way, not a saved file.
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"registry", "registry.lock"}));
}

TEST_F(RegistryTest, TheFileLivesInTheUsersConfigurationFolder) {
    const CEnvironmentGuard keepHome("HOME");
    const CEnvironmentGuard keepXdg("XDG_CONFIG_HOME");
    const std::string dir = m_dir.string();
    const struct {
        bool setXdg;
        std::string xdg;
        std::string expected;
    } cases[] = {
        {false, "", dir + "/home/.config/tarvik/registry"},
        {true, "", dir + "/home/.config/tarvik/registry"},
        {true, "relative/config", dir + "/home/.config/tarvik/registry"},
        {true, dir + "/xdg", dir + "/xdg/tarvik/registry"},
    };
    unsetenv("TARVIK_REGISTRY");
    setenv("HOME", (dir + "/home").c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.setXdg) {
            setenv("XDG_CONFIG_HOME", c.xdg.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        RegCloseKey(Create(HKEY_CURRENT_USER, "where"));
        EXPECT_TRUE(fs::is_regular_file(c.expected));
        struct stat info {};
        EXPECT_EQ(stat(fs::path(c.expected).parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        fs::remove_all(dir + "/home");
        fs::remove_all(dir + "/xdg");
    }
}

}  // namespace
