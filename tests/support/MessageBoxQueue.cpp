/*
 * Takes over as message box presenter for its lifetime and hands back to the one before, so nested
 * queues must be destroyed in reverse order of creation.
 */
#include "tests/support/MessageBoxQueue.h"

CMessageBoxQueue::CMessageBoxQueue() : m_previous(SetMessageBoxPresenter(this)) {}

CMessageBoxQueue::~CMessageBoxQueue() {
    SetMessageBoxPresenter(m_previous);
}

int CMessageBoxQueue::Show(HWND owner, const char* text, const char* caption, UINT type) {
    int answer = DefaultMessageBoxAnswer(type);
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_shown.push_back(MessageBoxRecord{owner, text, caption, type, answer});
    return answer;
}
