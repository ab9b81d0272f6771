#include "platform/controls/ChatControl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/base/Gbk.h"
#include "platform/com/ClassRegistry.h"
#include "platform/mfc/controls/ControlPaint.h"
#include "platform/mfc/controls/ControlWindow.h"
#include "platform/shell/Shell.h"

namespace {

const char* const kClass = "ChatControl";
const char* const kHistoryClass = "ChatHistory";
constexpr int kInputId = 1;
constexpr int kGap = 3;
constexpr int kWheelRows = 3;
constexpr int kWheelDelta = 120;
constexpr COLORREF kHistoryBackground = RGB(255, 255, 255);
constexpr COLORREF kActionColour = RGB(153, 0, 153);

// The byte where the character with that UTF-16 index starts (every GBK character is one unit).
std::size_t ByteOfCharacter(std::string_view text, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) {
        at += Gbk::CharLength(text, at);
    }
    return std::min(at, text.size());
}

COLORREF FromRgbOrder(COLORREF rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

CChatControl::CChatControl() : CHostedControl(IID_IChatControl, kClass) {}

CChatControl::~CChatControl() {
    // The parts still reach this object while the window goes.
    if (m_hWnd != nullptr) {
        DestroyWindow(m_hWnd);
    }
    if (m_hInputFont != nullptr) {
        DeleteObject(m_hInputFont);
    }
}

HRESULT CChatControl::Setup(int value) {
    return value == 1 ? S_OK : E_INVALIDARG;
}

HRESULT CChatControl::AddLine(const ChatFont* style, int own, const char* text) {
    if (style == nullptr || text == nullptr) {
        return E_POINTER;
    }
    CChatHistory::Line line;
    line.text = text;
    line.colour = style->m_crColor & 0x00FFFFFF;
    line.points = style->m_nSize;
    line.bold = style->m_nStyles[0] != 0;
    line.underline = style->m_nStyles[2] != 0;
    line.own = own != 0;
    Append(std::move(line));
    return S_OK;
}

HRESULT CChatControl::ShowAdvertisement(const ChatFont* style, const char* link, const char* text) {
    if (style == nullptr || link == nullptr || text == nullptr) {
        return E_POINTER;
    }
    CChatHistory::Line line;
    line.text = *text != '\0' ? text : link;
    line.colour = FromRgbOrder(style->m_crColor);
    line.points = style->m_nSize;
    line.bold = style->m_nStyles[0] != 0;
    line.linkEnd = line.text.size();
    line.address = link;
    Append(std::move(line));
    return S_OK;
}

HRESULT CChatControl::AddActionLine(const ChatActionLine* record, int) {
    if (record == nullptr) {
        return E_POINTER;
    }
    CChatHistory::Line line;
    line.text.assign(record->m_szText, strnlen(record->m_szText, sizeof(record->m_szText)));
    line.colour = kActionColour;
    // A range that names no characters makes the whole line the link.
    if (record->m_nLinkStart >= 0 && record->m_nLinkEnd > record->m_nLinkStart) {
        line.linkStart = ByteOfCharacter(line.text, record->m_nLinkStart);
        line.linkEnd = ByteOfCharacter(line.text, record->m_nLinkEnd);
    }
    if (line.linkStart >= line.linkEnd) {
        line.linkStart = 0;
        line.linkEnd = line.text.size();
    }
    line.action = true;
    line.linkValue = record->m_nLink;
    line.window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(record->m_hWindow));
    Append(std::move(line));
    return S_OK;
}

HRESULT CChatControl::InsertInputText(const char* text) {
    if (text == nullptr) {
        return E_POINTER;
    }
    if (m_hInput == nullptr) {
        return E_FAIL;
    }
    SendMessage(m_hInput, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
    SetFocus(m_hInput);
    return S_OK;
}

void CChatControl::Append(CChatHistory::Line line) {
    const bool atEnd = m_scroll.First() >= m_scroll.LastFirst();
    const int dropped = m_history.Add(std::move(line));
    Rescroll(atEnd ? INT_MAX : m_scroll.First() - dropped);
}

void CChatControl::Rescroll(int first) {
    if (m_hHistory == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(m_hHistory, &client);
    m_scroll.SetRange(m_history.RowCount(), m_history.RowsFittingAtEnd(client.Height()), first);
    RedrawWindow(m_hHistory, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CChatControl::ScrollTo(int first) {
    const int before = m_scroll.First();
    CRect client;
    GetClientRect(m_hHistory, &client);
    m_scroll.SetRange(m_history.RowCount(), m_history.RowsFittingAtEnd(client.Height()), first);
    if (m_scroll.First() != before) {
        RedrawWindow(m_hHistory, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void CChatControl::CreateParts() {
    CControlWindow::RegisterClasses();
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, kHistoryClass, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &CChatControl::HistoryProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kHistoryClass;
        RegisterClass(&wc);
    }
    m_hInputFont = CreateFont(-MulDiv(m_userStyle.m_nSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                              GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH, m_userStyle.m_szFaceName);
    m_hHistory = CreateWindowEx(0, kHistoryClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 0, 0, m_hWnd,
                                nullptr, nullptr, this);
    m_hInput =
        CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, m_hWnd,
                       reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kInputId)), nullptr, nullptr);
    if (m_hInput != nullptr) {
        SendMessage(m_hInput, WM_SETFONT, reinterpret_cast<WPARAM>(m_hInputFont), FALSE);
        SendMessage(m_hInput, EM_LIMITTEXT, kInputLimit, 0);
        SetWindowLongPtr(m_hInput, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_pfnInput = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(m_hInput, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CChatControl::InputProc)));
    }
}

void CChatControl::Layout(int cx, int cy) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_hInputFont);
    const int inputHeight = CControlPaint::LineHeight(dc) + 4;
    SelectObject(dc, old);
    DeleteDC(dc);
    // The input box sits in a two-pixel sunken edge under the history.
    const int inputTop = std::max(0, cy - inputHeight - 2);
    MoveWindow(m_hInput, 2, inputTop, std::max(0, cx - 4), inputHeight, TRUE);
    MoveWindow(m_hHistory, 0, 0, cx, std::max(0, inputTop - 2 - kGap), TRUE);
}

LRESULT CChatControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateParts();
            return m_hHistory != nullptr && m_hInput != nullptr ? 0 : -1;
        case WM_SIZE:
            Layout(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_SETFOCUS:
            SetFocus(m_hInput);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_hWnd, &ps);
            CRect client;
            GetClientRect(m_hWnd, &client);
            CControlPaint::Fill(dc, client, GetSysColor(COLOR_BTNFACE));
            CRect input;
            GetWindowRect(m_hInput, &input);
            ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&input.left));
            ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&input.right));
            input.InflateRect(2, 2);
            CControlPaint::SunkenEdge(dc, input);
            EndPaint(m_hWnd, &ps);
            return 0;
        }
        default:
            return DefWindowProc(m_hWnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK CChatControl::HistoryProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA,
                         reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<CChatControl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self == nullptr || message == WM_NCCREATE) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        // The handle stops answering before the window's last message.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        self->m_hHistory = nullptr;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (self->m_hHistory == nullptr) {
        self->m_hHistory = hwnd;  // messages of its creation come before CreateWindowEx answers
    }
    return self->HandleHistory(message, wParam, lParam);
}

LRESULT CChatControl::HandleHistory(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE: {
            const bool atEnd = m_scroll.First() >= m_scroll.LastFirst();
            m_history.SetWidth(LOWORD(static_cast<std::uintptr_t>(lParam)));
            Rescroll(atEnd ? INT_MAX : m_scroll.First());
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_hHistory, &ps);
            CRect client;
            GetClientRect(m_hHistory, &client);
            CControlPaint::Fill(dc, client, kHistoryBackground);
            m_history.Paint(dc, m_scroll.First(), client);
            EndPaint(m_hHistory, &ps);
            return 0;
        }
        case WM_VSCROLL: {
            const int request = LOWORD(wParam);
            if (request == SB_ENDSCROLL) {
                return 0;
            }
            ScrollTo(m_scroll.FirstAfter(request, HIWORD(wParam)));
            return 0;
        }
        case WM_MOUSEWHEEL: {
            const short delta = static_cast<short>(HIWORD(wParam));
            ScrollTo(m_scroll.First() - delta / kWheelDelta * kWheelRows);
            return 0;
        }
        case WM_LBUTTONDOWN:
            OnClick(CPoint(lParam));
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            m_scroll.Follow(m_hHistory, message, lParam);
            return 0;
        default:
            break;
    }
    HWND hwnd = m_hHistory;
    auto frame = [&] { return DefWindowProc(hwnd, message, wParam, lParam); };
    if (std::optional<LRESULT> answer = m_scroll.NonClient(hwnd, message, wParam, lParam, frame)) {
        return *answer;
    }
    return frame();
}

void CChatControl::OnClick(CPoint point) {
    SetFocus(m_hInput);
    const CChatHistory::Line* line = m_history.LinkAt(m_scroll.First(), point);
    if (line == nullptr) {
        return;
    }
    if (line->action) {
        const DWORD link = line->linkValue;
        HWND window = line->window;
        if (m_pSink != nullptr) {
            Raise([&] { m_pSink->OnActionLink(link, window); });
        }
        return;
    }
    // The shell opens http and https addresses only.
    ShellExecute(m_hWnd, "open", "IExplore.exe", line->address.c_str(), nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK CChatControl::InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CChatControl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    return self->HandleInput(message, wParam, lParam);
}

LRESULT CChatControl::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND input = m_hInput;
    WNDPROC next = m_pfnInput;
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                Send();
                return 0;
            }
            if (wParam == VK_PRIOR || wParam == VK_NEXT) {
                CRect client;
                GetClientRect(m_hHistory, &client);
                const int page = std::max(1, m_history.RowsFittingFrom(m_scroll.First(), client.Height()));
                ScrollTo(m_scroll.First() + (wParam == VK_PRIOR ? -page : page));
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == '\r') {
                return 0;
            }
            break;
        case WM_DESTROY:
            // The box's own procedure takes its last messages.
            SetWindowLongPtr(input, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(next));
            SetWindowLongPtr(input, GWLP_USERDATA, 0);
            m_hInput = nullptr;
            break;
        default:
            break;
    }
    return CallWindowProc(next, input, message, wParam, lParam);
}

void CChatControl::Send() {
    const int length = GetWindowTextLength(m_hInput);
    if (length <= 0) {
        return;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(m_hInput, text.data(), length + 1)));
    SetWindowText(m_hInput, "");
    if (m_pSink != nullptr) {
        const ChatFont style = m_userStyle;
        Raise([&] { m_pSink->OnSendLine(&style, 0, text.c_str()); });
    }
}

void RegisterChatControl() {
    CClassRegistry::Instance().Register(CLSID_ChatControl, nullptr, []() -> IUnknown* {
        return static_cast<IChatControl*>(new CChatControl);
    });
}
