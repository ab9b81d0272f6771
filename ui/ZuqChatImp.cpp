/*
 * Appends each line to one process-wide list, using the default style for a null pointer.
 */
#include "ui/ZuqChatImp.h"

void CZuqChatImp::ShowPlainLine(const ChatFont* pStyle, const CString& text) {
    ShownLines().push_back(Line{pStyle != nullptr ? *pStyle : ChatFont(), text});
}

std::vector<CZuqChatImp::Line>& CZuqChatImp::ShownLines() {
    static std::vector<Line> lines;
    return lines;
}
