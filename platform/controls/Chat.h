// The chat control's interface as the chat panel calls it, and the events it raises. Texts are
// GBK; every call and every event happens on the user-interface thread. The panel hosts the
// control by its class id (window name "Murmel.Parley") and takes this interface by its id. The
// slot of each method in the control's original table is given for reference.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/controls/ChatActionLine.h"
#include "platform/controls/ChatFont.h"
#include "platform/wm/WindowDefs.h"

inline constexpr CLSID CLSID_ChatControl{
    0x49B2BD44, 0x1E2D, 0x419D, {0xB6, 0xF4, 0xB0, 0x99, 0x0A, 0xE5, 0xCE, 0xB1}};
inline constexpr IID IID_IChatControl{
    0x24FCDF17, 0x0E79, 0x42B6, {0xA0, 0xFC, 0x9D, 0x69, 0xDD, 0x01, 0xBF, 0xC4}};

// What the control reports; the sink is the chat panel (or a test).
class IChatControlEvents {
public:
    // Event 1: the user sends the input box's line. style is the user's chosen style; both
    // pointers are valid during the call only; ignored is always 0.
    virtual void OnSendLine(const ChatFont* style, long ignored, const char* text) = 0;
    // Event 7: the user clicked the link of an action line: its link value and window.
    virtual void OnActionLink(DWORD link, HWND window) = 0;

protected:
    ~IChatControlEvents() = default;
};

class IChatControl : public IUnknown {
public:
    // Where the events go; nullptr drops them.
    virtual void SetEventSink(IChatControlEvents* sink) = 0;

    // 11: one line in the style (colour 0x00BBGGRR); own marks the local user's own line.
    virtual HRESULT AddLine(const ChatFont* style, int own, const char* text) = 0;
    // 16: once after creation; E_INVALIDARG for any value but 1.
    virtual HRESULT Setup(int value) = 0;
    // 19: an advertisement line in the style, whose colour here is 0x00RRGGBB; a click on it opens
    // the link when it is an http or https address.
    virtual HRESULT ShowAdvertisement(const ChatFont* style, const char* link, const char* text) = 0;
    // 22: the text goes into the input box at its caret, replacing the selection.
    virtual HRESULT InsertInputText(const char* text) = 0;
    // 39: a magic-action line; flags is 0.
    virtual HRESULT AddActionLine(const ChatActionLine* line, int flags) = 0;
};

// Makes the chat control known by its class id, so that a window can host it (CWnd::CreateControl).
void RegisterChatControl();
