// Answers the table's skinned dialogs on the headless screen the way a user does: whenever the
// loop runs dry, each skinned dialog that has come up since is noted with its message and button
// captions, and the next queued command id is clicked on its button; a name input that comes up gets
// the next queued name typed and Enter. A dialog that comes up with nothing queued fails the test and
// is closed (its close box, Escape), so that a modal dialog nobody answers never hangs a test. While
// it lives it is the loop's idle handler.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/DialogManager.h"
#include "platform/mfc/Wnd.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/Window.h"
#include "ui/BitmapViewer.h"
#include "ui/DialogInput.h"
#include "ui/SkinDialog.h"

class CSkinnedDialogQueue {
public:
    struct Shown {
        std::string text;
        // Of the text buttons, left to right as made; the close box has none.
        std::vector<std::string> captions;
    };

    CSkinnedDialogQueue() {
        CMessageLoop::Instance().SetIdleHandler([this] { return Idle(); });
    }
    ~CSkinnedDialogQueue() {
        CMessageLoop::Instance().SetIdleHandler({});
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " answer(s) for dialogs that never came";
        EXPECT_TRUE(m_names.empty()) << m_names.size() << " name(s) for name inputs that never came";
    }
    CSkinnedDialogQueue(const CSkinnedDialogQueue&) = delete;
    CSkinnedDialogQueue& operator=(const CSkinnedDialogQueue&) = delete;

    // The command id to click on the next dialog that comes up.
    void Answer(int nCommand) { m_answers.push_back(nCommand); }
    // The text to type into the next name input.
    void AnswerName(const std::string& name) { m_names.push_back(name); }

    const std::vector<Shown>& Dialogs() const { return m_shown; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& shown : m_shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    // The skinned dialogs on the screen, bottom to top.
    static std::vector<HWND> OpenDialogs() {
        std::vector<HWND> dialogs;
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            char name[16] = {};
            GetClassName(hwnd, name, sizeof name);
            if (std::string(name) == WC_DIALOG && !Buttons(hwnd).empty()) {
                dialogs.push_back(hwnd);
            }
        }
        return dialogs;
    }
    static std::string Text(HWND dialog) {
        char text[512] = {};
        GetWindowText(GetDlgItem(dialog, IDC_DLG_TEXT), text, sizeof text);
        return text;
    }
    // The image buttons, in the order they were made.
    static std::vector<CBitmapViewer*> Buttons(HWND dialog) {
        std::vector<CBitmapViewer*> buttons;
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (auto* button = dynamic_cast<CBitmapViewer*>(CWnd::FromHandlePermanent(child))) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
    static std::vector<std::string> Captions(HWND dialog) {
        std::vector<std::string> captions;
        for (CBitmapViewer* button : Buttons(dialog)) {
            if (!button->GetCaption().IsEmpty()) {
                captions.emplace_back(button->GetCaption().GetString());
            }
        }
        return captions;
    }
    // Clicks the middle of the dialog's button of that command id; false when it has none.
    static bool Click(HWND dialog, int nCommand) {
        for (CBitmapViewer* button : Buttons(dialog)) {
            if (button->GetCommandId() == nCommand) {
                CRect rect;
                button->GetWindowRect(&rect);
                CHeadlessScreen::Instance().Click(rect.CenterPoint());
                return true;
            }
        }
        return false;
    }

private:
    int Idle() {
        for (HWND hwnd : CHeadlessScreen::Instance().Windows()) {
            if (dynamic_cast<CDialogInput*>(CWnd::FromHandlePermanent(hwnd)) == nullptr ||
                !m_seen.insert(hwnd).second) {
                continue;
            }
            if (m_names.empty()) {
                ADD_FAILURE() << "a name input nobody answers";
                CHeadlessScreen::Instance().PressKey(VK_ESCAPE);
                return 0;
            }
            CHeadlessScreen::Instance().TypeText(m_names.front().c_str());
            CHeadlessScreen::Instance().PressKey(VK_RETURN);
            m_names.pop_front();
            return 0;
        }
        for (HWND dialog : OpenDialogs()) {
            if (!m_seen.insert(dialog).second) {
                continue;
            }
            m_shown.push_back(Shown{Text(dialog), Captions(dialog)});
            if (m_answers.empty()) {
                ADD_FAILURE() << "a dialog nobody answers: \"" << Text(dialog) << "\"";
                Click(dialog, ID_DLG_REFUSE);
                return 0;
            }
            const int nCommand = m_answers.front();
            m_answers.pop_front();
            EXPECT_TRUE(Click(dialog, nCommand))
                << "no button " << nCommand << " on \"" << Text(dialog) << "\"";
            return 0;
        }
        return -1;
    }

    std::deque<int> m_answers;
    std::deque<std::string> m_names;
    std::set<HWND> m_seen;
    std::vector<Shown> m_shown;
};
