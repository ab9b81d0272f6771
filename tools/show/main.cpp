// The lobby's show tool, "ZuqFlashShow.exe" in its install folder: plays a magic action's show
// file once over the rectangle its command line names, in a borderless window above the others,
// with the words along the bottom, then tells the window it names through the copy-data endpoint
// of the program that started it (TARVIK_COPYDATA), also when the file could not be played.
//
// For tests: TARVIK_SHOWTOOL_RECORD names a file the fields are appended to (ShowLine's record
// line), TARVIK_SHOWTOOL_PICTURE a PNG the first frame is written to, and TARVIK_SHOWTOOL_LENGTH
// the show's length in milliseconds in place of the file's own.
//
// Exit status 0 once the window was told; 2 for a command line without a window handle.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/PathMap.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngWriter.h"
#include "platform/shell/Shell.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "platform/wm/Window.h"
#include "tools/show/ShowLine.h"
#include "tools/show/ShowPlayer.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;
// How long the started program's window may take to answer.
constexpr int kAnswerTimeoutMs = 5000;

struct Show {
    CShowPlayer player;
    ShowLine line;
    CSize size;
    COLORREF ground = CShowPlayer::kPlainGround;
    std::uint64_t start = 0;
    int length = 0;
    int frame = -1;
};

Show g_show;

int Elapsed() {
    return static_cast<int>(CClock::Now() - g_show.start);
}

// Draws the frame into a memory picture of the show's size; the caller frees both.
HDC DrawFrame(int nFrame, HBITMAP& bitmap) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, g_show.size.cx, g_show.size.cy);
    ReleaseDC(nullptr, screen);
    SelectObject(memory, bitmap);
    g_show.player.Draw(memory, g_show.size, nFrame, g_show.line.words, g_show.ground);
    return memory;
}

void ShowFrame(HWND hwnd, int nFrame) {
    g_show.frame = nFrame;
    if (g_show.line.windowless == 1) {
        HBITMAP bitmap = nullptr;
        HDC memory = DrawFrame(nFrame, bitmap);
        SetWindowRgn(hwnd, CShowPlayer::Shape(memory, g_show.size, g_show.ground), TRUE);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ArmTimer(HWND hwnd) {
    const int next = g_show.player.NextChange(Elapsed());
    SetTimer(hwnd, kFrameTimer, static_cast<UINT>(std::max(next - Elapsed(), 1)), nullptr);
}

LRESULT CALLBACK ShowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd, &paint);
            HBITMAP bitmap = nullptr;
            HDC memory = DrawFrame(g_show.frame, bitmap);
            BitBlt(dc, 0, 0, g_show.size.cx, g_show.size.cy, memory, 0, 0, SRCCOPY);
            DeleteDC(memory);
            DeleteObject(bitmap);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_TIMER:
            if (Elapsed() >= g_show.length) {
                KillTimer(hwnd, kFrameTimer);
                DestroyWindow(hwnd);
                PostQuitMessage(0);
            } else {
                if (const int frame = g_show.player.FrameAt(Elapsed()); frame != g_show.frame) {
                    ShowFrame(hwnd, frame);
                }
                ArmTimer(hwnd);
            }
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void Play() {
    WNDCLASS cls{};
    cls.lpfnWndProc = ShowProc;
    cls.lpszClassName = "ZuqFlashShow";
    RegisterClass(&cls);
    const ShowLine& line = g_show.line;
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "ZuqFlashShow", "", WS_POPUP, line.left,
                               line.top, g_show.size.cx, g_show.size.cy, nullptr, nullptr, nullptr, nullptr);
    if (hwnd == nullptr) {
        return;
    }
    g_show.start = CClock::Now();
    ShowFrame(hwnd, 0);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    ArmTimer(hwnd);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        DispatchMessage(&msg);
    }
}

void AppendRecord(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
        ::close(fd);
    }
}

// A windowless show's picture has a grey ground where the screen would show through.
void WritePicture(const char* path) {
    const COLORREF ground = g_show.ground;
    if (g_show.line.windowless == 1) {
        g_show.ground = RGB(128, 128, 128);
    }
    HBITMAP bitmap = nullptr;
    HDC memory = DrawFrame(0, bitmap);
    g_show.ground = ground;
    DeleteDC(memory);
    CPngWriter::WriteBitmap(bitmap, path);
    DeleteObject(bitmap);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<ShowLine> line = argc >= 2 ? ShowLine::Parse(argv[1]) : std::nullopt;
    if (!line) {
        std::fprintf(stderr, "ZuqFlashShow: the command line names no window to answer\n");
        return 2;
    }
    g_show.line = *line;
    if (const char* record = std::getenv("TARVIK_SHOWTOOL_RECORD"); record != nullptr && *record != '\0') {
        AppendRecord(record, line->RecordLine());
    }
    g_show.size = CSize(std::max(line->right - line->left, 0), std::max(line->bottom - line->top, 0));
    g_show.ground = line->windowless == 1 ? CShowPlayer::kKeyGround : CShowPlayer::kPlainGround;
    if (g_show.size.cx > 0 && g_show.size.cy > 0 && g_show.player.Load(line->file)) {
        StartDisplay();
        if (const char* picture = std::getenv("TARVIK_SHOWTOOL_PICTURE");
            picture != nullptr && *picture != '\0') {
            WritePicture(picture);
        }
        const char* length = std::getenv("TARVIK_SHOWTOOL_LENGTH");
        g_show.length =
            length != nullptr && *length != '\0' ? std::max(std::atoi(length), 0) : g_show.player.GetLength();
        if (g_show.length > 0) {
            Play();
        }
    }
    if (const char* address = std::getenv(kCopyDataVariable); address != nullptr && *address != '\0') {
        CCopyDataEndpoint::Send(address, line->window, WM_COPYDATA, kAnswerTimeoutMs);
    }
    return 0;
}
