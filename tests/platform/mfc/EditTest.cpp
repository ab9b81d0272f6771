/*
 * Sends text, keys and single bytes to an edit control through the input queue, then reads back
 * its text, its selection and the notifications its parent received. A case is a list of Steps,
 * which Do queues in order and then pumps, so the state is checked once all of them are handled.
 * Text is GBK and positions count bytes: a Chinese character takes two, and the caret may not
 * stand between them.
 */
#include <string>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/ControlDefs.h"
#include "platform/mfc/controls/ControlWindow.h"
#include "tests/support/WindowTest.h"

namespace {

// One step of what the user does: a text typed, a key pressed, or a key pressed with Shift.
struct Step {
    // Says which field counts: Text reads text, the others read key, where Byte holds a character
    // byte and not a virtual key.
    enum Kind { Text, Key, ShiftKey, Byte } kind;
    std::string text;
    UINT key = 0;
};

Step Type(const char* text) {
    return Step{Step::Text, text};
}
Step Press(UINT key) {
    return Step{Step::Key, "", key};
}
Step ShiftPress(UINT key) {
    return Step{Step::ShiftKey, "", key};
}
// Lets a case send half of a double-byte character, which Type cannot express with whole text.
Step RawByte(BYTE b) {
    return Step{Step::Byte, "", b};
}

class EditTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Has to precede MakeEdit, which creates its window by the class name WC_EDIT.
        CControlWindow::RegisterClasses();
        m_parent = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400));
    }

    // Gives the edit the child id 7, which Changes looks for. Pumping before ClearLog keeps
    // messages from creation and focus out of the counts, so a test's log starts with its own
    // input.
    HWND MakeEdit(DWORD style, const CRect& rect = CRect(10, 10, 210, 34)) {
        HWND edit =
            CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.Width(),
                           rect.Height(), m_parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        SetFocus(edit);
        Pump();
        ClearLog();
        return edit;
    }

    void Do(const std::vector<Step>& steps) {
        CHeadlessScreen& screen = CHeadlessScreen::Instance();
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Text:
                    screen.TypeText(s.text.c_str());
                    break;
                case Step::Key:
                    screen.PressKey(s.key);
                    break;
                case Step::ShiftKey:
                    // Shift is queued down and up around the key, so it counts as held when that
                    // key is handled and as released for the next step.
                    CInputManager::Instance().QueueKey(VK_SHIFT, true);
                    screen.PressKey(s.key);
                    CInputManager::Instance().QueueKey(VK_SHIFT, false);
                    break;
                case Step::Byte:
                    CInputManager::Instance().QueueChar(static_cast<BYTE>(s.key));
                    break;
            }
        }
        // Nothing above is handled until here; the steps are only queued.
        Pump();
    }

    static std::string Text(HWND edit) {
        // Longer text would be cut to 255 bytes; the longest compared here is far below that.
        char buffer[256];
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }

    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD start = 0;
        DWORD end = 0;
        // The two pointers receive full 32-bit positions, while the message's return value packs
        // them into 16 bits each.
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // Counts EN_CHANGE from child 7 among the logged WM_COMMAND messages; the notification code is
    // in the high word and the child id in the low word, so other notifications are passed over.
    int Changes() const {
        int n = 0;
        for (const LoggedMessage& m : Log(m_parent, {WM_COMMAND})) {
            n += HIWORD(m.wParam) == EN_CHANGE && LOWORD(m.wParam) == 7 ? 1 : 0;
        }
        return n;
    }

    HWND m_parent = nullptr;
};

TEST_F(EditTest, TypingEditsGbkTextWholeCharactersAtATime) {
    struct Case {
        const char* name;
        DWORD style;
        std::vector<Step> steps;
        std::string text;
        // Start and end in rising order, equal when there is just a caret. For the backwards case,
        // Home puts the anchor at 0, Shift+End extends to 3 and Shift+Left draws the caret back to
        // 2, giving {0, 2}.
        std::pair<DWORD, DWORD> selection;
        // One change for each edit, not for each byte: "ab棋" is three, and replacing the selected
        // "b棋" with "Z" is one more, so 4. Moving the caret adds none. In the last case "abcd",
        // Enter, "ef" and "X" make 4 + 1 + 2 + 1 = 8.
        int changes;
    } cases[] = {
        {"GBK text typed byte by byte", ES_AUTOHSCROLL, {Type("五子棋")}, "五子棋", {6, 6}, 3},
        {"backspace takes a whole double-byte character",
         ES_AUTOHSCROLL,
         {Type("ab五"), Press(VK_BACK)},
         "ab",
         {2, 2},
         4},
        {"backspace over both kinds",
         ES_AUTOHSCROLL,
         {Type("五a"), Press(VK_BACK), Press(VK_BACK)},
         "",
         {0, 0},
         4},
        {"left steps over a double-byte character",
         ES_AUTOHSCROLL,
         {Type("五子"), Press(VK_LEFT), Type("x")},
         "五x子",
         {3, 3},
         3},
        {"shift and left select, typing replaces the selection",
         ES_AUTOHSCROLL,
         {Type("ab棋"), ShiftPress(VK_LEFT), ShiftPress(VK_LEFT), Type("Z")},
         "aZ",
         {2, 2},
         4},
        {"a selection made backwards keeps its anchor",
         ES_AUTOHSCROLL,
         {Type("abc"), Press(VK_HOME), ShiftPress(VK_END), ShiftPress(VK_LEFT)},
         "abc",
         {0, 2},
         3},
        {"home and end",
         ES_AUTOHSCROLL,
         {Type("abc"), Press(VK_HOME), Type("x"), Press(VK_END), Type("y")},
         "xabcy",
         {5, 5},
         5},
        {"delete takes the next character",
         ES_AUTOHSCROLL,
         {Type("五子棋"), Press(VK_HOME), Press(VK_DELETE)},
         "子棋",
         {0, 0},
         4},
        {"a lead byte without its trail byte is dropped",
         ES_AUTOHSCROLL,
         {RawByte(0xCE), Type(" ")},
         " ",
         {1, 1},
         1},
        {"a read-only edit takes no typing but moves its caret",
         ES_READONLY,
         {Type("ab"), ShiftPress(VK_RIGHT)},
         "",
         {0, 0},
         0},
        {"Enter makes CR LF where it is wanted",
         ES_MULTILINE | ES_WANTRETURN,
         {Type("a"), Press(VK_RETURN), Type("b")},
         "a\r\nb",
         {4, 4},
         3},
        {"backspace takes CR LF as one",
         ES_MULTILINE | ES_WANTRETURN,
         {Type("a"), Press(VK_RETURN), Press(VK_BACK)},
         "a",
         {1, 1},
         3},
        {"Enter is the dialog's where it is not wanted",
         ES_MULTILINE,
         {Type("a"), Press(VK_RETURN)},
         "a",
         {1, 1},
         1},
        {"up and down keep the column across lines",
         ES_MULTILINE | ES_WANTRETURN,
         {Type("abcd"), Press(VK_RETURN), Type("ef"), Press(VK_UP), Type("X")},
         "abXcd\r\nef",
         {3, 3},
         8},
    };
    for (const Case& c : cases) {
        HWND edit = MakeEdit(c.style);
        Do(c.steps);
        EXPECT_EQ(Text(edit), c.text) << c.name;
        EXPECT_EQ(Selection(edit), c.selection) << c.name;
        EXPECT_EQ(Changes(), c.changes) << c.name;
        // The next case makes an edit with the same id in the same place, so this one must be gone
        // first.
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, TheLimitCutsTypingAtAWholeCharacter) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    // The limit counts bytes. "五子" takes 4 and a third character would make 6, so it is refused
    // whole and not split; "a" then fills the fifth byte and "b" finds no room.
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    Do({Type("五子棋")});
    EXPECT_EQ(Text(edit), "五子");
    Do({Type("a"), Type("b")});
    EXPECT_EQ(Text(edit), "五子a");
    // The program's own text is not limited.
    SetWindowText(edit, "一二三四五");
    EXPECT_EQ(Text(edit), "一二三四五");
}

TEST_F(EditTest, ASelectionSetByTheProgramSnapsToWholeCharacters) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    SetWindowText(edit, "五子棋");
    struct Case {
        int start;
        int end;
        std::pair<DWORD, DWORD> selection;
    } cases[] = {{1, 3, {0, 2}}, {0, -1, {0, 6}}, {4, 100, {4, 6}}, {-1, 0, {6, 6}}};
    // The cases share one edit and run in order. 1 and 3 fall inside characters and move back to 0
    // and 2; an end of -1 or 100 means the end of the text, 6. A start of -1 drops the selection,
    // leaving the caret at 6, where the previous case's selection ended.
    for (const Case& c : cases) {
        SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(Selection(edit), c.selection) << c.start << "," << c.end;
    }
    // Bytes 2 to 4 are the whole of "子", so the replacement leaves both neighbours intact.
    SendMessage(edit, EM_SETSEL, 2, 4);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("ab"));
    EXPECT_EQ(Text(edit), "五ab棋");
}

TEST_F(EditTest, TheMouseSetsTheCaretAndADragSelects) {
    HWND edit = MakeEdit(ES_AUTOHSCROLL);
    SetWindowText(edit, "abcdef");
    // MakeEdit gave the edit the focus; taking it away makes the later check prove that the click
    // brings it back.
    SetFocus(m_parent);
    Pump();
    CRect box;
    GetWindowRect(edit, &box);
    const int y = box.CenterPoint().y;
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    // Past the end puts the caret after the last character; the press takes the focus.
    screen.Click(POINT{box.right - 5, y});
    Pump();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), std::make_pair(6u, 6u));
    // From the left edge dragged out past the right: everything, which typing then replaces.
    screen.Press(POINT{box.left + 1, y});
    // The point is 30 pixels outside the edit but still over the parent, so the edit follows the
    // drag only if it keeps the mouse captured from press to release.
    screen.MoveMouse(POINT{box.right + 30, y});
    screen.Release(POINT{box.right + 30, y});
    Pump();
    EXPECT_EQ(Selection(edit), std::make_pair(0u, 6u));
    Do({Type("z")});
    EXPECT_EQ(Text(edit), "z");
}

TEST_F(EditTest, AMultiLineEditScrollsItsRowsToTheCaretAndOnRequest) {
    HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, CRect(10, 10, 210, 60));
    for (int i = 0; i < 10; ++i) {
        Do({Type("line"), Press(VK_RETURN)});
    }
    // Ten lines each ended by Enter, plus the empty one after the last line break where the caret
    // stands.
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 11);
    const auto first = SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(first, 0);  // the caret's row, the last, is in view
    // Drops notifications caused by scrolling during the typing, so that just the two requests
    // below are counted.
    ClearLog();
    SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessage(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    int scrolls = 0;
    for (const LoggedMessage& m : Log(m_parent, {WM_COMMAND})) {
        scrolls += HIWORD(m.wParam) == EN_VSCROLL ? 1 : 0;
    }
    // One for SB_TOP and one for SB_LINEDOWN; reading the first visible line adds none.
    EXPECT_EQ(scrolls, 2);
    // Long lines are wrapped to the width when the edit does not scroll sideways.
    SetWindowText(edit, "一二三四五六七八九十一二三四五六七八九十");
    EXPECT_GT(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 1);
}

}  // namespace
