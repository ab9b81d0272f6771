// The chat panel of the table view. Until the panel exists this stand-in only keeps a copy of each
// plain line written into it, with its style, and of each advertisement message it is given.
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

    struct AdvMessage {
        ChatFont style;
        CString link;
        CString text;
    };

    // A line that is nobody's own.
    void ShowPlainLine(const ChatFont* pStyle, const CString& text);
    // The lobby's advertisement message: its style, link text and chat text.
    void SetChatFont(const ChatFont* pStyle, const CString& link, const CString& text);

    // The lines shown and the advertisement messages set so far, oldest first.
    static std::vector<Line>& ShownLines();
    static std::vector<AdvMessage>& AdvMessages();
};
