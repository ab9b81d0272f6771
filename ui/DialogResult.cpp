/*
 * Builds and paints a score table from ten numbers handed to the constructor. OnInitDialog fills
 * the columns and rows first, because the window size, the close button and the countdown text are
 * all placed from their sums; PaintTable later walks the same two vectors. The painting is done in
 * the background erase, not in a paint handler. A timer with one tick a second raises m_nElapsed
 * until it reaches m_nCountdown and then closes the dialog, unless the button has done so before.
 */
#include "ui/DialogResult.h"

#include <cstring>
#include <string_view>

#include "platform/base/Gbk.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"

namespace {

constexpr COLORREF kSurface = RGB(2, 179, 244);
constexpr COLORREF kBand = RGB(6, 121, 212);
constexpr COLORREF kBody = RGB(89, 227, 255);
constexpr COLORREF kHeader = RGB(190, 227, 253);
constexpr COLORREF kTableText = RGB(145, 45, 45);
constexpr COLORREF kGrid = RGB(0, 115, 174);
// The bar's bitmap resources: normal and under the mouse.
constexpr UINT kBarButton = 209;
constexpr UINT kBarButtonHot = 208;
constexpr int kTimeLeft = IDC_DLG_TEXT;

// The longest prefix of the text that fits the field with its terminator, on a character boundary.
template <std::size_t N>
void CopyCut(char (&field)[N], std::string_view text) {
    // N - 1 keeps a byte for the terminator: a 32-byte name takes at most 31 bytes, and one fewer
    // where the cut would split a two-byte character.
    const std::size_t n = Gbk::CutLength(text, N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace

CDialogResult::CDialogResult(const std::array<std::int32_t, 10>& values, CWnd* pParent)
    : CSkinDialog(IDD, pParent), m_nValues(values) {
    m_barPainter.Load(AfxGetInstanceHandle(), IDB_BAND_LEFT, IDB_BAND_MIDDLE, IDB_BAND_RIGHT);
    m_penGrid.CreatePen(PS_SOLID, 1, kGrid);
}

void CDialogResult::AddColumn(const char* title, short width) {
    Column column{};
    CopyCut(column.title, title);
    column.width = width;
    m_columns.push_back(column);
}

void CDialogResult::AddRow(short seat) {
    Row row{};
    // With nobody at the seat the name stays zeroed, so the row shows a blank name beside its
    // scores.
    if (const PlayerInfo* pPlayer = CPlayerManager::GetInstance()->GetPlayerBySeat(seat)) {
        // strnlen stops at the field's size, so a nickname that fills its field without a
        // terminator is not read past the end.
        CopyCut(row.name,
                std::string_view(pPlayer->nickname, strnlen(pPlayer->nickname, sizeof pPlayer->nickname)));
    }
    for (int i = 0; i < 5; ++i) {
        // The numbers come in pairs, seat 0 before seat 1: for seat 1, i = 2 reads m_nValues[5],
        // the wins of that player. The seat must be 0 or 1; with 2 the last step would read index
        // 10, past the end.
        row.values[i] = m_nValues[static_cast<std::size_t>(2 * i + seat)];
    }
    m_rows.push_back(row);
}

int CDialogResult::TableBottom() const {
    // The extra row is the header: with two players the bottom lies at 38 + 22 * 3 = 104.
    return m_nTableTop + m_nRowHeight * (static_cast<int>(m_rows.size()) + 1);
}

BOOL CDialogResult::OnInitDialog() {
    // Not the skinned layout: the table is laid out here.
    CDialog::OnInitDialog();
    // Emptied first, so that initialising the same object again does not double the table.
    m_columns.clear();
    m_rows.clear();
    AddColumn("用户", 80);
    AddColumn("本局", 60);
    AddColumn("总分", 60);
    AddColumn("赢", 30);
    AddColumn("输", 30);
    AddColumn("平", 30);
    AddRow(0);
    AddRow(1);

    int W = 0;
    for (const Column& column : m_columns) {
        W += column.width;
    }
    // The 40 pixels under the table hold the button and the countdown. The six columns add up to W
    // = 290, and two rows give H = 104 + 40 = 144.
    const int H = TableBottom() + 40;
    SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - W) / 2, (GetSystemMetrics(SM_CYSCREEN) - H) / 2, W,
                 H, SWP_NOZORDER);

    auto button = std::make_unique<CBitmapViewer>();
    button->Create(this, CRect(CPoint((W - 60) / 2, H - 35), CSize(60, 30)), 1, WS_CHILD | WS_VISIBLE);
    button->SetImageType(CBitmapViewer::IMAGE_BITMAP_RESOURCE);
    button->AddFrame(kBarButton);
    button->AddFrame(kBarButtonHot);
    button->SetDisabledImage(kBarButton);
    button->SetToolTipText("关闭窗口");
    button->EnableToolTip(true);
    button->SetCommandId(ID_DLG_CLOSE);
    button->SetHoverAnimate(false);
    button->SetEnabled(true);
    button->SetCaption("关闭");
    button->SetTextColor(kButtonTextColour);
    button->SetHoverTextColor(kButtonHoverColour);
    m_pRefuseButton = KeepButton(std::move(button));

    if (CWnd* pTimeLeft = GetDlgItem(kTimeLeft)) {
        // Right of the button: with W = 290 the button spans 115 to 175 and the text starts at
        // 195.
        pTimeLeft->MoveWindow(CRect(CPoint((W - 60) / 2 + 80, H - 25), CSize(30, 15)));
    }
    // Frees a font the member may already hold before a new one is made in it.
    m_font.DeleteObject();
    m_font.CreateFont(12, 6, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    SetTimer(DIALOG_COUNTDOWN_TIMER, 1000);
    return TRUE;
}

BOOL CDialogResult::OnEraseBkgnd(CDC* pDC) {
    PaintTable(pDC);
    // TRUE tells Windows that the background is done, so no default erase follows.
    return TRUE;
}

void CDialogResult::PaintTable(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    const int CW = client.Width();
    const int B = TableBottom();
    const int nHeaderBottom = m_nTableTop + m_nRowHeight;
    // The order matters, since later fills cover earlier ones: the header lies over the top row of
    // the body, and the bar's bitmaps go over the plain band.
    pDC->FillSolidRect(&client, kSurface);
    pDC->FillSolidRect(0, 0, CW, m_nTableTop, kBand);
    pDC->FillSolidRect(0, m_nTableTop, CW - 1, B - m_nTableTop, kBody);
    pDC->FillSolidRect(0, m_nTableTop, CW - 1, m_nRowHeight, kHeader);
    m_barPainter.Draw(pDC, 0, 0, static_cast<short>(CW), m_nTableTop);

    pDC->SetTextColor(kTableText);
    pDC->SetBkMode(TRANSPARENT);
    CPen* pOldPen = pDC->SelectObject(&m_penGrid);
    CFont* pOldFont = pDC->SelectObject(&m_font);
    constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    int x = 0;
    for (const Column& column : m_columns) {
        CRect cell(x, m_nTableTop, x + column.width, nHeaderBottom);
        pDC->DrawText(CString(column.title), &cell, kCentred);
        x += column.width;
        pDC->MoveTo(x, m_nTableTop);
        pDC->LineTo(x, B - 2);
    }
    // One line under the header and one under each row: two rows give y = 60, 82 and 104.
    for (int i = 1; i <= static_cast<int>(m_rows.size()) + 1; ++i) {
        const int y = m_nTableTop + m_nRowHeight * i;
        pDC->MoveTo(0, y);
        pDC->LineTo(CW, y);
    }
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const int top = m_nTableTop + m_nRowHeight * (static_cast<int>(r) + 1);
        x = 0;
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            CRect cell(x, top, x + m_columns[c].width, top + m_nRowHeight);
            CString text;
            if (c == 0) {
                text = m_rows[r].name;
            } else if (c <= 5) {
                text.Format("%d", m_rows[r].values[c - 1]);
            }
            pDC->DrawText(text, &cell, kCentred);
            x += m_columns[c].width;
        }
    }
    // The members must not stay selected in a device context that this object does not own.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
}

HBRUSH CDialogResult::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_EDIT) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(255, 255, 255));
        // The null brush leaves the painted surface visible behind the text.
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return CSkinDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDialogResult::OnTimer(UINT_PTR) {
    ++m_nElapsed;
    // Counting from zero, the first tick shows 29 and the 29th shows 1; the 30th brings the rest
    // to 0 and closes without showing it.
    const int nRemaining = m_nCountdown - m_nElapsed;
    if (nRemaining <= 0) {
        CloseDialog();
        return;
    }
    CString text;
    text.Format("%d", nRemaining);
    SetDlgItemText(kTimeLeft, text);
    // The text is drawn without a background of its own, so the control needs a repaint or the old
    // digits would remain under the new ones.
    InvalidateControl(kTimeLeft);
}

void CDialogResult::OnDialogButton(int nCommand) {
    if (nCommand != ID_DLG_CLOSE && nCommand != ID_DLG_REFUSE) {
        return;
    }
    if (!m_bModal) {
        CloseDialog();
        return;
    }
    // A modal run has to end through EndDialog for DoModal to return IDOK. The count goes back to
    // zero, so that another run of the same object does not start with seconds already used up.
    m_nElapsed = 0;
    KillTimer(DIALOG_COUNTDOWN_TIMER);
    ReleaseButtons();
    EndDialog(IDOK);
}
