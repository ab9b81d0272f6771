// One animation step of the panel picture (a frame rendered on the canvas and copied to the
// window, by the drawing thread) against a plain copy of the same rectangle to the window. The
// frames have no delays, so the thread draws a whole pass and then waits 100 ms on the manual
// clock, which the benchmark advances: a pass is one iteration, each frame one item.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include "app/PictureEx.h"
#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/wm/Window.h"
#include "tests/support/GifBuilder.h"

namespace {

constexpr int kWidth = 130;  // the skin's show rectangle
constexpr int kHeight = 206;
constexpr int kFrames = 16;

// Frames of the whole size, each a different square on a transparent ground.
std::vector<BYTE> PanelAnimation() {
    std::vector<GifFrameSpec> frames;
    for (int i = 0; i < kFrames; ++i) {
        GifFrameSpec frame;
        frame.rect = RECT{0, 0, kWidth, kHeight};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool square = x / 16 == i % 8 && y / 16 == i / 8;
                frame.pixels.push_back(square ? 1 : static_cast<BYTE>(2 + (x + y) % 2));
            }
        }
        frames.push_back(frame);
    }
    return BuildGif(kWidth, kHeight, {RGB(0, 0, 0), RGB(200, 30, 30), RGB(220, 200, 150), RGB(210, 190, 140)},
                    frames);
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Host {
    HWND hwnd = nullptr;
    Host() {
        CClock::UseManual(0);
        WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "BenchHost";
        RegisterClass(&wc);
        hwnd = CreateWindowEx(0, "BenchHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 240, nullptr, nullptr,
                              nullptr, nullptr);
        // The window's DC is known to other threads once the user-interface thread made one.
        ReleaseDC(hwnd, GetDC(hwnd));
    }
    ~Host() {
        DestroyWindow(hwnd);
        CClock::UseReal();
    }
};

void BM_AnimationStep(benchmark::State& state) {
    Host host;
    std::mutex mutex;
    std::condition_variable passed;
    int passes = 0;
    CPictureEx picture;
    picture.SetFrameHook([&](int, DWORD hold) {
        if (hold > 0) {
            std::lock_guard<std::mutex> lock(mutex);
            ++passes;
            passed.notify_all();
        }
    });
    const std::vector<BYTE> bytes = PanelAnimation();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    picture.LoadFromBlock(block, static_cast<DWORD>(bytes.size()));
    GlobalFree(block);
    picture.Draw(host.hwnd, CRect(10, 10, 10 + kWidth, 10 + kHeight), 0, 0);
    int seen = 1;
    {
        std::unique_lock<std::mutex> lock(mutex);
        passed.wait(lock, [&] { return passes >= 1; });
    }
    for (auto _ : state) {
        CClock::Advance(100);
        std::unique_lock<std::mutex> lock(mutex);
        passed.wait(lock, [&] { return passes > seen; });
        seen = passes;
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    picture.SetFrameHook({});
    picture.Unload();
}
BENCHMARK(BM_AnimationStep)->UseRealTime();

void BM_PlainCopy(benchmark::State& state) {
    Host host;
    HDC window = GetDC(host.hwnd);
    HDC canvas = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, kWidth, kHeight);
    HGDIOBJ old = SelectObject(canvas, bitmap);
    for (auto _ : state) {
        HDC dc = GetDC(host.hwnd);
        BitBlt(dc, 10, 10, kWidth, kHeight, canvas, 0, 0, SRCCOPY);
        ReleaseDC(host.hwnd, dc);
    }
    state.SetItemsProcessed(state.iterations());
    SelectObject(canvas, old);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    ReleaseDC(host.hwnd, window);
}
BENCHMARK(BM_PlainCopy)->UseRealTime();

}  // namespace
