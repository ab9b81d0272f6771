// Answers the message boxes of a test while it lives: the queued answers in order, then each
// box's default button. Every box shown is kept for the test to read.
#pragma once

#include <deque>
#include <vector>

#include "platform/mfc/MessageBox.h"

class CMessageBoxQueue : public IMessageBoxPresenter {
public:
    CMessageBoxQueue();
    ~CMessageBoxQueue();
    CMessageBoxQueue(const CMessageBoxQueue&) = delete;
    CMessageBoxQueue& operator=(const CMessageBoxQueue&) = delete;

    void Answer(int answer) { m_answers.push_back(answer); }
    const std::vector<MessageBoxRecord>& Shown() const { return m_shown; }
    std::size_t Unused() const { return m_answers.size(); }

    int Show(HWND owner, const char* text, const char* caption, UINT type) override;

private:
    std::deque<int> m_answers;
    std::vector<MessageBoxRecord> m_shown;
    IMessageBoxPresenter* m_previous;
};
