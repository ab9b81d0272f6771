/*
 * Turns two known switch names into flags that are only ever set here, so repeating a switch
 * changes nothing.
 */
#include "platform/mfc/CommandLineInfo.h"

#include "platform/base/String.h"

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL) {
    if (!flag || param == nullptr) {
        return;
    }
    const CString name(param);
    if (name.CompareNoCase("Embedding") == 0) {
        m_bRunEmbedded = TRUE;
    } else if (name.CompareNoCase("Automation") == 0) {
        m_bRunAutomated = TRUE;
    }
}
