// The chat control: the history of lines above, an input box below. The history shows each line
// in its style, wrapped on whole characters, and follows the newest line unless the user has
// scrolled back; its scroll bar, the wheel and the page keys scroll it. A click on an
// advertisement's link opens its address (http and https only, through the shell); a click on an
// action line's link raises OnActionLink. Enter in the input box raises OnSendLine with the line
// and empties the box; an empty box sends nothing.
#pragma once

#include "platform/controls/Chat.h"
#include "platform/controls/ChatHistory.h"
#include "platform/controls/HostedControl.h"
#include "platform/mfc/controls/ScrollBarPart.h"

class CChatControl : public CHostedControl<IChatControl> {
public:
    // The input box takes at most this many bytes, the most a line at the table carries.
    static constexpr int kInputLimit = 400;

    CChatControl();

    void SetEventSink(IChatControlEvents* sink) override { m_pSink = sink; }
    HRESULT AddLine(const ChatFont* style, int own, const char* text) override;
    HRESULT Setup(int value) override;
    HRESULT ShowAdvertisement(const ChatFont* style, const char* link, const char* text) override;
    HRESULT InsertInputText(const char* text) override;
    HRESULT AddActionLine(const ChatActionLine* line, int flags) override;

protected:
    ~CChatControl() override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK HistoryProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleHistory(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleInput(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateParts();
    void Layout(int cx, int cy);
    void Append(CChatHistory::Line line);
    // The scroll bar's range after a change, from that first row on (INT_MAX: the newest in view),
    // and the history drawn again.
    void Rescroll(int first);
    void ScrollTo(int first);
    void OnClick(CPoint point);
    void Send();

    IChatControlEvents* m_pSink = nullptr;
    ChatFont m_userStyle;
    HFONT m_hInputFont = nullptr;
    HWND m_hHistory = nullptr;
    HWND m_hInput = nullptr;
    WNDPROC m_pfnInput = nullptr;
    CChatHistory m_history;
    CScrollBarPart m_scroll;
};
