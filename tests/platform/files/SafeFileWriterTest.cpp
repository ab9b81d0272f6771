/*
 * Checks that CSafeFileWriter replaces a file as a whole or leaves it alone. The usual order is
 * Open, which makes a temporary file beside the target, then writing to GetTempPath through a
 * separate CFile, then Commit, which puts the result in the target's place. The tests follow this
 * order or break it at some step, then look at the target and at the number of entries in the
 * folder, which shows whether a temporary file stayed behind.
 */
#include "platform/base/SafeFileWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Closes the file before returning, so that a later Commit works on finished content. Errors reach
// the caller as CFileException.
void WriteThroughFile(const CString& path, const std::string& content) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(content.data(), static_cast<UINT>(content.size()));
    file.Close();
}

// Files written by this process may not grow past the limit while it lives, as on a full disk.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails with an error instead. Only the soft limit is lowered, because an
    // ordinary process could not raise the hard one again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so the old handler is never in force together with the low
        // limit.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int);
};

TEST(SafeFileWriter, CommitReplacesTheFileAndLeavesNothingElse) {
    CScratchFolder folder;
    folder.Put("Tarvik.ini", "old");
    {
        CSafeFileWriter writer(folder.Windows("Tarvik.ini").c_str());
        ASSERT_TRUE(writer.Open());
        // The target and the temporary file.
        EXPECT_EQ(folder.Count(), 2u);
        WriteThroughFile(writer.GetTempPath(), "[tarvik]\r\n");
        EXPECT_EQ(folder.Get("Tarvik.ini"), "old");
        EXPECT_TRUE(writer.Commit());
        // The first Commit used up the temporary file, so there is nothing left to put in place.
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(folder.Get("Tarvik.ini"), "[tarvik]\r\n");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(SafeFileWriter, CreatesAFileThatDidNotExist) {
    CScratchFolder folder;
    CSafeFileWriter writer(folder.Windows("棋局_1234.wzr").c_str());
    ASSERT_TRUE(writer.Open());
    WriteThroughFile(writer.GetTempPath(), "record");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(folder.Get("棋局_1234.wzr"), "record");
}

TEST(SafeFileWriter, TheTemporaryFileIsHiddenBesideTheTargetAndKeepsItsName) {
    CScratchFolder folder;
    std::string target = folder.Windows("resumesGobangManager.dat");
    CSafeFileWriter writer(target.c_str());
    EXPECT_TRUE(writer.GetTempPath().IsEmpty());
    ASSERT_TRUE(writer.Open());
    std::string temp = writer.GetTempPath().str();
    const std::string folderPart = folder.Windows();
    // The path must start with the folder, and the rest must hold no backslash, so the file lies
    // directly beside the target. A rename within one folder does not have to cross file systems,
    // which rename cannot do.
    ASSERT_EQ(temp.compare(0, folderPart.size(), folderPart), 0) << temp;
    std::string name = temp.substr(folderPart.size());
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_EQ(name[0], '.');
    EXPECT_TRUE(name.ends_with(".resumesGobangManager.dat")) << name;
    // A writer that is already open refuses a second Open.
    EXPECT_FALSE(writer.Open());
}

TEST(SafeFileWriter, AFailedWriteLeavesTheOldFileIntact) {
    CScratchFolder folder;
    folder.Put("game.wzr", "the old record");
    {
        CSafeFileWriter writer(folder.Windows("game.wzr").c_str());
        ASSERT_TRUE(writer.Open());
        // The 64 bytes below cannot fit into 16. Being declared after the writer, the limit is
        // lifted before the writer is destroyed.
        FileSizeLimit full(16);
        try {
            WriteThroughFile(writer.GetTempPath(), std::string(64, 'n'));
            ADD_FAILURE() << "the write went through";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
    }
    EXPECT_EQ(folder.Get("game.wzr"), "the old record");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(SafeFileWriter, AWriterDroppedWithoutCommitChangesNothing) {
    CScratchFolder folder;
    folder.Put("game.wzr", "old");
    {
        CSafeFileWriter writer(folder.Windows("game.wzr").c_str());
        ASSERT_TRUE(writer.Open());
        WriteThroughFile(writer.GetTempPath(), "half");
    }
    EXPECT_EQ(folder.Get("game.wzr"), "old");
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(SafeFileWriter, AFailedRenameKeepsTheTargetAndCleansUp) {
    CScratchFolder folder;
    // A folder with something in it cannot be replaced by renaming a file over it, so everything
    // works up to Commit, which must fail.
    std::filesystem::create_directories(folder.Native("taken/inside"));
    {
        CSafeFileWriter writer(folder.Windows("taken").c_str());
        ASSERT_TRUE(writer.Open());
        WriteThroughFile(writer.GetTempPath(), "content");
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native("taken/inside")));
    EXPECT_EQ(folder.Count(), 1u);
}

TEST(SafeFileWriter, OpenFailsWhereNoFileCanBeMade) {
    CScratchFolder folder;
    // A folder that does not exist, a folder without a file name, and an empty path. Commit after
    // such a failed Open must return false too.
    const std::string refused[] = {folder.Windows("missing\\a.wzr"), folder.Windows(), ""};
    for (const auto& path : refused) {
        CSafeFileWriter writer(path.c_str());
        EXPECT_FALSE(writer.Open()) << path;
        EXPECT_FALSE(writer.Commit());
    }
}

TEST(SafeFileWriter, TheReplacementKeepsThePermissionsOfTheFileItReplaces) {
    CScratchFolder folder;
    folder.Put("game.wzr", "old");
    // A new file under the common umask of 022 would get 0644, so 0640 shows that the mode was
    // taken from the old file.
    std::filesystem::permissions(folder.Native("game.wzr"), std::filesystem::perms(0640));
    CSafeFileWriter writer(folder.Windows("game.wzr").c_str());
    ASSERT_TRUE(writer.Open());
    WriteThroughFile(writer.GetTempPath(), "new");
    ASSERT_TRUE(writer.Commit());
    struct stat st {};
    ASSERT_EQ(stat(folder.Native("game.wzr").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
