/*
 * Derives the strip's picture paths and its cell size from the program's folder; the pictures are
 * not opened here.
 */
#include "show/AvactSkin.h"

#include "app/ProgramFolder.h"

void CAvactSkin::LoadSkin() {
    CString folder;
    if (!GetProgramFolder(folder)) {
        return;
    }
    folder += "avactskin\\";
    m_strAvactBtn = folder + "avactbtn.png";
    m_strAvactBtnMouseMove = folder + "avactbtn_mousemove.png";
    ReadIniSize("avactboard", "avactbtnsize", m_szAvactBtnSize, folder + "config.ini");
}
