// A full repaint of a 1024 x 768 table made of what the table draws (a background blit, a
// stretched skin bitmap, 100 transparent-key stones, 30 lines of text) into a memory frame that
// is then copied to the window, against a plain copy of the same frame. Memory DCs stand in for
// the window.
#include <benchmark/benchmark.h>

#include "app/DrawingHelpers.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr COLORREF kKey = RGB(0, 255, 0);

// A memory device context with its own 32-bit bitmap selected into it. It owns both handles and
// must not be copied, or two destructors would delete the same ones.
struct Surface {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;

    Surface(int w, int h) : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(w, h, 1, 32, nullptr)) {
        old = SelectObject(dc, bitmap);
    }
    ~Surface() {
        // The old bitmap goes back first, because GDI does not delete a bitmap while it is
        // selected into a device context.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill(int x, int y, int w, int h, COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        // FillRect leaves out the right and bottom edges, so x + w and y + h cover exactly w by h
        // pixels.
        RECT rc{x, y, x + w, y + h};
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
    }
};

// The surfaces and the font are members and exist before the constructor's body paints on them,
// which keeps the preparation out of Repaint.
struct Table {
    Surface window{kWidth, kHeight};
    Surface frame{kWidth, kHeight};
    Surface background{kWidth, kHeight};
    Surface skin{107, 112};
    Surface stone{26, 26};
    HFONT font = CreateFont(12, 6, 0, 0, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");

    Table() {
        for (int y = 0; y < kHeight; y += 32) {
            background.Fill(0, y, kWidth, 16, RGB(200, 170, 120));
            background.Fill(0, y + 16, kWidth, 16, RGB(190, 160, 110));
        }
        skin.Fill(0, 0, 107, 112, RGB(220, 190, 140));
        skin.Fill(10, 10, 87, 92, RGB(230, 200, 150));
        // A round stone on the key colour.
        stone.Fill(0, 0, 26, 26, kKey);
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 26; ++x) {
                // Doubled coordinates put the centre at 12.5 without fractions. For x = 0, y = 12
                // the sum is 625 + 1 = 626, below 676 and inside; the corner gives 1250 and keeps
                // the key colour.
                int dx = 2 * x - 25;
                int dy = 2 * y - 25;
                if (dx * dx + dy * dy < 26 * 26) {
                    // The shade varies from pixel to pixel, but green stays at 45 or less, so no
                    // pixel of the stone equals the key and drops out.
                    stone.Fill(x, y, 1, 1, RGB(20 + x, 20 + y, 30));
                }
            }
        }
    }
    ~Table() { DeleteObject(font); }

    void Repaint() const {
        BitBlt(frame.dc, 0, 0, kWidth, kHeight, background.dc, 0, 0, SRCCOPY);
        StretchBlt(frame.dc, 212, 60, 600, 600, skin.dc, 0, 0, 107, 112, SRCCOPY);
        for (int i = 0; i < 100; ++i) {
            // Fifteen stones to a row, 38 pixels apart: stone 99 is in column 9 of row 6, at x =
            // 570 and y = 304.
            int x = 228 + (i % 15) * 38;
            int y = 76 + (i / 15) * 38;
            TransparentStretchBlt(frame.dc, x, y, 26, 26, stone.dc, 0, 0, 26, 26, kKey);
        }
        HGDIOBJ oldFont = SelectObject(frame.dc, font);
        SetBkMode(frame.dc, TRANSPARENT);
        for (int i = 0; i < 30; ++i) {
            RECT rc{830, 60 + i * 20, 1020, 74 + i * 20};
            DrawText(frame.dc, "黑方 用户名 积分 1520 胜 12 负 3", -1, &rc, DT_SINGLELINE | DT_VCENTER);
        }
        // The font must leave the frame's context here, since the destructor deletes it while that
        // context still exists.
        SelectObject(frame.dc, oldFont);
        BitBlt(window.dc, 0, 0, kWidth, kHeight, frame.dc, 0, 0, SRCCOPY);
    }
};

void BM_TableRepaint(benchmark::State& state) {
    Table table;
    for (auto _ : state) {
        table.Repaint();
    }
}
BENCHMARK(BM_TableRepaint)->Unit(benchmark::kMicrosecond);

void BM_PlainFrameCopy(benchmark::State& state) {
    Table table;
    // One repaint before the timing gives the frame its finished picture, so the loop measures the
    // copy alone.
    table.Repaint();
    for (auto _ : state) {
        BitBlt(table.window.dc, 0, 0, kWidth, kHeight, table.frame.dc, 0, 0, SRCCOPY);
    }
}
BENCHMARK(BM_PlainFrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
