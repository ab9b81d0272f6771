// The pictures and layout of the action board and the word dialog, from the folder "actionskin\"
// beside the program: its bitmaps and section "actionboard" of its "config.ini". A picture that is
// missing leaves its bitmap null, and what would be drawn from it is not drawn; a missing key reads
// as zeros.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "show/BaseTool.h"

class CActionSkin : public CBaseTool {
public:
    // Loads every value again, releasing the bitmaps of an earlier load; the bitmaps of the last
    // load stay until the process ends, as the table skin's do. Without the program's whole path
    // there is no folder: the pictures and the preview path stay empty.
    void LoadSkin();

    // Three cells of one tab's size side by side: normal, pointed at, selected.
    HBITMAP m_hbmTopBtn = nullptr;
    // The word dialog's background (also behind its words box) and the mask of its shape.
    HBITMAP m_hbmWordDlg = nullptr;
    HBITMAP m_hbmWordDlgMask = nullptr;
    // Two cells each: normal, pointed at.
    HBITMAP m_hbmBtnPreview = nullptr;
    HBITMAP m_hbmBtnSend = nullptr;
    HBITMAP m_hbmBtnClose = nullptr;
    HBITMAP m_hbmList = nullptr;
    // The picture of an action whose own preview could not be read.
    CString m_strDefaultPreview;

    CSize m_szTopBtnSize;
    // The step from one tab to the next.
    int m_nTopBtnInterval = 0;
    // The top-left of the first tab and of the action grid.
    CPoint m_ptTopBtnOffset;
    // The height of the action board's bottom band.
    int m_nBtmBtnHeigh = 0;
    // Of the word dialog; only the top-left of the preview rectangle is used.
    CRect m_rcPreviewRect;
    CRect m_rcPriceTipRect;
    CRect m_rcActionNameRect;
    CRect m_rcRecvRect;
    CRect m_rcRecvListRect;
    CRect m_rcWordRect;
    CRect m_rcWordLenRect;
    CRect m_rcPreviewBtnRect;
    CRect m_rcSendBtnRect;
    CRect m_rcCloseBtnRect;

private:
    void ReleaseBitmaps();
};

// The one action skin of the process, loaded with the table's skin.
extern CActionSkin g_actionSkin;
