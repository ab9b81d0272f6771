/*
 * Checks opening, reading, writing and closing with CFile on real files, with a fresh scratch
 * folder for each test. CFile gets the path that the folder's Windows call returns, while contents
 * are mostly prepared and checked through the folder itself, so CFile is not its own witness.
 * Failures to open are checked in both forms: the constructor throws a CFileException, and Open
 * returns false and fills in an exception object if it is given one.
 */
#include "platform/mfc/File.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/Exceptions.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Turns the exception of a failed constructor into its cause and checks on the way that it carries
// the path as it was passed in. A file that does open gives none.
int OpenFailureCause(const std::string& path, UINT flags) {
    try {
        CFile file(path.c_str(), flags);
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_strFileName, path.c_str());
        return e.m_cause;
    }
    return CFileException::none;
}

TEST(FileOpening, AFailedOpenThrowsItsCause) {
    CScratchFolder folder;
    folder.Put("plain", "x");
    std::filesystem::create_directory(folder.Native("sub"));
    struct Case {
        const char* name;
        UINT flags;
        int cause;
    };
    // The parent decides between two causes: one that does not exist gives fileNotFound, one that
    // is a plain file gives badPath.
    const Case cases[] = {
        {"missing.wzr", CFile::modeRead | CFile::shareDenyWrite, CFileException::fileNotFound},
        {"missing.wzr", CFile::modeReadWrite, CFileException::fileNotFound},
        {"nofolder\\a.wzr", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {"plain\\a.wzr", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        // A folder is not a file, for reading or for writing.
        {"sub", CFile::modeRead, CFileException::accessDenied},
        {"sub", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenFailureCause(folder.Windows(c.name), c.flags), c.cause);
    }
}

TEST(FileOpening, OpenReportsFailureWithoutThrowing) {
    CScratchFolder folder;
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(folder.Windows("missing").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // The exception object is optional; without it the caller learns only that the open failed.
    EXPECT_FALSE(file.Open(folder.Windows("missing").c_str(), CFile::modeRead));
}

TEST(FileOpening, CreateEmptiesAnExistingFileAndReadWriteKeepsIt) {
    CScratchFolder folder;
    folder.Put("a.wzr", "old content");
    {
        // Without modeCreate the content stays: "old content" is 11 bytes long.
        CFile file(folder.Windows("a.wzr").c_str(), CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 11u);
        char head[3] = {};
        EXPECT_EQ(file.Read(head, 3), 3u);
        EXPECT_EQ(std::string(head, 3), "old");
    }
    {
        CFile file(folder.Windows("a.wzr").c_str(), CFile::modeCreate | CFile::modeWrite);
        // The file is already empty after the open, before anything is written.
        EXPECT_EQ(file.GetLength(), 0u);
        file.Write("new", 3);
        file.Close();
    }
    EXPECT_EQ(folder.Get("a.wzr"), "new");
}

TEST(FileReading, ReadsStopAtTheEndWithAShortCount) {
    CScratchFolder folder;
    folder.Put("five", "12345");
    CFile file(folder.Windows("five").c_str(), CFile::modeRead | CFile::shareDenyWrite);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    // Three of the five bytes are gone, so a request for 8 yields 2, placed at the start of the
    // buffer. At the end a read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "45");
    EXPECT_EQ(file.Read(buffer, 8), 0u);
}

TEST(FileReading, GbkPathsNameTheUtf8File) {
    CScratchFolder folder;
    folder.Put("棋谱誠.wzr", "abc");
    CFile file(folder.Windows("棋谱誠.wzr").c_str(), CFile::modeRead);
    // The open succeeds only if the converted path leads to the file Put made under the same name;
    // the length of 3 confirms the match.
    EXPECT_EQ(file.GetLength(), 3u);
}

TEST(FileErrors, UsingTheWrongDirectionThrows) {
    CScratchFolder folder;
    folder.Put("a", "abc");
    CFile reading(folder.Windows("a").c_str(), CFile::modeRead);
    EXPECT_THROW(reading.Write("x", 1), CFileException);
    // This file does not exist yet, so the failing read below is due to the open mode and not to
    // the file.
    CFile writing(folder.Windows("b").c_str(), CFile::modeCreate | CFile::modeWrite);
    char c = 0;
    EXPECT_THROW(writing.Read(&c, 1), CFileException);
}

TEST(FileErrors, AClosedFileThrowsAndClosesAgainQuietly) {
    CScratchFolder folder;
    folder.Put("a", "abc");
    CFile file(folder.Windows("a").c_str(), CFile::modeRead);
    // After this, reading and asking for the length both throw, while a second Close is accepted.
    file.Close();
    char c = 0;
    EXPECT_THROW(file.Read(&c, 1), CFileException);
    EXPECT_THROW(file.GetLength(), CFileException);
    EXPECT_NO_THROW(file.Close());
}

}  // namespace
