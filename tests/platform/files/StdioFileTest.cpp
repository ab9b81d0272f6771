/*
 * Checks text files through CStdioFile, which strips line ends when reading and writes each line
 * feed as CR LF. The reading tests put raw bytes on disk and collect the lines with ReadLines; the
 * writing test goes the other way and compares the raw bytes. The last tests cover refusals: Open
 * returns false with a cause for a mode or path it does not take, while calls on a closed file or
 * in the wrong direction throw.
 */
#include "platform/mfc/StdioFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/Exceptions.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Reads from the current position until ReadString returns false. An empty line still returns
// true, so it is kept as an empty string and does not end the loop.
std::vector<std::string> ReadLines(CStdioFile& file) {
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line)) {
        lines.push_back(line.str());
    }
    return lines;
}

TEST(TextFileReading, LinesComeBackWithoutTheirEnds) {
    struct Case {
        std::string disk;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not start another, so "one\r\ntwo\r\n" gives two lines,
    // and a last line without an end counts as well. In "a\r\n\r\n\nb" the second CR LF and the
    // lone LF each close an empty line, which gives a, two empty lines and b.
    const std::vector<Case> cases = {
        {"", {}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"a\r\n\r\n\nb", {"a", "", "", "b"}},
        // Only the CR right before the LF belongs to the line end.
        {"a\r\r\nb\rc\r\n", {"a\r", "b\rc"}},
        // GBK trail bytes are never taken for line ends or cut off.
        {"title=五子棋\r\n誠=1\r\n", {"title=五子棋", "誠=1"}},
        {std::string(10000, 'x') + "\r\ny", {std::string(10000, 'x'), "y"}},
    };
    for (const auto& c : cases) {
        // Cut to 40 bytes so that the line of 10000 characters does not flood a failure message.
        SCOPED_TRACE(c.disk.substr(0, 40));
        CScratchFolder folder;
        folder.Put("a.ini", c.disk);
        CStdioFile file;
        ASSERT_TRUE(file.Open(folder.Windows("a.ini").c_str(), CFile::modeRead | CFile::typeText));
        EXPECT_EQ(ReadLines(file), c.lines);
        CString untouched("kept");
        // The end is lasting: one more read after the loop gives false again.
        EXPECT_FALSE(file.ReadString(untouched));
    }
}

TEST(TextFileReading, SeekToBeginReadsFromTheFirstLineAgain) {
    CScratchFolder folder;
    folder.Put("a.ini", "[x]\r\nk=1\r\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.Windows("a.ini").c_str(), CFile::modeRead));
    // The first pass runs to the end of the file, so SeekToBegin has to undo the end state as well
    // as the position.
    EXPECT_EQ(ReadLines(file).size(), 2u);
    file.SeekToBegin();
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"[x]", "k=1"}));
}

TEST(TextFileWriting, LineFeedsBecomeCrLfOnDisk) {
    CScratchFolder folder;
    // Longer than the new text, so a file that was not emptied on opening would show its old tail.
    folder.Put("a.ini", "old content that is longer than the new one\r\n");
    CStdioFile file;
    ASSERT_TRUE(
        file.Open(folder.Windows("a.ini").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    file.WriteString("[tarvik]\n");
    // A line feed is converted wherever it stands, and a line may be put together from several
    // calls: this one and the next give a and b, each followed by CR LF.
    file.WriteString("a\nb");
    file.WriteString("\n");
    file.WriteString("名=誠\n");
    // Every line is on disk before Close.
    EXPECT_EQ(folder.Get("a.ini"), "[tarvik]\r\na\r\nb\r\n名=誠\r\n");
    file.Close();
    EXPECT_EQ(folder.Get("a.ini"), "[tarvik]\r\na\r\nb\r\n名=誠\r\n");
}

TEST(TextFileOpening, RefusesWhatItCannotDo) {
    CScratchFolder folder;
    folder.Put("a.ini", "x\r\n");
    std::filesystem::create_directory(folder.Native("sub"));
    struct Case {
        const char* name;
        UINT flags;
        int cause;
    };
    const Case cases[] = {
        {"missing.ini", CFile::modeRead, CFileException::fileNotFound},
        {"sub", CFile::modeRead, CFileException::accessDenied},
        {"nofolder\\a.ini", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        // Reading and writing one text file, or writing without emptying it, is not offered.
        {"a.ini", CFile::modeReadWrite, CFileException::genericException},
        {"a.ini", CFile::modeWrite, CFileException::genericException},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStdioFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(folder.Windows(c.name).c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
    }
    // The cases share one folder, so this shows that neither refused mode emptied or changed the
    // file.
    EXPECT_EQ(folder.Get("a.ini"), "x\r\n");
}

TEST(TextFileErrors, ReadingAndWritingAClosedOrWrongWayFileThrows) {
    CScratchFolder folder;
    folder.Put("a.ini", "x\r\n");
    CString line;
    // This one was never opened, and it must throw rather than report an end of file.
    CStdioFile closed;
    EXPECT_THROW(closed.ReadString(line), CFileException);
    EXPECT_THROW(closed.WriteString("x\n"), CFileException);
    EXPECT_THROW(closed.SeekToBegin(), CFileException);

    CStdioFile reading;
    ASSERT_TRUE(reading.Open(folder.Windows("a.ini").c_str(), CFile::modeRead));
    EXPECT_THROW(reading.WriteString("y\n"), CFileException);
    CStdioFile writing;
    // Opened with modeCreate, since writing alone is refused; reading from it must then throw.
    ASSERT_TRUE(writing.Open(folder.Windows("b.ini").c_str(), CFile::modeCreate | CFile::modeWrite));
    EXPECT_THROW(writing.ReadString(line), CFileException);
}

}  // namespace
