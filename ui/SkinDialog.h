// The common base of the table's skinned dialogs: a popup without a title bar, its background tiled
// from one skin bitmap with a white caption in the top left corner, the message in blue, a close box
// in the top right corner and text buttons at the bottom, moved by dragging its surface. Most count
// down and end by themselves.
//
// A member names its template, its countdown, its painted caption and its window text, and reacts to
// its buttons (OnDialogButton) and to the end of the countdown through SendReply, which sends the
// member's request or answer. The button captions follow the mode: request "确定"/"取消", answer
// "同意"/"不同意". Opened modeless (ShowModeless, on the heap), a dialog releases itself when it
// closes and nobody may keep a pointer to it; opened modal (DoModal) it lives with its opener.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "net/CommunicationLayer.h"
#include "net/wire/MessageHeader.h"
#include "platform/mfc/Brush.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Font.h"
#include "ui/BitmapViewer.h"

// The command ids of the family's image buttons; the close box always carries ID_DLG_REFUSE.
inline constexpr int ID_DLG_AGREE = 8001;    // OK, agree
inline constexpr int ID_DLG_REFUSE = 8002;   // cancel, refuse; also the close box and the countdown's end
inline constexpr int ID_DLG_CLOSE = 8003;    // close a notice
inline constexpr int ID_DLG_OPTION1 = 8004;  // first extra choice
inline constexpr int ID_DLG_OPTION2 = 8005;  // second extra choice

// The message static of every member's template.
inline constexpr int IDC_DLG_TEXT = 1001;

// The countdown of every modeless countdown member: one tick a second.
inline constexpr UINT_PTR DIALOG_COUNTDOWN_TIMER = 9001;

// The family's bitmaps.
inline constexpr UINT IDB_DLG_SKIN = 2023;        // background, cut into 45 x 45 cells
inline constexpr UINT IDB_DLG_CLOSE = 2024;       // close box
inline constexpr UINT IDB_DLG_CLOSE_HOT = 2025;   // close box under the mouse
inline constexpr UINT IDB_DLG_BUTTON = 2027;      // text button
inline constexpr UINT IDB_DLG_BUTTON_HOT = 2028;  // text button under the mouse

// The family's bitmaps by id, each loaded the first time a dialog needs it and shared by all
// dialogs until the process ends; a bitmap that could not be loaded has no entry.
extern std::map<UINT, HBITMAP> g_hDlgBitmaps;
// The cached bitmap, loaded now when it is missing; NULL when it cannot be loaded.
HBITMAP GetDialogBitmap(UINT nId);

class CSkinDialog : public CDialog {
public:
    // Colours of the family.
    static constexpr COLORREF kCaptionColour = RGB(255, 255, 255);
    static constexpr COLORREF kStaticTextColour = RGB(6, 121, 212);
    static constexpr COLORREF kControlBrushColour = RGB(0, 250, 250);
    static constexpr COLORREF kButtonTextColour = RGB(10, 10, 140);
    static constexpr COLORREF kButtonHoverColour = RGB(200, 200, 200);

    CSkinDialog(UINT nTemplateId, CWnd* pParent);
    ~CSkinDialog() override;

    // Before the dialog is shown; the message static takes it at initialisation.
    void SetMessageText(const CString& text) { m_strText = text; }
    // TRUE request mode (the default), FALSE answer mode.
    void SetRequestMode(BOOL bRequest) { m_bRequest = bRequest ? 1 : 0; }

    // Creates the window with the main window as owner, starts the countdown and shows it. From
    // here the dialog owns itself: it is released when it closes, or at once when its window
    // cannot be made.
    void ShowModeless();
    // Ends the dialog: a modal run as cancelled, a modeless dialog destroyed and released.
    void CloseDialog();
    // The member's request or answer for a button or the countdown's end (ID_DLG_REFUSE). The
    // family's own members send nothing. Always true.
    virtual bool SendReply(int nCommand);
    // The tiled background and the caption, on a DC the size of the client area.
    void PaintSkin(CDC* pDC);

protected:
    // What makes a member.
    virtual const char* PaintedCaption() const = 0;
    virtual const char* WindowText() const = 0;
    // T, the countdown in seconds.
    virtual int CountdownSeconds() const = 0;
    // The message before the first tick.
    virtual CString InitialMessage() const { return m_strText; }
    // The window size in pixels.
    virtual CSize DialogSize() const { return CSize(220, 115); }
    // The message static in the client area.
    virtual CRect MessageRect() const { return CRect(CPoint(0, 40), DialogSize()); }
    virtual CString AgreeCaption() const;
    virtual CString RefuseCaption() const;
    // The left (ID_DLG_AGREE) and right (ID_DLG_REFUSE) text buttons of a W x H client area.
    virtual void CreateTextButtons(int nWidth, int nHeight);
    // A button or the close box was pressed (and Escape in a modeless dialog acts as the close box):
    // ReplyAndClose with its id.
    virtual void OnDialogButton(int nCommand);
    // Once only: the countdown stops, SendReply runs, then the dialog closes. SendReply may show a
    // message box with a loop of its own; presses and ticks meanwhile are ignored, and a window
    // destroyed meanwhile is released only after SendReply has returned. A COM error of the send
    // path ends the reply, not the program.
    void ReplyAndClose(int nCommand);
    // A countdown tick with that many seconds left: "[%d]%s" with the message.
    virtual void ShowRemaining(int nRemaining);

    // The family's close box in the top right corner, carrying ID_DLG_REFUSE.
    CBitmapViewer* MakeCloseBox(int nClientWidth);
    // A text button with the family's bitmaps and caption colours; the dialog owns it.
    CBitmapViewer* MakeTextButton(const CRect& rect, const CString& caption, const CString& toolTip,
                                  int nCommand, COLORREF hoverColour = kButtonHoverColour);
    // The agree and refuse buttons with the mode's captions: the left one in that rectangle, the
    // right one 80 pixels further.
    void MakeAnswerButtons(const CRect& left, COLORREF hoverColour = kButtonHoverColour);
    // A button of the member's own making; the dialog owns it like the others.
    CBitmapViewer* KeepButton(std::unique_ptr<CBitmapViewer> button);
    // Hands the body to the send path under a header of its type and size.
    template <typename Body>
    static void SendBody(std::int16_t nType, Body& body) {
        MessageHeader header;
        header.m_nType = nType;
        header.m_nLength = Body::GetSize();
        CCommunicationLayer::GetInstance()->SendGameMessage(&header, &body);
    }
    // The shared diagram's round counter; 0 without a diagram of the game type.
    static short RoundCounter();

    // Invalidates a control's rectangle with erasing, so that the skin shows behind its new text.
    void InvalidateControl(int nId);
    // Destroys and releases the buttons.
    void ReleaseButtons();

    BOOL OnInitDialog() override;
    // Enter does nothing in a modeless dialog; Escape acts as its close box.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    // A press reported by one of the family's buttons (its command id as the flags) goes to
    // OnDialogButton; any other press on the surface starts a drag.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    // The countdown of a modeless dialog.
    void OnTimer(UINT_PTR nId) override;
    // A modeless dialog releases itself.
    void PostNcDestroy() override;

    CFont m_font;
    int m_nElapsed = 0;
    CString m_strText;
    // 1 while the dialog runs modally; ShowModeless clears it.
    BYTE m_bModal = 1;
    // Views of buttons the dialog owns.
    CBitmapViewer* m_pAgreeButton = nullptr;
    CBitmapViewer* m_pRefuseButton = nullptr;
    CBitmapViewer* m_pCloseBox = nullptr;
    BYTE m_bRequest = 1;
    // Screen coordinates of the cursor at the last drag step.
    CPoint m_ptDrag;
    BYTE m_bDragging = 0;

private:
    void EndDrag();

    // Inside ReplyAndClose; a release asked for meanwhile waits for its end.
    bool m_bReplying = false;
    bool m_bReleaseWaiting = false;

    std::vector<std::unique_ptr<CBitmapViewer>> m_buttons;
    CBrush m_controlBrush;
};
