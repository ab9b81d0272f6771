// Answers the file dialogs and folder choosers of a test while it lives: the queued answers in
// order, each a path taken as if the user had typed it and pressed OK (the chooser's own checks
// still apply) or a cancel, then a cancel for every chooser left. Every request is kept for the
// test to read, as it stood when the chooser had opened.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/mfc/ChooserDialog.h"
#include "platform/mfc/ChooserPresenter.h"

class CChooserQueue : public IChooserPresenter {
public:
    CChooserQueue();
    ~CChooserQueue();
    CChooserQueue(const CChooserQueue&) = delete;
    CChooserQueue& operator=(const CChooserQueue&) = delete;

    void Answer(const CString& path) { m_answers.emplace_back(path); }
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    const std::vector<ChooserRequest>& Shown() const { return m_shown; }
    std::size_t Unused() const { return m_answers.size(); }

    INT_PTR Present(CChooserDialog& chooser) override;

private:
    std::deque<std::optional<CString>> m_answers;
    std::vector<ChooserRequest> m_shown;
    IChooserPresenter* m_previous;
};
