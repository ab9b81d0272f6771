/*
 * Sets a style's default face name and builds the red notice.
 */
#include "platform/controls/ChatFont.h"

#include <cstring>

ChatFont::ChatFont() {
    // Copying one byte less keeps the final zero.
    std::strncpy(m_szFaceName, "宋体", sizeof(m_szFaceName) - 1);
}

ChatFont ChatFont::RedNotice() {
    ChatFont font;
    font.m_crColor = RGB(255, 0, 0);
    font.m_nStyles[0] = 1;
    font.m_nStyles[1] = 1;
    return font;
}
