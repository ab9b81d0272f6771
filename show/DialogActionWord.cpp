/*
 * Runs the dialog in which a user picks a receiver, types the words of an action, and previews or
 * sends it. The constructor settles the receiver, OnInitDialog copies handles and rectangles from
 * the global action skin, and button drawing and hit testing work from those copies. Mouse clicks
 * and control commands both end in OnPreview or OnSend, which share MakeRecord: it reads the box,
 * cuts the text to the item's limit, refuses a bar and fills the record. The item and the manager
 * are plain pointers that are not owned, so both must outlive the dialog.
 */
#include "show/DialogActionWord.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/mfc/ClientDC.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/PaintDC.h"
#include "platform/wm/Menu.h"
#include "show/ActionManager.h"
#include "show/ActionSkin.h"
#include "show/BaseTool.h"
#include "show/DialogActionBoard.h"

namespace {

const char kEverybody[] = "大家";

// A nickname that fills its field has no terminator.
CString Nickname(const PlayerInfo& person) {
    return CString(std::string(person.nickname, strnlen(person.nickname, sizeof person.nickname)).c_str());
}

// The destination's size is also the size copied, so nothing is stretched; sourceX only chooses
// how far along the picture the copy starts. The old bitmap is selected back before the DC goes,
// because a bitmap cannot be selected into another DC while this one still holds it.
void Blit(CDC* pDC, HBITMAP hBitmap, const CRect& destination, int sourceX) {
    if (hBitmap == nullptr) {
        return;
    }
    HDC picture = CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ pOld = SelectObject(picture, hBitmap);
    BitBlt(pDC->GetSafeHdc(), destination.left, destination.top, destination.Width(), destination.Height(),
           picture, sourceX, 0, SRCCOPY);
    SelectObject(picture, pOld);
    DeleteDC(picture);
}

Gdiplus::RectF ToRectF(const CRect& rect) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                          static_cast<Gdiplus::REAL>(rect.Width()),
                          static_cast<Gdiplus::REAL>(rect.Height()));
}

}  // namespace

CDialogActionWord::CDialogActionWord(ActionItem* pItem, CActionManager* pManager, std::int32_t nReceiver,
                                     CWnd* pParent)
    : CDialog(IDD_ACTION_WORD, pParent), m_pItem(pItem), m_pManager(pManager), m_nReceiver(nReceiver) {
    const PlayerInfo* pPerson = nReceiver != 0 ? pManager->GetTool()->FindPlayer(nReceiver) : nullptr;
    if (pPerson == nullptr) {
        // The id is reset together with the name, so that a record made later goes to the same
        // receiver the dialog shows.
        m_nReceiver = 0;
        m_strReceiverName = kEverybody;
    } else {
        m_strReceiverName = Nickname(*pPerson);
    }
}

CDialogActionWord::~CDialogActionWord() = default;

CString CDialogActionWord::DefaultWords(const CString& words, const PlayerInfo* pMySelf) {
    const std::string name = pMySelf != nullptr ? std::string(Nickname(*pMySelf).GetString()) : std::string();
    std::string text = words.GetString();
    // The search goes on behind the inserted name, so a nickname that itself holds "%s" is not
    // expanded again and the loop ends. With the name "Al", "%s, %s" becomes "Al, %s" and then
    // "Al, Al".
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + name.size())) {
        text.replace(at, 2, name);
    }
    return text.c_str();
}

std::string CDialogActionWord::ReadWords(const CString& text, int nMaxLength) {
    const std::string_view words(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number and let the whole text through.
    return std::string(
        words.substr(0, Gbk::CutLength(words, static_cast<std::size_t>(std::max(0, nMaxLength)))));
}

// The second byte of a GBK character can have the value of '|' (0x7C), so a plain byte search
// would refuse good text. Stepping by whole characters compares first bytes only.
bool CDialogActionWord::HasBar(const std::string& words) {
    for (std::size_t i = 0; i < words.size(); i += Gbk::CharLength(words, i)) {
        if (words[i] == '|') {
            return true;
        }
    }
    return false;
}

void CDialogActionWord::PutWords(ActionRecord& record, const std::string& words) {
    const std::size_t n = Gbk::CutLength(words, sizeof record.m_szText - 1);
    // The whole field is cleared first: the terminator is then in place whatever the length, and
    // nothing of an earlier text stays behind the words.
    std::memset(record.m_szText, 0, sizeof record.m_szText);
    std::memcpy(record.m_szText, words.data(), n);
    record.m_nTextLength = static_cast<short>(n);
}

BOOL CDialogActionWord::OnInitDialog() {
    CDialog::OnInitDialog();
    const CActionSkin& skin = g_actionSkin;
    m_hbmBackground = skin.m_hbmWordDlg;
    m_hbmMask = skin.m_hbmWordDlgMask;
    m_hbmPreview = skin.m_hbmBtnPreview;
    m_hbmSend = skin.m_hbmBtnSend;
    m_hbmClose = skin.m_hbmBtnClose;
    m_hbmList = skin.m_hbmList;
    m_rcPreview = skin.m_rcPreviewRect;
    m_rcPreviewBtn = skin.m_rcPreviewBtnRect;
    m_rcSendBtn = skin.m_rcSendBtnRect;
    m_rcCloseBtn = skin.m_rcCloseBtnRect;
    m_rcListBtn = skin.m_rcRecvListRect;
    m_previewImage.LoadFromFile(m_pItem->m_hPreview != nullptr ? m_pItem->m_strPreview.GetString()
                                                               : skin.m_strDefaultPreview.GetString());
    ShapeWindow();
    m_font.CreateFont(12, 6, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");

    // From here the box's messages reach m_wordsBox, which paints the picture behind the text. The
    // calls on m_wordsBox below need the window attached first.
    m_wordsBox.SubclassDlgItem(IDC_ACTION_WORDS, this);
    SetDlgItemText(IDC_ACTION_RECEIVER, m_strReceiverName);
    // An item without room for words keeps the box disabled, and ReadWords cuts whatever stands in
    // it to nothing.
    if (m_pItem->m_nTipMaxLen <= 0) {
        m_wordsBox.EnableWindow(FALSE);
    }
    // The limit counts bytes while the figure shown counts double-byte characters: a limit of 40
    // is shown as 20.
    SetDlgItemInt(IDC_ACTION_WORDLEN, static_cast<UINT>(m_pItem->m_nTipMaxLen / 2));
    GetDlgItem(IDC_ACTION_WORDLEN)->MoveWindow(&skin.m_rcWordLenRect);
    GetDlgItem(IDC_ACTION_RECEIVER)->MoveWindow(&skin.m_rcRecvRect);
    m_wordsBox.MoveWindow(&skin.m_rcWordRect);
    m_wordsBox.SetWindowText(DefaultWords(m_pItem->m_strDefaultTip, m_pManager->GetTool()->GetMySelf()));
    m_wordsBox.SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; with TRUE it would move the
    // focus to its own choice of control.
    return FALSE;
}

void CDialogActionWord::ShapeWindow() {
    if (m_hbmMask == nullptr) {
        return;
    }
    BITMAP bm{};
    GetObject(m_hbmMask, sizeof bm, &bm);
    HDC mask = CreateCompatibleDC(nullptr);
    HGDIOBJ pOld = SelectObject(mask, m_hbmMask);
    // The region starts empty and gathers, row by row, the runs of pixels that are not black. For
    // a row of black, black, white, white, black the run starts at 2 and stops at 4, giving a
    // rectangle one pixel high from 2 to 4, right edge excluded.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < bm.bmHeight; ++y) {
        int x = 0;
        while (x < bm.bmWidth) {
            while (x < bm.bmWidth && GetPixel(mask, x, y) == RGB(0, 0, 0)) {
                ++x;
            }
            const int start = x;
            while (x < bm.bmWidth && GetPixel(mask, x, y) != RGB(0, 0, 0)) {
                ++x;
            }
            // A row that ends in black leaves start and x both at the width, so there is no run to
            // add.
            if (x > start) {
                HRGN run = CreateRectRgn(start, y, x, y + 1);
                CombineRgn(region, region, run, RGN_OR);
                DeleteObject(run);
            }
        }
    }
    SelectObject(mask, pOld);
    DeleteDC(mask);
    // The window owns the region from here.
    SetWindowRgn(region, TRUE);
}

BOOL CDialogActionWord::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nId = LOWORD(wParam);
    if (nId == IDC_ACTION_WORDS) {
        // The box needs its notices to repaint itself, so they are handed back to it and go no
        // further.
        m_wordsBox.OnNotice(HIWORD(wParam));
        return TRUE;
    }
    // A menu choice carries 0 in lParam, a control its window. The test is needed because
    // IDC_ACTION_PREVIEW, 1019, lies within the receivers' 1000 to 1300; without it a click on
    // that button would be taken for a person.
    if (lParam == 0 && nId >= ID_RECEIVER_ALL && nId <= ID_RECEIVER_LAST) {
        OnReceiverMenu(nId);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nId == IDC_ACTION_PREVIEW) {
        OnPreview();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nId == IDC_ACTION_SEND) {
        OnSend();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Claims the background as erased without touching it: OnPaint covers the client area with the
// picture, and an erase before that would only flicker.
BOOL CDialogActionWord::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CDialogActionWord::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Blit(&dc, m_hbmBackground, client, 0);
    {
        // The block ends the Graphics object before GDI draws on the same DC again, since the two
        // must not be mixed while it lives.
        Gdiplus::Graphics graphics(dc.GetSafeHdc());
        const Gdiplus::Font font(u"宋体", 10);
        const Gdiplus::SolidBrush brush(
            Gdiplus::Color(GetRValue(kTextColour), GetGValue(kTextColour), GetBValue(kTextColour)));
        Gdiplus::StringFormat centred;
        centred.SetAlignment(Gdiplus::StringAlignmentCenter);
        centred.SetLineAlignment(Gdiplus::StringAlignmentNear);
        graphics.DrawString(m_pItem->m_wstrPriceTip.c_str(), -1, &font,
                            ToRectF(g_actionSkin.m_rcPriceTipRect), &centred, &brush);
        Gdiplus::StringFormat vertical(Gdiplus::StringFormatFlagsDirectionVertical);
        graphics.DrawString(m_pItem->m_wstrName.c_str(), -1, &font, ToRectF(g_actionSkin.m_rcActionNameRect),
                            &vertical, &brush);
    }
    m_previewImage.RenderAt(dc, m_rcPreview.left, m_rcPreview.top);
    // The point stands for no pointer, so the buttons are drawn in their normal frame; the next
    // move onto a button draws it as pointed.
    DrawButtons(&dc, CPoint(-1, -1));
}

void CDialogActionWord::DrawButtons(CDC* pDC, CPoint pointed) {
    const std::pair<HBITMAP, const CRect*> buttons[] = {{m_hbmPreview, &m_rcPreviewBtn},
                                                        {m_hbmSend, &m_rcSendBtn},
                                                        {m_hbmClose, &m_rcCloseBtn},
                                                        {m_hbmList, &m_rcListBtn}};
    for (const auto& [hBitmap, pRect] : buttons) {
        // The pointed frame lies one button width to the right of the normal one: a button 60 wide
        // is copied from x 60 when pointed at and from x 0 otherwise.
        Blit(pDC, hBitmap, *pRect, pRect->PtInRect(pointed) ? pRect->Width() : 0);
    }
}

HBRUSH CDialogActionWord::OnCtlColor(CDC* pDC, CWnd*, UINT) {
    // Transparent text and an empty brush let the picture behind the controls show through. The
    // brush is a stock object, so nobody has to delete it.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CDialogActionWord::OnMouseMove(UINT, CPoint point) {
    const CRect* const buttons[] = {&m_rcPreviewBtn, &m_rcSendBtn, &m_rcCloseBtn, &m_rcListBtn};
    const CRect* pNow = nullptr;
    const CRect* pBefore = nullptr;
    for (const CRect* pRect : buttons) {
        if (pNow == nullptr && pRect->PtInRect(point)) {
            pNow = pRect;
        }
        if (pBefore == nullptr && pRect->PtInRect(m_ptLast)) {
            pBefore = pRect;
        }
    }
    // Compares the button under the last point with the one under this point and draws only when
    // they differ, so moving about within a button costs nothing. Leaving a button counts as a
    // change and puts its normal frame back.
    if (pNow != pBefore) {
        CClientDC dc(this);
        DrawButtons(&dc, point);
    }
    m_ptLast = point;
}

void CDialogActionWord::OnLButtonDown(UINT, CPoint point) {
    if (m_rcListBtn.PtInRect(point)) {
        HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, ID_RECEIVER_ALL, kEverybody);
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        // Command ids are handed out anew each time the menu opens, so the entries of the last
        // menu must go first.
        m_mapReceiverMenu.clear();
        UINT nCommand = ID_RECEIVER_ALL + 1;
        for (const auto& [nId, pPerson] : m_pManager->GetTool()->GetPlayers()) {
            // The people take the ids 1001 to 1300, so the menu lists at most 300 of them.
            if (nCommand > ID_RECEIVER_LAST) {
                break;
            }
            AppendMenu(menu, MF_STRING, nCommand, Nickname(*pPerson));
            m_mapReceiverMenu[nCommand++] = pPerson;
        }
        CPoint at(m_rcListBtn.left, m_rcListBtn.bottom);
        ClientToScreen(&at);
        // The choice arrives as a command with lParam 0, which OnCommand passes to OnReceiverMenu.
        // That may be after this method has ended, so the map keeps its entries.
        TrackPopupMenu(menu, TPM_LEFTALIGN, at.x, at.y, 0, m_hWnd, nullptr);
        DestroyMenu(menu);
        return;
    }
    // The buttons act on release, in OnLButtonUp, and a press on them must not start a drag.
    if (m_rcPreviewBtn.PtInRect(point) || m_rcSendBtn.PtInRect(point) || m_rcCloseBtn.PtInRect(point)) {
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    // A press reported as one on the caption makes the system move the window; that message
    // carries screen coordinates.
    SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

void CDialogActionWord::OnLButtonUp(UINT, CPoint point) {
    if (m_rcPreviewBtn.PtInRect(point)) {
        OnPreview();
    } else if (m_rcSendBtn.PtInRect(point)) {
        OnSend();
    } else if (m_rcCloseBtn.PtInRect(point)) {
        EndDialog(IDCANCEL);
    }
}

void CDialogActionWord::OnReceiverMenu(UINT nCommand) {
    if (nCommand == ID_RECEIVER_ALL) {
        m_nReceiver = 0;
        m_strReceiverName = kEverybody;
    } else {
        const auto it = m_mapReceiverMenu.find(nCommand);
        // An id that the last menu did not give out leaves the receiver as it was.
        if (it == m_mapReceiverMenu.end()) {
            return;
        }
        m_nReceiver = static_cast<std::int32_t>(it->second->id);
        m_strReceiverName = Nickname(*it->second);
    }
    SetDlgItemText(IDC_ACTION_RECEIVER, m_strReceiverName);
    GetDlgItem(IDC_ACTION_RECEIVER)->Invalidate();
}

bool CDialogActionWord::MakeRecord(ActionRecord& record) {
    CString text;
    m_wordsBox.GetWindowText(text);
    const std::string words = ReadWords(text, m_pItem->m_nTipMaxLen);
    if (HasBar(words)) {
        MessageBox("注意：输入的内容不能有字符“|”，请用其他字符代替！");
        return false;
    }
    // NewRecord replaces the whole record, so the words must go in after it. When the words are
    // refused, the caller's record is left untouched.
    record = CDialogActionBoard::NewRecord(*m_pItem, m_pManager->GetTool()->GetMySelfId(), m_nReceiver);
    PutWords(record, words);
    return true;
}

void CDialogActionWord::OnPreview() {
    ActionRecord record;
    if (MakeRecord(record)) {
        m_pManager->PlayAction(&record);
    }
}

void CDialogActionWord::OnSend() {
    ActionRecord record;
    if (!MakeRecord(record)) {
        return;
    }
    // EndDialog ends the modal loop but does not destroy the object, so m_pManager can still be
    // used for the send.
    EndDialog(IDOK);
    m_pManager->SendAction(&record);
}
