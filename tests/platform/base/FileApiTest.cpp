/*
 * Runs the Win32-style file, attribute and folder calls against real files in a scratch folder.
 * The folder's Windows form of a path goes to the calls under test, while its Native form goes to
 * std::filesystem, which prepares the ground or checks the outcome independently. Failures are
 * reported by a return value together with GetLastError, so tests that compare the code set it to
 * ERROR_SUCCESS first. The current folder belongs to the whole process, so the tests that change
 * it use a fixture that restores it.
 */
#include "platform/base/FileApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/KernelObjectTable.h"
#include "platform/base/LastError.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The caller must close the handle. Failure is INVALID_HANDLE_VALUE and not null, so a test for
// null would miss it.
HANDLE OpenForReading(const std::string& path) {
    return CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(FileHandles, ReadAWholeFileBySize) {
    CScratchFolder folder;
    folder.Put("预览.gif", "GIF89a-preview");
    HANDLE file = OpenForReading(folder.Windows("预览.gif"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // A value the call has to overwrite, which shows that the high half is written even when it is
    // zero.
    DWORD high = 99;
    ASSERT_EQ(GetFileSize(file, &high), 14u);
    EXPECT_EQ(high, 0u);
    std::string data(14, '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, data.data(), 14, &read, nullptr));
    EXPECT_EQ(read, 14u);
    EXPECT_EQ(data, "GIF89a-preview");
    // At the end: success with nothing read.
    EXPECT_TRUE(ReadFile(file, data.data(), 14, &read, nullptr));
    // The return value does not tell the end of the file from a normal read; only the count of
    // zero does.
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FileHandles, OpeningFailsWithTheReason) {
    CScratchFolder folder;
    folder.Put("plain", "x");
    std::filesystem::create_directory(folder.Native("sub"));
    struct Case {
        const char* name;
        DWORD error;
    };
    // The second path uses a plain file as a folder, so the path is at fault and not the last
    // name. The third exists but is a folder, which cannot be opened as a file.
    const Case cases[] = {
        {"missing.gif", ERROR_FILE_NOT_FOUND},
        {"plain\\inside.gif", ERROR_PATH_NOT_FOUND},
        {"sub", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a code left by the previous one cannot satisfy the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(OpenForReading(folder.Windows(c.name)), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Only reading an existing file is offered.
    SetLastError(ERROR_SUCCESS);
    // The file exists and can be read, so the refusal must come from the arguments and not from
    // the disk.
    EXPECT_EQ(CreateFile(folder.Windows("plain").c_str(), GENERIC_READ | 0x40000000u, 0, nullptr,
                         OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(FileHandles, AClosedOrMadeUpHandleIsRefused) {
    CScratchFolder folder;
    folder.Put("a", "abc");
    HANDLE file = OpenForReading(folder.Windows("a"));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(file));
    // A closed handle, the two special values and a number that was never given out. None may be
    // followed as a pointer; each has to fail with the same error.
    const HANDLE refused[] = {file, nullptr, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x12345678)};
    for (HANDLE h : refused) {
        char c = 0;
        // Starts at 7 to show that a refused read still sets the count to zero.
        DWORD read = 7;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(ReadFile(h, &c, 1, &read, nullptr));
        EXPECT_EQ(read, 0u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
        EXPECT_FALSE(CloseHandle(h));
    }
}

TEST(FileHandles, HandlesAreNeverReused) {
    CScratchFolder folder;
    folder.Put("a", "abc");
    HANDLE first = OpenForReading(folder.Windows("a"));
    CloseHandle(first);
    // Opened right after the close, when a freed value would be the easiest one to hand out again.
    // Refusing closed handles depends on this: with reuse, a stale handle would reach a different
    // file.
    HANDLE second = OpenForReading(folder.Windows("a"));
    EXPECT_NE(first, second);
    CloseHandle(second);
}

TEST(FileAttributes, TellFoldersFromFilesAndMissingPaths) {
    CScratchFolder folder;
    folder.Put("a.png", "x");
    std::filesystem::create_directory(folder.Native("ZuqShow"));
    struct Case {
        const char* name;
        DWORD attributes;
    };
    // The empty name stands for the scratch folder itself. A trailing backslash is accepted after
    // a folder but not after a file, so a.png with one counts as missing.
    const Case cases[] = {
        {"a.png", FILE_ATTRIBUTE_NORMAL},        {"ZuqShow", FILE_ATTRIBUTE_DIRECTORY},
        {"ZuqShow\\", FILE_ATTRIBUTE_DIRECTORY}, {"", FILE_ATTRIBUTE_DIRECTORY},
        {"missing", INVALID_FILE_ATTRIBUTES},    {"a.png\\", INVALID_FILE_ATTRIBUTES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetFileAttributes(folder.Windows(c.name).c_str()), c.attributes);
    }
    EXPECT_TRUE(SetFileAttributes(folder.Windows("ZuqShow").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(SetFileAttributes(folder.Windows("missing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(Folders, CreateDirectoryMakesOneLevel) {
    CScratchFolder folder;
    struct Case {
        const char* name;
        bool made;
        DWORD error;
    };
    // The rows run in order and build on each other. ZuqShow exists from the second row on, and
    // 2024 fails until its parent has been made, because only the last level is created.
    const Case cases[] = {
        {"ZuqShow", true, ERROR_SUCCESS},
        {"ZuqShow", false, ERROR_ALREADY_EXISTS},
        {"ZuqShow\\", false, ERROR_ALREADY_EXISTS},
        {"棋谱\\2024", false, ERROR_PATH_NOT_FOUND},
        {"棋谱", true, ERROR_SUCCESS},
        {"棋谱\\2024\\", true, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateDirectory(folder.Windows(c.name).c_str(), nullptr), c.made ? TRUE : FALSE);
        // On success the code is still the ERROR_SUCCESS set before the call.
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native("棋谱/2024")));
}

class CurrentFolderFixture : public ::testing::Test {
protected:
    void SetUp() override { m_saved = std::filesystem::current_path(); }
    // Runs before m_folder is destroyed, so the process has left the scratch folder by then.
    void TearDown() override { std::filesystem::current_path(m_saved); }

    std::filesystem::path m_saved;
    CScratchFolder m_folder;
};

TEST_F(CurrentFolderFixture, CurrentDirectoryIsInWindowsForm) {
    std::filesystem::create_directory(m_folder.Native("记录"));
    std::string expected = m_folder.Windows("记录");
    // Set with a trailing backslash but reported without one. The returned length leaves out the
    // terminator.
    ASSERT_TRUE(SetCurrentDirectory((expected + "\\").c_str()));
    char buffer[MAX_PATH] = {};
    EXPECT_EQ(GetCurrentDirectory(MAX_PATH, buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(m_folder.Native("记录")));
}

TEST_F(CurrentFolderFixture, ATooSmallBufferGetsTheSizeNeededAndStaysUntouched) {
    ASSERT_TRUE(SetCurrentDirectory(m_folder.Windows().c_str()));
    std::string expected = m_folder.Windows();
    // Windows() without a name ends in a backslash, which the reported folder does not have.
    expected.pop_back();
    char buffer[MAX_PATH];
    std::memset(buffer, '#', sizeof buffer);
    auto exact = static_cast<DWORD>(expected.size());
    // The result has two meanings: with too little room it is the size needed including the
    // terminator, on success the length without it. A buffer of exactly the text's length is one
    // byte too small.
    EXPECT_EQ(GetCurrentDirectory(exact, buffer), exact + 1);
    EXPECT_EQ(buffer[0], '#');
    // Size zero with a null buffer is the way to ask for the size needed.
    EXPECT_EQ(GetCurrentDirectory(0, nullptr), exact + 1);
    EXPECT_EQ(GetCurrentDirectory(exact + 1, buffer), exact);
    EXPECT_EQ(std::string(buffer), expected);
}

TEST_F(CurrentFolderFixture, SetCurrentDirectoryRefusesAMissingFolder) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(SetCurrentDirectory(m_folder.Windows("missing").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A refused change leaves the process in the folder where it was.
    EXPECT_EQ(std::filesystem::current_path(), m_saved);
}

}  // namespace
