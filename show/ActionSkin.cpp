/*
 * Fills the process-wide action skin from bitmaps and an ini file in one folder. LoadSkin first
 * releases what an earlier load left, then finds the folder, loads the pictures and reads the
 * layout, so it can be called again to reload.
 */
#include "show/ActionSkin.h"

#include "app/ProgramFolder.h"
#include "app/SkinBitmap.h"

CActionSkin g_actionSkin;

namespace {

const char kSection[] = "actionboard";

}  // namespace

void CActionSkin::ReleaseBitmaps() {
    // Every bitmap LoadSkin assigns has to be listed here, or a reload would overwrite its handle
    // without releasing it.
    ReleaseSkinBitmaps({&m_hbmTopBtn, &m_hbmWordDlg, &m_hbmWordDlgMask, &m_hbmBtnPreview, &m_hbmBtnSend,
                        &m_hbmBtnClose, &m_hbmList});
}

void CActionSkin::LoadSkin() {
    ReleaseBitmaps();
    m_strDefaultPreview.Empty();
    CString folder;
    // On this early return the sizes and rectangles keep the values of an earlier load; only the
    // pictures and the preview path have been cleared.
    if (!GetProgramFolder(folder)) {
        return;
    }
    // Appended without a separator, so the program folder has to end in a backslash.
    folder += "actionskin\\";

    m_hbmTopBtn = LoadSkinBitmap(folder, "topbtn.bmp");
    m_hbmWordDlg = LoadSkinBitmap(folder, "worddlg.bmp");
    m_hbmWordDlgMask = LoadSkinBitmap(folder, "worddlgmask.bmp");
    m_hbmBtnPreview = LoadSkinBitmap(folder, "btnPreview.bmp");
    m_hbmBtnSend = LoadSkinBitmap(folder, "btnSend.bmp");
    m_hbmBtnClose = LoadSkinBitmap(folder, "btnclose.bmp");
    m_hbmList = LoadSkinBitmap(folder, "list.bmp");
    // Only the path is kept; whether the file exists is not checked here.
    m_strDefaultPreview = folder + "defaultPreview.gif";

    const CString ini = folder + "config.ini";
    ReadIniSize(kSection, "topbtnsize", m_szTopBtnSize, ini);
    ReadIniInt(kSection, "topbtninterval", m_nTopBtnInterval, ini);
    ReadIniPoint(kSection, "topbtnoffset", m_ptTopBtnOffset, ini);
    ReadIniInt(kSection, "btmbtnheigh", m_nBtmBtnHeigh, ini);
    ReadIniRect(kSection, "previewrect", m_rcPreviewRect, ini);
    ReadIniRect(kSection, "pricetiprect", m_rcPriceTipRect, ini);
    ReadIniRect(kSection, "actionnamerect", m_rcActionNameRect, ini);
    ReadIniRect(kSection, "recvrect", m_rcRecvRect, ini);
    ReadIniRect(kSection, "recvlistrect", m_rcRecvListRect, ini);
    ReadIniRect(kSection, "wordrect", m_rcWordRect, ini);
    ReadIniRect(kSection, "wordlenrect", m_rcWordLenRect, ini);
    ReadIniRect(kSection, "previewbtnrect", m_rcPreviewBtnRect, ini);
    ReadIniRect(kSection, "sendbtnrect", m_rcSendBtnRect, ini);
    ReadIniRect(kSection, "closebtnrect", m_rcCloseBtnRect, ini);
}
