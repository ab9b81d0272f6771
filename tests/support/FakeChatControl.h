// A chat control for tests, registered under the chat control's class id in place of the real
// one. It records what it is given and raises its events when a test asks.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/Chat.h"

class CFakeChatControl : public CRefCounted<IChatControl> {
public:
    struct Line {
        ChatFont style;
        int own;
        std::string text;
    };
    struct Advertisement {
        ChatFont style;
        std::string link;
        std::string text;
    };

    // Every control made from now on is a fake; without interface, QueryInterface offers only IUnknown.
    static void Register(bool withInterface = true);
    static void Unregister();
    // The fake made last, while it lives; nullptr otherwise.
    static CFakeChatControl* Last();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    void SetEventSink(IChatControlEvents* sink) override { m_pSink = sink; }
    HRESULT AddLine(const ChatFont* style, int own, const char* text) override;
    HRESULT Setup(int value) override;
    HRESULT ShowAdvertisement(const ChatFont* style, const char* link, const char* text) override;
    HRESULT InsertInputText(const char* text) override;
    HRESULT AddActionLine(const ChatActionLine* line, int flags) override;

    // The answer every method gives from now on (S_OK at first).
    void FailWith(HRESULT result) { m_nResult = result; }
    void RaiseSendLine(const ChatFont& style, const char* text);
    void RaiseActionLink(DWORD link, HWND window);

    std::vector<int> setups;
    std::vector<Line> lines;
    std::vector<Advertisement> advertisements;
    std::vector<std::string> inserted;
    std::vector<ChatActionLine> actionLines;

private:
    explicit CFakeChatControl(bool withInterface);
    ~CFakeChatControl() override;

    bool m_bWithInterface;
    IChatControlEvents* m_pSink = nullptr;
    HRESULT m_nResult = S_OK;
};
