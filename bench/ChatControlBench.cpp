// A line added to the chat control and the control repainted, with a full history against one of
// ten lines: adding lays out only the new line and painting draws only the rows in view, so the
// two should cost about the same.
#include <benchmark/benchmark.h>

#include "platform/controls/ChatControl.h"
#include "platform/mfc/Wnd.h"

namespace {

void AddLineAndRepaint(benchmark::State& state) {
    RegisterChatControl();
    CWnd parent;
    parent.CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 216, 374), nullptr, 0);
    CWnd host;
    host.CreateControl(CLSID_ChatControl, "Murmel.Parley", WS_VISIBLE | WS_CHILD, CRect(0, 0, 216, 374),
                       &parent, 32784);
    void* object = nullptr;
    host.GetControlUnknown()->QueryInterface(IID_IChatControl, &object);
    auto* chat = static_cast<IChatControl*>(object);
    ChatFont style;
    const char* text = "张三(zhangsan)说：这是一句不算短的话，在窗口里要折成两三行 and some words.";
    for (int i = 0; i < state.range(0); ++i) {
        chat->AddLine(&style, 0, text);
    }
    parent.UpdateWindow();
    for (auto _ : state) {
        chat->AddLine(&style, 0, text);
        parent.UpdateWindow();
    }
    chat->Release();
    parent.DestroyWindow();
}

}  // namespace

BENCHMARK(AddLineAndRepaint)->Arg(10)->Arg(static_cast<int>(CChatHistory::kMaxLines));
