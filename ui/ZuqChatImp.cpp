#include "ui/ZuqChatImp.h"

void CZuqChatImp::ShowPlainLine(const ChatFont* pStyle, const CString& text) {
    ShownLines().push_back(Line{pStyle != nullptr ? *pStyle : ChatFont(), text});
}

std::vector<CZuqChatImp::Line>& CZuqChatImp::ShownLines() {
    static std::vector<Line> lines;
    return lines;
}

void CZuqChatImp::SetChatFont(const ChatFont* pStyle, const CString& link, const CString& text) {
    AdvMessages().push_back(AdvMessage{pStyle != nullptr ? *pStyle : ChatFont(), link, text});
}

std::vector<CZuqChatImp::AdvMessage>& CZuqChatImp::AdvMessages() {
    static std::vector<AdvMessage> messages;
    return messages;
}
