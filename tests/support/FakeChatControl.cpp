#include "tests/support/FakeChatControl.h"

#include "platform/com/ClassRegistry.h"

namespace {

CFakeChatControl* g_last = nullptr;

}  // namespace

void CFakeChatControl::Register(bool withInterface) {
    CClassRegistry::Instance().Register(CLSID_ChatControl, nullptr,
                                        [withInterface] { return new CFakeChatControl(withInterface); });
}

void CFakeChatControl::Unregister() {
    CClassRegistry::Instance().Unregister(CLSID_ChatControl);
}

CFakeChatControl* CFakeChatControl::Last() {
    return g_last;
}

CFakeChatControl::CFakeChatControl(bool withInterface) : m_bWithInterface(withInterface) {
    g_last = this;
}

CFakeChatControl::~CFakeChatControl() {
    if (g_last == this) {
        g_last = nullptr;
    }
}

HRESULT CFakeChatControl::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || (iid == IID_IChatControl && m_bWithInterface)) {
        AddRef();
        *object = static_cast<IChatControl*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CFakeChatControl::AddLine(const ChatFont* style, int own, const char* text) {
    lines.push_back(Line{style != nullptr ? *style : ChatFont(), own, text != nullptr ? text : ""});
    return m_nResult;
}

HRESULT CFakeChatControl::Setup(int value) {
    setups.push_back(value);
    return m_nResult;
}

HRESULT CFakeChatControl::ShowAdvertisement(const ChatFont* style, const char* link, const char* text) {
    advertisements.push_back(Advertisement{style != nullptr ? *style : ChatFont(),
                                           link != nullptr ? link : "", text != nullptr ? text : ""});
    return m_nResult;
}

HRESULT CFakeChatControl::InsertInputText(const char* text) {
    inserted.push_back(text != nullptr ? text : "");
    return m_nResult;
}

HRESULT CFakeChatControl::AddActionLine(const ChatActionLine* line, int) {
    actionLines.push_back(line != nullptr ? *line : ChatActionLine());
    return m_nResult;
}

void CFakeChatControl::RaiseSendLine(const ChatFont& style, const char* text) {
    if (m_pSink != nullptr) {
        m_pSink->OnSendLine(&style, 0, text);
    }
}

void CFakeChatControl::RaiseActionLink(DWORD link, HWND window) {
    if (m_pSink != nullptr) {
        m_pSink->OnActionLink(link, window);
    }
}
