// What the framework reads from the command line: the switches COM gives a local server it
// starts ("Embedding") or an automation client asks for ("Automation"). CWinApp::ParseCommandLine
// hands every argument to ParseParam; an argument that starts with "-", or with "/" and holds no
// further "/" (an absolute path is no switch), is a switch, handed over without its first character.
#pragma once

#include "platform/mfc/Object.h"

class CCommandLineInfo : public CObject {
public:
    // Switches are compared without case; other switches and the parameters are not kept.
    virtual void ParseParam(LPCSTR param, BOOL flag, BOOL last);

    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
};
