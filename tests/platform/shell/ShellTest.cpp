/*
 * Starts real processes through ShellExecute and WinExec and checks what reached them. A fake
 * program stands in for the browser or tool; environment variables tell it where to report and
 * which descriptor to look for, and its report comes back through a named pipe. A test launches
 * first and then reads the pipe once per successful launch, since reading without a writer would
 * wait forever. The remaining cases check the error codes for refused or impossible launches and
 * that no child process is left behind.
 */
#include "platform/shell/Shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/PathMap.h"

namespace {

namespace fs = std::filesystem;

// The fake program writes what it was started with into a pipe; reading the pipe waits for it.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds
        // the real folder name.
        std::string pattern = (fs::temp_directory_path() / "shell-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_out = m_dir / "out";
        ASSERT_EQ(mkfifo(m_out.c_str(), 0600), 0);
        // Set in our own environment because started programs inherit it.
        setenv("TARVIK_FAKE_OUT", m_out.c_str(), 1);
        // A descriptor the started programs must not inherit, as the game socket.
        m_secret = open("/dev/null", O_RDONLY);
        setenv("TARVIK_FAKE_FD", std::to_string(m_secret).c_str(), 1);
        // Relative to the working directory, so the tests must run from the folder that contains
        // data.
        m_fake = fs::absolute("data/fake-program");
        setenv("TARVIK_BROWSER", m_fake.c_str(), 1);
    }
    void TearDown() override {
        close(m_secret);
        unsetenv("TARVIK_BROWSER");
        fs::remove_all(m_dir);
    }

    // What the fake program wrote: its path, its arguments, and whether it inherited the descriptor.
    std::vector<std::string> Started() const {
        // Opening a pipe for reading blocks until the program opens it for writing, and read
        // returns 0 once the last writer has closed it. Together these wait for the full report
        // without any sleep or timeout.
        const int fd = open(m_out.c_str(), O_RDONLY);
        std::string text;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
        std::vector<std::string> fields;
        // Fields are ended, not separated, by zero bytes, so empty arguments survive: "p", zero,
        // zero, "q", zero gives "p", "" and "q".
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\0', start);
            fields.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return fields;
    }
    // The started program belongs to init at once: we have no child left, running or dead.
    static void ExpectNoChildren() {
        errno = 0;
        // With WNOHANG, waitpid returns 0 for a child still running and its process id for a dead
        // one not yet collected. Only -1 with ECHILD means there is none of either kind.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    // ShellExecute reports through its handle: a value above 32 is success, anything else is an
    // error code. As an integer it can be compared with both.
    static std::uintptr_t Open(const char* operation, const char* file, const char* parameters) {
        return reinterpret_cast<std::uintptr_t>(
            ShellExecute(nullptr, operation, file, parameters, nullptr, SW_SHOWNORMAL));
    }

    fs::path m_dir;
    fs::path m_out;
    fs::path m_fake;
    int m_secret = -1;
};

TEST_F(ShellTest, WebAddressesOpenInTheBrowser) {
    // Characters such as &, $( ) and ; must arrive unchanged as one argument, which they wouldn't
    // if a shell handled the line. The operation is matched without case, and null counts as
    // "open".
    const struct {
        const char* operation;
        const char* address;
        std::string passed;
    } cases[] = {
        {"open", "http://example.com/zuqcom/finance/", "http://example.com/zuqcom/finance/"},
        {"open", "https://example.com:8443/help?a=1&b=$(x)", "https://example.com:8443/help?a=1&b=$(x)"},
        {"Open", "HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"},
        {nullptr, "http://example.com/;rm", "http://example.com/;rm"},
        // GBK in the address reaches the browser as UTF-8.
        {"open", "http://example.com/帮助",
         "http://example.com/" + std::string(reinterpret_cast<const char*>(u8"帮助"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // An assertion rather than an expectation: if nothing was started, the test must stop here
        // instead of blocking in Started.
        ASSERT_GT(Open(c.operation, "IExplore.exe", c.address), 32u);
        EXPECT_EQ(Started(), (std::vector<std::string>{m_fake.string(), c.passed, "not inherited"}));
        ExpectNoChildren();
    }
}

TEST_F(ShellTest, OnlyWebAddressesAreOpened) {
    // A bad address gives SE_ERR_ACCESSDENIED, while a wrong operation or program gives
    // SE_ERR_NOASSOC even when the address is good. The addresses include one that begins with an
    // option, some with a blank or line break, and some with no host.
    const struct {
        const char* operation;
        const char* file;
        const char* parameters;
        std::uintptr_t error;
    } cases[] = {
        {"open", "IExplore.exe", "file:///etc/passwd", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "javascript:alert(1)", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "ftp://example.com/", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "--new-window http://example.com", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "http://example.com/a b", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "http://example.com/\nx", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "http://", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "http:///etc/passwd", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "httpx://example.com", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", "", SE_ERR_ACCESSDENIED},
        {"open", "IExplore.exe", nullptr, SE_ERR_ACCESSDENIED},
        {"print", "IExplore.exe", "http://example.com", SE_ERR_NOASSOC},
        {"open", "notepad.exe", "http://example.com", SE_ERR_NOASSOC},
        {"open", "http://example.com", nullptr, SE_ERR_NOASSOC},
        {"open", nullptr, "http://example.com", SE_ERR_NOASSOC},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Open(c.operation, c.file, c.parameters), c.error)
            << (c.parameters ? c.parameters : "(null)");
    }
    // Had any of them started the browser, its arguments would be read here too.
    ASSERT_GT(Open("open", "IExplore.exe", "http://example.com/after"), 32u);
    EXPECT_EQ(Started(),
              (std::vector<std::string>{m_fake.string(), "http://example.com/after", "not inherited"}));
}

TEST_F(ShellTest, TheBrowserIsFoundOnThePathOrReportedMissing) {
    // Copied into a string because changing PATH may invalidate the pointer that getenv returned.
    const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The first folder doesn't exist, so the search has to carry on to the second.
    setenv("PATH", ("/nonexistent:" + fs::absolute("data").string()).c_str(), 1);
    setenv("TARVIK_BROWSER", "fake-program", 1);
    ASSERT_GT(Open("open", "IExplore.exe", "http://example.com/"), 32u);
    EXPECT_EQ(Started().at(1), "http://example.com/");

    setenv("TARVIK_BROWSER", "no-such-browser", 1);
    EXPECT_EQ(Open("open", "IExplore.exe", "http://example.com/"),
              static_cast<std::uintptr_t>(ERROR_FILE_NOT_FOUND));
    setenv("PATH", savedPath.c_str(), 1);
    // A full path is not searched for on PATH, so this checks the other way a browser can be
    // missing.
    setenv("TARVIK_BROWSER", (m_dir / "no-such-browser").c_str(), 1);
    EXPECT_EQ(Open("open", "IExplore.exe", "http://example.com/"),
              static_cast<std::uintptr_t>(ERROR_FILE_NOT_FOUND));
    ExpectNoChildren();
}

TEST_F(ShellTest, ACommandLineStartsItsProgramWithTheRestAsOneArgument) {
    // A program in a folder whose name holds a blank and GBK, as a lobby folder may.
    const fs::path folder = m_dir / reinterpret_cast<const char*>(u8"大厅 目录");
    fs::create_directories(folder);
    const fs::path tool = folder / "ZuqFlashShow.exe";
    // copy_file copies the permissions too, so the copy can still be executed.
    fs::copy_file(m_fake, tool);
    // The quotes mark where the program's path ends, which the blank in the folder name would
    // otherwise leave unclear.
    const std::string quoted = "\"" + PathMap::ToWindows(tool.string()) + "\"";
    const std::string rest =
        "/\\lobby\\ZuqMagicAction\\item 1.swf#10#20#300#400#-5#你好 \"world\"\r\nline two#1";
    // Exactly one blank after the closing quote is dropped and the rest is a single argument: " a
    // b " becomes "a  b ". A lone blank gives one empty argument, and nothing after the quote
    // gives no argument at all.
    const struct {
        std::string line;
        std::vector<std::string> args;
    } cases[] = {
        {quoted + " " + rest, {rest}},  // GBK words stay GBK, blanks and line breaks stay
        {quoted + " a  b ", {"a  b "}},
        {quoted + " ", {""}},
        {quoted, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_GT(WinExec(c.line.c_str(), SW_SHOWNORMAL), 31u);
        // The program's path is expected in its Linux form, although the command line held the
        // Windows form.
        std::vector<std::string> expected{tool.string()};
        expected.insert(expected.end(), c.args.begin(), c.args.end());
        expected.push_back("not inherited");
        EXPECT_EQ(Started(), expected);
        ExpectNoChildren();
    }
}

TEST_F(ShellTest, BadCommandLinesAndMissingProgramsAreReported) {
    const std::string fake = PathMap::ToWindows(m_fake.string());
    const std::string missing = PathMap::ToWindows((m_dir / "ZuqFlashShow.exe").string());
    const std::string plain = PathMap::ToWindows(fs::absolute("data/not-executable").string());
    // The path must be in quotes, closed, not empty, and followed by a blank or the end of the
    // line; otherwise the format is bad. Only a well-formed line gets as far as the file itself,
    // which may be missing or not executable.
    const struct {
        std::string line;
        UINT error;
    } cases[] = {
        {fake + " unquoted", ERROR_BAD_FORMAT},
        {"\"" + fake, ERROR_BAD_FORMAT},
        {"\"\" rest", ERROR_BAD_FORMAT},
        {"\"" + fake + "\"rest", ERROR_BAD_FORMAT},
        {"", ERROR_BAD_FORMAT},
        {"\"" + missing + "\" /show#1", ERROR_FILE_NOT_FOUND},
        {"\"" + plain + "\" x", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WinExec(c.line.c_str(), SW_SHOWNORMAL), c.error) << c.line;
    }
    EXPECT_EQ(WinExec(nullptr, SW_SHOWNORMAL), static_cast<UINT>(ERROR_BAD_FORMAT));
    // A launch that fails must also leave no process behind, even if one was created before the
    // failure was known.
    ExpectNoChildren();
}

}  // namespace
