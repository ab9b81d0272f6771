/*
 * Drives the chat control from outside, through a hosted window: lines go in through IChatControl,
 * clicks and keys come from the headless screen, and results are read back as pixels, as the input
 * box's text or as events kept by a recording sink. The fixture registers the class, creates the
 * host, fetches the interface and attaches the sink, in that order, before a test body runs.
 * Simulated input takes effect in Pump, so a test pumps before it looks at the outcome.
 */
#include "platform/controls/ChatControl.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/controls/ControlPaint.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

// Copies of what OnSendLine was handed, so a test can look at them after the call has returned,
// whatever became of the pointers.
struct SentLine {
    ChatFont style;
    long ignored;
    std::string text;
};

class RecordingSink : public IChatControlEvents {
public:
    void OnSendLine(const ChatFont* style, long ignored, const char* text) override {
        // Both pointers are read here, so the control has to pass a style and a text, neither of
        // them null.
        sent.push_back(SentLine{*style, ignored, text});
    }
    void OnActionLink(DWORD link, HWND window) override { links.emplace_back(link, window); }

    std::vector<SentLine> sent;
    std::vector<std::pair<DWORD, HWND>> links;
};

ChatFont Style(COLORREF colour, short points = 9) {
    ChatFont style;
    style.m_crColor = colour;
    style.m_nSize = points;
    return style;
}

// The chat control hosted in a 320 x 240 window at the screen's top left corner, as the chat panel
// hosts it.
class ChatControlTest : public WindowTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // The class must be registered before CreateControl can find it by its id. A failed ASSERT
    // here skips the test body but not TearDown, which therefore has to cope with a half-built
    // fixture.
    void SetUp() override {
        WindowTest::SetUp();
        RegisterChatControl();
        // A popup at the screen's origin makes window and screen coordinates equal, which is why
        // the tests can pass positions in the control straight to Click.
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE,
                                      CRect(0, 0, kWidth, kHeight), nullptr, 0));
        ASSERT_TRUE(m_host.CreateControl(CLSID_ChatControl, "Murmel.Parley", WS_VISIBLE | WS_CHILD,
                                         CRect(0, 0, 0, 0), &m_parent, 32784));
        void* chat = nullptr;
        ASSERT_EQ(m_host.GetControlUnknown()->QueryInterface(IID_IChatControl, &chat), S_OK);
        m_chat = static_cast<IChatControl*>(chat);
        // The sink is a fixture member and goes after TearDown has destroyed the window, so the
        // control's pointer stays good for as long as it can raise events.
        m_chat->SetEventSink(&m_sink);
        ASSERT_EQ(m_chat->Setup(1), S_OK);
        m_host.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
        Pump();
    }
    void TearDown() override {
        // Still null if SetUp stopped early; otherwise this gives back the reference
        // QueryInterface added.
        if (m_chat != nullptr) {
            m_chat->Release();
        }
        m_parent.DestroyWindow();
        CClassRegistry::Instance().Unregister(CLSID_ChatControl);
        WindowTest::TearDown();
    }

    HWND Input() const { return ::GetDlgItem(m_host.m_hWnd, 1); }
    std::string InputText() const {
        char buffer[512] = {};
        ::GetWindowText(Input(), buffer, sizeof buffer);
        return buffer;
    }
    // The height of a row of 9-point text in the history.
    static int RowHeight() {
        // A memory DC will do for measuring, with no window needed. The height of -12 is 9 points
        // at 96 dots per inch (9 * 96 / 72), negative because it asks for character height and not
        // cell height.
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
        HGDIOBJ old = SelectObject(dc, font);
        const int height = CControlPaint::LineHeight(dc) + 2;
        // GDI will not delete a font that is still selected, so the old one goes back first.
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return height;
    }
    static int TextWidth(const char* text) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
        HGDIOBJ old = SelectObject(dc, font);
        const int width = CControlPaint::TextWidth(dc, text, static_cast<int>(std::strlen(text)));
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return width;
    }
    void Click(int x, int y) {
        CHeadlessScreen::Instance().Click(POINT{x, y});
        Pump();
    }

    CWnd m_parent;
    CWnd m_host;
    IChatControl* m_chat = nullptr;
    RecordingSink m_sink;
};

TEST_F(ChatControlTest, StyledWrappedLinesFollowTheNewest) {
    ChatFont red = ChatFont::RedNotice();
    ASSERT_EQ(m_chat->AddLine(&red, 0, "系统：对方断线了，请稍候……"), S_OK);
    for (int i = 1; i <= 12; ++i) {
        CString text;
        text.Format("第%d行 line %d", i, i);
        ChatFont style = Style(i % 2 == 0 ? RGB(0, 0, 160) : RGB(0, 110, 0));
        ASSERT_EQ(m_chat->AddLine(&style, 0, text), S_OK);
    }
    ChatFont big = Style(RGB(160, 0, 0), 14);
    big.m_nStyles[0] = 1;
    ASSERT_EQ(m_chat->AddLine(&big, 0, "大字粗体 Bold"), S_OK);
    ChatFont underlined = Style(RGB(0, 0, 0));
    underlined.m_nStyles[2] = 1;
    ASSERT_EQ(m_chat->AddLine(&underlined, 0, "下划线 underlined"), S_OK);
    ChatFont mine = Style(RGB(0, 0, 0));
    ASSERT_EQ(m_chat->AddLine(&mine, 1,
                              "张三(zhangsan)说：这是一句很长的话，要在聊天窗口里折成好几行显示，"
                              "每一行都在完整的汉字处断开 and English words too."),
              S_OK);
    // RGB() keeps red in the lowest byte, so RGB(255, 102, 0) would be 0x000066FF. An
    // advertisement's colour has red and blue the other way round from AddLine's, hence the plain
    // number.
    ChatFont advert = Style(0x00FF6600);  // 0x00RRGGBB: orange
    ASSERT_EQ(m_chat->ShowAdvertisement(&advert, "http://example.com/", "广告：点这里看看"), S_OK);
    Pump();
    ExpectLooksAsChecked(m_parent.m_hWnd, "chat");
}

// Takes the screen's pixels once the history is scrolled back, adds a line, and expects the same
// pixels outside the scroll bar.
TEST_F(ChatControlTest, ScrolledBackTheHistoryStaysWhereTheUserPutIt) {
    ChatFont style = Style(RGB(0, 0, 0));
    for (int i = 1; i <= 40; ++i) {
        CString text;
        text.Format("line %d", i);
        m_chat->AddLine(&style, 0, text);
    }
    Pump();
    // GW_CHILD gives the topmost child, which has to be the history and not the input box. The
    // wheel message then turns it one notch, 120, back towards older lines.
    HWND history = ::GetWindow(m_host.m_hWnd, GW_CHILD);
    ASSERT_NE(history, nullptr);
    ::SendMessage(history, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    Pump();
    std::shared_ptr<CSurface> before = CHeadlessScreen::Instance().Compose();
    // Copied out row by row, so pixel (x, y) sits at y * 320 + x, and (5, 2) at 645. The copy
    // stays as it was whatever is composed later.
    std::vector<std::uint32_t> pixels;
    {
        CSurfaceLock lock(before.get());
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(before->At(x, y));
            }
        }
    }
    m_chat->AddLine(&style, 0, "line 41");
    Pump();
    std::shared_ptr<CSurface> after = CHeadlessScreen::Instance().Compose();
    int differing = 0;
    {
        CSurfaceLock lock(after.get());
        // The index advances for the skipped scroll bar columns too; otherwise it would fall out
        // of step with the copy after the first row.
        for (int y = 0, i = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x, ++i) {
                // The scroll bar's thumb shrinks with the history; the rows stay.
                if (x < kWidth - GetSystemMetrics(SM_CXVSCROLL)) {
                    differing += after->At(x, y) != pixels[static_cast<std::size_t>(i)] ? 1 : 0;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(ChatControlTest, HistoryKeepsTheNewestLinesWithinItsBound) {
    CChatHistory history;
    // Wide enough for "x" to fit on one row, which is what makes the row count equal the line
    // count below.
    history.SetWidth(200);
    CChatHistory::Line line;
    line.text = "x";
    int dropped = 0;
    for (std::size_t i = 0; i < CChatHistory::kMaxLines + 20; ++i) {
        dropped += history.Add(line);
    }
    EXPECT_EQ(history.LineCount(), CChatHistory::kMaxLines);
    EXPECT_EQ(dropped, 20);
    EXPECT_EQ(history.RowCount(), static_cast<int>(CChatHistory::kMaxLines));
}

TEST_F(ChatControlTest, EnterSendsTheTypedLineInTheUsersStyle) {
    // Typed keys go to the window with the focus, and this click gives it to the box.
    Click(kWidth / 2, kHeight - 8);  // into the input box
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    screen.TypeText("你好 abc");
    Pump();
    EXPECT_EQ(InputText(), "你好 abc");
    screen.PressKey(VK_RETURN);
    Pump();
    ASSERT_EQ(m_sink.sent.size(), 1u);
    EXPECT_EQ(m_sink.sent[0].text, "你好 abc");
    EXPECT_EQ(m_sink.sent[0].ignored, 0);
    // Nothing here has set a font for the user, so these are the values the control starts with.
    EXPECT_STREQ(m_sink.sent[0].style.m_szFaceName, "宋体");
    EXPECT_EQ(m_sink.sent[0].style.m_nSize, 9);
    EXPECT_EQ(InputText(), "") << "the box is emptied";

    screen.PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(m_sink.sent.size(), 1u) << "an empty box sends nothing";
}

TEST_F(ChatControlTest, InsertedTextGoesInAtTheCaret) {
    Click(kWidth / 2, kHeight - 8);
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    screen.TypeText("ab");
    screen.PressKey(VK_LEFT);
    // The caret must have moved before the direct call below; with the key still waiting, the text
    // would land after the "b". Between the two letters, the result also tells insertion from
    // appending.
    Pump();
    ASSERT_EQ(m_chat->InsertInputText("李四[lisi],"), S_OK);
    Pump();
    EXPECT_EQ(InputText(), "a李四[lisi],b");
    screen.PressKey(VK_RETURN);
    Pump();
    ASSERT_EQ(m_sink.sent.size(), 1u);
    EXPECT_EQ(m_sink.sent[0].text, "a李四[lisi],b");
}

TEST_F(ChatControlTest, ActionLinkReportsItsValueAndWindow) {
    ChatActionLine record;
    const char* text = "张三向李四发送了一个魔法动作 (玫瑰) ！";
    std::strncpy(record.m_szText, text, sizeof record.m_szText);
    // Offsets count characters, not bytes: 14 Chinese characters stand before the link and take
    // more than 14 bytes. Taken as bytes, the range would end well to the left of the second
    // click.
    record.m_nLinkStart = 14;  // " (玫瑰) ！"
    record.m_nLinkEnd = 14 + 2 + 4;
    record.m_nLink = 0x12345;
    // Just a number to be handed back; no such window is needed.
    record.m_hWindow = 0x10007;
    ASSERT_EQ(m_chat->AddActionLine(&record, 0), S_OK);
    Pump();
    const int y = RowHeight() / 2;
    const int linkLeft = CChatHistory::kMargin + TextWidth("张三向李四发送了一个魔法动作");
    Click(linkLeft - 20, y);
    EXPECT_TRUE(m_sink.links.empty()) << "outside the link";
    Click(linkLeft + 20, y);
    ASSERT_EQ(m_sink.links.size(), 1u);
    EXPECT_EQ(m_sink.links[0].first, 0x12345u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m_sink.links[0].second), 0x10007u);
}

TEST_F(ChatControlTest, ActionLineIsReadWithinItsTextField) {
    ChatActionLine record;
    // With the field full, code that looked for a terminating zero would read on into the members
    // after it, so the length has to come from the field's size.
    std::memset(record.m_szText, 'x', sizeof record.m_szText);  // no terminator
    record.m_nLinkStart = 0;
    record.m_nLinkEnd = 0;  // names nothing: the whole line is the link
    record.m_nLink = 7;
    ASSERT_EQ(m_chat->AddActionLine(&record, 0), S_OK);
    Pump();
    Click(10, RowHeight() / 2);
    ASSERT_EQ(m_sink.links.size(), 1u);
    EXPECT_EQ(m_sink.links[0].first, 7u);
}

// Clicking advertisements: only the http one reaches the browser.
TEST_F(ChatControlTest, AdvertisementLinksOpenOnlyWebAddresses) {
    CScratchFolder scratch;
    const std::string out = scratch.Native("out");
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    // Set before the clicks, because a started process takes its environment from this one.
    setenv("TARVIK_FAKE_OUT", out.c_str(), 1);
    setenv("TARVIK_BROWSER", std::filesystem::absolute("data/fake-browser").c_str(), 1);
    ChatFont style = Style(0x000000FF);
    ASSERT_EQ(m_chat->ShowAdvertisement(&style, "file:///etc/passwd", "本地文件"), S_OK);
    ASSERT_EQ(m_chat->ShowAdvertisement(&style, "https://example.com/a?b=1", "看看这里"), S_OK);
    Pump();
    Click(10, RowHeight() / 2);
    Click(10, RowHeight() + RowHeight() / 2);
    // Opening a pipe for reading blocks until a writer opens it, and read gives 0 once the last
    // writer has closed it. The test thus waits for the fake browser without polling.
    const int fd = open(out.c_str(), O_RDONLY);
    std::string opened;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        opened.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    unsetenv("TARVIK_BROWSER");
    // One address and one zero byte: had the file link in the first row been opened as well, there
    // would be more. The zero is added as a character because a literal would end at it.
    EXPECT_EQ(opened, std::string("https://example.com/a?b=1") + '\0');
}

TEST_F(ChatControlTest, BadArgumentsAreFailureCodes) {
    ChatFont style;
    ChatActionLine record;
    // The calls run while the table is being filled, from top to bottom; the loop merely compares.
    // Setup(1) already ran in the fixture, so the first row also shows that repeating it succeeds.
    const struct {
        const char* what;
        HRESULT result;
        HRESULT expected;
    } cases[] = {
        {"setup 1", m_chat->Setup(1), S_OK},
        {"setup 5", m_chat->Setup(5), E_INVALIDARG},
        {"line without style", m_chat->AddLine(nullptr, 0, "x"), E_POINTER},
        {"line without text", m_chat->AddLine(&style, 0, nullptr), E_POINTER},
        {"advertisement without link", m_chat->ShowAdvertisement(&style, nullptr, "x"), E_POINTER},
        {"advertisement without text", m_chat->ShowAdvertisement(&style, "http://a/", nullptr), E_POINTER},
        {"insert nothing", m_chat->InsertInputText(nullptr), E_POINTER},
        {"no action line", m_chat->AddActionLine(nullptr, 0), E_POINTER},
        {"action line", m_chat->AddActionLine(&record, 0), S_OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
}

}  // namespace
