// The chat panel of the table view. Until the panel exists this stand-in only keeps a copy of each
// plain line written into it, with its style.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/controls/ChatFont.h"

class CZuqChatImp {
public:
    struct Line {
        ChatFont style;
        CString text;
    };

    // A line that is nobody's own.
    void ShowPlainLine(const ChatFont* pStyle, const CString& text);

    // The lines shown so far, oldest first.
    static std::vector<Line>& ShownLines();
};
