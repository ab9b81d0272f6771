/*
 * Puts itself in as the chooser presenter on construction and restores the one before on
 * destruction, so nested queues must end in reverse order.
 */
#include "tests/support/ChooserQueue.h"

CChooserQueue::CChooserQueue() : m_previous(SetChooserPresenter(this)) {}

CChooserQueue::~CChooserQueue() {
    SetChooserPresenter(m_previous);
}

INT_PTR CChooserQueue::Present(CChooserDialog& chooser) {
    std::optional<CString> answer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    INT_PTR result = chooser.RunAnswered(answer);
    m_shown.push_back(chooser.Request());
    return result;
}
