/*
 * Keeps a list of persons as rows of ready-made text and draws it with a header, a selection and a
 * scroll bar. Calls from the panel change the rows, columns or colours and end in RowsChanged,
 * which refits the scroll range and asks for a repaint; Handle turns mouse, wheel and key input
 * into Select and ScrollTo. Paint and RowAt use the same HeaderHeight and RowHeight, which keeps
 * clicks on the rows as drawn. Selection and local user are held as user ids, not as indexes, so
 * they stay right when rows move.
 */
#include "platform/controls/PersonListControl.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/com/ClassRegistry.h"
#include "platform/mfc/controls/ControlPaint.h"

namespace {

const char* const kClass = "PersonListControl";

// Where the person record keeps what a row shows (little-endian, the table's own layout).
constexpr std::size_t kIdAt = 0;
// The fields must stay in step with the record: the user name fills 4 to 37, the nickname 38 to
// 71, and the sex follows at 72.
constexpr std::size_t kUserNameAt = 4;
constexpr std::size_t kNickNameAt = 38;
constexpr std::size_t kNameSize = 34;
constexpr std::size_t kSexAt = 72;
constexpr std::size_t kHeadAt = 74;
constexpr std::size_t kMemberAt = 76;
constexpr std::size_t kScoreAt = 128;
constexpr std::size_t kWinsAt = 132;
constexpr std::size_t kLossesAt = 136;
constexpr std::size_t kDrawsAt = 140;
constexpr std::size_t kStatusAt = 152;
constexpr short kStatusSeated = 4;
constexpr short kStatusWatching = 5;

constexpr int kHeadSize = 16;
constexpr int kMarkWidth = 3;
constexpr int kCellPadding = 3;
constexpr int kWheelRows = 3;
constexpr int kWheelDelta = 120;
constexpr std::size_t kTitleLimit = 64;
// Widths of columns 0-7; the first holds the head picture too.
constexpr int kColumnWidths[CPersonListControl::kColumns] = {92, 72, 34, 34, 44, 46, 46, 46};

// Copied byte by byte, so the address need not be aligned for T. The caller must see that the
// field lies inside the record.
template <class T>
T Read(const BYTE* record, std::size_t at) {
    T value;
    std::memcpy(&value, record + at, sizeof value);
    return value;
}

// A text field read up to its terminator or its end, never ending inside a character.
std::string ReadText(const BYTE* record, std::size_t at) {
    // The length is bounded by the field, so a name that fills all 34 bytes without a terminator
    // does not run into the next field.
    const char* field = reinterpret_cast<const char*>(record + at);
    std::string_view text(field, strnlen(field, kNameSize));
    return std::string(text.substr(0, Gbk::CutLength(text, text.size())));
}

}  // namespace

CPersonListControl::CPersonListControl()
    : CHostedControl(IID_IPersonListControl, kClass),
      m_hFont(CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体")),
      m_crBack(RGB(255, 255, 255)),
      m_crSelfBack(RGB(255, 240, 200)),
      m_crPlayerMark(RGB(255, 100, 0)),
      m_crWatcherMark(RGB(0, 100, 255)),
      m_crSelectedBack(RGB(49, 106, 197)),
      m_crSelectedText(RGB(255, 255, 255)),
      m_crText(RGB(0, 0, 0)) {}

// The window goes first, because its painting uses the font. The image lists are not destroyed
// here; they stay the caller's.
CPersonListControl::~CPersonListControl() {
    if (m_hWnd != nullptr) {
        DestroyWindow(m_hWnd);
    }
    DeleteObject(m_hFont);
}

// Everything a row shows is copied out now, so later changes to the record appear only after
// another AddRow. The record's address is stored but not read through again.
CPersonListControl::Row CPersonListControl::ReadRow(const PlayerInfo* person) {
    const auto* record = reinterpret_cast<const BYTE*>(person);
    Row row{};
    row.id = Read<std::uint32_t>(record, kIdAt);
    row.address = person;
    row.head = Read<short>(record, kHeadAt);
    const short status = Read<short>(record, kStatusAt);
    row.seated = status == kStatusSeated;
    row.watching = status == kStatusWatching;
    row.cells[0] = ReadText(record, kUserNameAt);
    row.cells[1] = ReadText(record, kNickNameAt);
    row.cells[2] = Read<short>(record, kSexAt) == 0 ? "女" : "男";
    row.cells[3] = Read<short>(record, kMemberAt) != 0 ? "是" : "否";
    // The order matches columns 4 to 7: score, wins, losses, draws.
    const std::size_t numbers[] = {kScoreAt, kWinsAt, kLossesAt, kDrawsAt};
    for (std::size_t i = 0; i < 4; ++i) {
        row.cells[4 + i] = std::to_string(Read<std::int32_t>(record, numbers[i]));
    }
    return row;
}

HRESULT CPersonListControl::Setup(int value) {
    return value == 5 ? S_OK : E_INVALIDARG;
}

// Only the handles are kept, so the heads list must live as long as the control may paint with it.
HRESULT CPersonListControl::SetImageLists(HIMAGELIST heads, HIMAGELIST second) {
    m_hHeads = heads;
    m_hSecond = second;
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::SetColour(COLORREF& field, COLORREF colour) {
    // Keeps the three colour bytes and clears the top one, which a COLORREF can use to mark a
    // palette entry.
    field = colour & 0x00FFFFFF;
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::CompleteSetup() {
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::SetBackgroundImage(HBITMAP bitmap) {
    return bitmap == nullptr ? S_OK : E_NOTIMPL;
}

// A plain search from the start. AddRow keeps ids unique, so the first match is the only one.
int CPersonListControl::IndexOf(std::uint32_t id) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HRESULT CPersonListControl::AddRow(const PlayerInfo* person) {
    if (person == nullptr) {
        return E_POINTER;
    }
    Row row = ReadRow(person);
    const int at = IndexOf(row.id);
    // A person already listed keeps the same place in the list; a new one goes to the end.
    if (at >= 0) {
        m_rows[static_cast<std::size_t>(at)] = std::move(row);
    } else {
        m_rows.push_back(std::move(row));
    }
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::RemoveRow(const PlayerInfo* person) {
    if (person == nullptr) {
        return E_POINTER;
    }
    // Only the id is read from the record, so any record of that person will do, not just the one
    // that was added.
    const int at = IndexOf(Read<std::uint32_t>(reinterpret_cast<const BYTE*>(person), kIdAt));
    if (at < 0) {
        return S_FALSE;
    }
    // The selected id is left as it is. If this row was the selected one, keys act as if nothing
    // were selected until the person is added again, and then the row is shown selected once more.
    m_rows.erase(m_rows.begin() + at);
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::ClearRows() {
    m_rows.clear();
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::SetSelectedPerson(const PlayerInfo* person) {
    // A separate flag, since 0 could be an id as well.
    m_bHasSelf = person != nullptr;
    m_nSelfId = person != nullptr ? Read<std::uint32_t>(reinterpret_cast<const BYTE*>(person), kIdAt) : 0;
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::PrepareColumns() {
    m_columns.clear();
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::AddColumn(const ColumnRecord* column) {
    if (column == nullptr || column->title == nullptr) {
        return E_POINTER;
    }
    if (column->number < 0 || column->number >= kColumns) {
        return E_INVALIDARG;
    }
    // Reads at most 64 bytes of the title and cuts it at a whole GBK character.
    std::string_view title(column->title, strnlen(column->title, kTitleLimit));
    m_columns[column->number] = std::string(title.substr(0, Gbk::CutLength(title, title.size())));
    RowsChanged();
    return S_OK;
}

HRESULT CPersonListControl::SetAvatarRecord(const AvatarRecord* record, int size) {
    if (record == nullptr) {
        return E_POINTER;
    }
    if (size != kAvatarRecordSize) {
        return E_INVALIDARG;
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(record);
    // Makes the entry on first use; a later record for the same user overwrites it. Nothing is
    // redrawn, because Paint does not use these records.
    auto& kept = m_avatars[Read<std::uint32_t>(bytes, 0)];
    std::memcpy(kept.data(), bytes, kept.size());
    return S_OK;
}

int CPersonListControl::HeaderHeight() const {
    // Measured on a memory device context, so it works before there is a window. The old font goes
    // back before the context is deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_hFont);
    const int height = CControlPaint::LineHeight(dc) + 6;
    SelectObject(dc, old);
    DeleteDC(dc);
    return height;
}

int CPersonListControl::RowHeight() const {
    // High enough for the head picture with a pixel above and below, or for the text if that is
    // taller. A line height of 16 gives a header of 22 and rows of 20; a line height of 12 gives
    // 18 for both.
    return std::max(kHeadSize + 2, HeaderHeight() - 2);
}

int CPersonListControl::VisibleRows() const {
    if (m_hWnd == nullptr) {
        return 1;
    }
    CRect client;
    GetClientRect(m_hWnd, &client);
    // Counts whole rows only. A client 200 high with a header of 22 and rows of 20 has 178 / 20 =
    // 8. The least is 1, so paging still moves in a very low window.
    return std::max(1, (client.Height() - HeaderHeight()) / RowHeight());
}

int CPersonListControl::RowAt(CPoint point) const {
    CRect client;
    GetClientRect(m_hWnd, &client);
    const int top = HeaderHeight();
    // The header and points outside the client area belong to no row.
    if (!client.PtInRect(point) || point.y < top) {
        return -1;
    }
    // With a header of 22, rows of 20 and row 3 at the top, y = 65 gives 3 + 43 / 20 = 5. A point
    // below the last row gives -1.
    const int row = m_scroll.First() + (point.y - top) / RowHeight();
    return row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CPersonListControl::RowsChanged() {
    // Asks for the present first row again with the new count and height. Without a window only
    // the range is set; WM_SIZE fits it later.
    m_scroll.SetRange(static_cast<int>(m_rows.size()), VisibleRows(), m_scroll.First());
    if (m_hWnd != nullptr) {
        // RDW_FRAME includes the scroll bar, which lies outside the client area.
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void CPersonListControl::ScrollTo(int first) {
    const int before = m_scroll.First();
    m_scroll.SetRange(static_cast<int>(m_rows.size()), VisibleRows(), first);
    // Compared after SetRange, which has the last word on the first row, so a scroll that ends
    // where it began draws nothing.
    if (m_scroll.First() != before) {
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void CPersonListControl::Select(int row) {
    // Callers pass what they computed without checking: -1 from RowAt, or an index from an empty
    // list. The selection then stays as it was.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        return;
    }
    m_bHasSelected = true;
    m_nSelectedId = m_rows[static_cast<std::size_t>(row)].id;
    if (row < m_scroll.First()) {
        ScrollTo(row);
    } else if (row >= m_scroll.First() + VisibleRows()) {
        // Brings the row to the bottom of the view. With 8 visible rows, selecting row 12 makes
        // row 5 the first, so 5 to 12 show.
        ScrollTo(row - VisibleRows() + 1);
    }
    // Needed even when ScrollTo has redrawn nothing, because the highlight moves within the
    // visible rows.
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CPersonListControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The scroll bar stays; it is idle while every row fits.
            SetWindowLong(m_hWnd, GWL_STYLE,
                          static_cast<LONG>(GetWindowLong(m_hWnd, GWL_STYLE) | WS_VSCROLL));
            // A changed style takes effect on the frame only after SWP_FRAMECHANGED makes the
            // system work out the client area again.
            SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            return 0;
        case WM_SIZE:
            RowsChanged();
            return 0;
        case WM_ERASEBKGND:
            // Says the background is done; Paint fills the client area itself.
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(m_hWnd);
            Select(RowAt(CPoint(lParam)));
            return 0;
        case WM_LBUTTONDBLCLK: {
            const int row = RowAt(CPoint(lParam));
            if (row < 0) {
                return 0;
            }
            Select(row);
            // Taken out of the row before the event, because the receiver may add or remove rows
            // and so move or destroy this one.
            const PlayerInfo* address = m_rows[static_cast<std::size_t>(row)].address;
            if (m_pSink != nullptr) {
                Raise([&] { m_pSink->OnRowDoubleClick(address); });
            }
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            m_scroll.Follow(m_hWnd, message, lParam);
            return 0;
        case WM_MOUSEWHEEL: {
            // The high word must be read as signed: rolling towards the user gives a negative
            // delta.
            const short delta = static_cast<short>(HIWORD(wParam));
            // Divides before multiplying, so whole notches count: 120 moves 3 rows up and -240
            // moves 6 rows down.
            ScrollTo(m_scroll.First() - delta / kWheelDelta * kWheelRows);
            return 0;
        }
        case WM_VSCROLL:
            // The end of a scroll carries no movement of its own.
            if (LOWORD(wParam) != SB_ENDSCROLL) {
                ScrollTo(m_scroll.FirstAfter(LOWORD(wParam), HIWORD(wParam)));
            }
            return 0;
        case WM_KEYDOWN: {
            // With nothing selected, or the selected person gone, current is -1. Down then gives
            // row 0, and so does Up through the max.
            const int current = m_bHasSelected ? IndexOf(m_nSelectedId) : -1;
            // An empty list makes last -1, which Select ignores.
            const int last = static_cast<int>(m_rows.size()) - 1;
            switch (wParam) {
                case VK_UP:
                    Select(std::max(0, current - 1));
                    break;
                case VK_DOWN:
                    Select(std::min(last, current + 1));
                    break;
                case VK_PRIOR:
                    Select(std::max(0, current - VisibleRows()));
                    break;
                case VK_NEXT:
                    Select(std::min(last, current + VisibleRows()));
                    break;
                default:
                    break;
            }
            return 0;
        }
        default:
            break;
    }
    HWND hwnd = m_hWnd;
    auto frame = [&] { return DefWindowProc(hwnd, message, wParam, lParam); };
    // Messages not handled above go to the scroll bar first, with the default handling at its
    // disposal as frame. No value means it left the message alone, and the default is then run
    // here.
    if (std::optional<LRESULT> answer = m_scroll.NonClient(hwnd, message, wParam, lParam, frame)) {
        return *answer;
    }
    return frame();
}

void CPersonListControl::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    HGDIOBJ oldFont = SelectObject(dc, m_hFont);
    SetBkMode(dc, TRANSPARENT);
    CRect client;
    GetClientRect(m_hWnd, &client);
    CControlPaint::Fill(dc, client, m_crBack);

    const int header = HeaderHeight();
    int x = 0;
    ::SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Goes by column number, not by the order of AddColumn. A column that was not added takes no
    // width, and the rows below skip the same ones, so the cells line up with their titles.
    for (int column = 0; column < kColumns; ++column) {
        auto it = m_columns.find(column);
        if (it == m_columns.end()) {
            continue;
        }
        CRect cell(x, 0, x + kColumnWidths[column], header);
        CControlPaint::ButtonFace(dc, cell, false);
        cell.DeflateRect(kCellPadding, 0);
        DrawText(dc, it->second.c_str(), static_cast<int>(it->second.size()), &cell,
                 DT_SINGLELINE | DT_VCENTER);
        x += kColumnWidths[column];
    }
    // Carries the header's face on to the right edge past the last column.
    if (x < client.right) {
        CControlPaint::ButtonFace(dc, CRect(x, 0, client.right, header), false);
    }

    const int height = RowHeight();
    // The count is asked for on each paint, so a head number outside the list is left undrawn.
    const int heads = m_hHeads != nullptr ? ImageList_GetImageCount(m_hHeads) : 0;
    int y = header;
    // Starts at the first scrolled row and stops at the bottom edge; a last row that fits only in
    // part is still drawn.
    for (std::size_t i = static_cast<std::size_t>(m_scroll.First()); i < m_rows.size() && y < client.bottom;
         ++i, y += height) {
        const Row& row = m_rows[i];
        const bool selected = m_bHasSelected && row.id == m_nSelectedId;
        const CRect band(client.left, y, client.right, y + height);
        // The selection's colour wins over the local user's when both fall on one row.
        if (selected) {
            CControlPaint::Fill(dc, band, m_crSelectedBack);
        } else if (m_bHasSelf && row.id == m_nSelfId) {
            CControlPaint::Fill(dc, band, m_crSelfBack);
        }
        if (row.seated || row.watching) {
            // The mark stops one pixel short of the row's top and bottom, so marks of neighbouring
            // rows stay apart.
            CControlPaint::Fill(dc, CRect(0, y + 1, kMarkWidth, y + height - 1),
                                row.seated ? m_crPlayerMark : m_crWatcherMark);
        }
        ::SetTextColor(dc, selected ? m_crSelectedText : m_crText);
        int left = 0;
        for (int column = 0; column < kColumns; ++column) {
            if (m_columns.count(column) == 0) {
                continue;
            }
            // Column 0 ends up as follows: the text area starts at 3, moves to 6 past the mark,
            // the head takes 6 to 21, and the name runs from 25 to 89. The space for the head is
            // kept even when none is drawn, so the names stay aligned.
            CRect cell(left + kCellPadding, y, left + kColumnWidths[column] - kCellPadding, y + height);
            if (column == 0) {
                cell.left += kMarkWidth;
                if (row.head >= 0 && row.head < heads) {
                    ImageList_Draw(m_hHeads, row.head, dc, cell.left, y + (height - kHeadSize) / 2,
                                   ILD_TRANSPARENT);
                }
                cell.left += kHeadSize + kCellPadding;
            }
            const std::string& text = row.cells[static_cast<std::size_t>(column)];
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &cell, DT_SINGLELINE | DT_VCENTER);
            left += kColumnWidths[column];
        }
    }
    // The control's font is used again on the next paint, so it is only taken out of the context,
    // not deleted.
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &ps);
}

void RegisterPersonListControl() {
    // Each call of the function makes a new control. The cast names the interface through which
    // the object is handed out as IUnknown.
    CClassRegistry::Instance().Register(CLSID_PersonListControl, nullptr, []() -> IUnknown* {
        return static_cast<IPersonListControl*>(new CPersonListControl);
    });
}
