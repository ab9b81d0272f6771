#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LorvaneApp.h"
#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "tests/ui/UiTest.h"
#include "ui/BitmapViewer.h"

namespace {

constexpr int kCommand = 4711;

// The button with its state in view.
class CProbeButton : public CBitmapViewer {
public:
    using CBitmapViewer::m_bMouseInside;
    using CBitmapViewer::m_nCurFrame;
};

// A bitmap of one colour; frames of different colours tell which frame is drawn.
HBITMAP Solid(int cx, int cy, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, cx, cy};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

class BitmapViewerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 300));
        // White, so that nothing a button drew before shows through one that does not erase.
        Handle(parent, WM_ERASEBKGND, [](HWND hwnd, UINT, WPARAM wParam, LPARAM) {
            RECT all;
            GetClientRect(hwnd, &all);
            FillRect(reinterpret_cast<HDC>(wParam), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            return LRESULT{1};
        });
    }
    void TearDown() override {
        for (HBITMAP frame : m_bitmaps) {
            DeleteObject(frame);
        }
        UiTest::TearDown();
    }

    // An enabled button of bitmap frames at (10, 10) in the parent, 60 x 40.
    void Make(CProbeButton& button, int nFrames, bool bAnimate, CRect rect = CRect(10, 10, 70, 50)) {
        ASSERT_TRUE(button.Create(CWnd::FromHandle(parent), rect, 1, WS_CHILD | WS_VISIBLE));
        button.SetImageType(CBitmapViewer::IMAGE_BITMAP_HANDLE);
        const COLORREF colours[] = {RGB(0, 200, 0), RGB(200, 200, 0), RGB(0, 200, 200)};
        for (int i = 0; i < nFrames; ++i) {
            m_bitmaps.push_back(Solid(40, 20, colours[i]));
            button.AddBitmapFrame(m_bitmaps.back());
        }
        button.SetCommandId(kCommand);
        button.SetHoverAnimate(bAnimate);
        button.SetEnabled(true);
    }
    static CPoint Middle(const CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    // What the parent got posted: (message, wParam, lParam).
    std::vector<std::vector<long long>> Posted() const {
        std::vector<std::vector<long long>> posted;
        for (const LoggedMessage& m : Log(parent, {WM_LBUTTONDOWN, WM_LBUTTONUP})) {
            if (m.wParam != static_cast<WPARAM>(kCommand)) {
                continue;  // the parent's own clicks
            }
            posted.push_back({m.message, static_cast<long long>(m.wParam), static_cast<long long>(m.lParam)});
        }
        return posted;
    }
    // The tooltip windows on the screen.
    static int TipsShown() {
        int n = 0;
        for (HWND hwnd : Screen().Windows()) {
            char name[32] = {};
            GetClassName(hwnd, name, sizeof name);
            n += std::string(name) == "tooltips_class32" ? 1 : 0;
        }
        return n;
    }

    HWND parent = nullptr;
    HBITMAP m_disabled = nullptr;

private:
    std::vector<HBITMAP> m_bitmaps;
};

TEST_F(BitmapViewerTest, FramesSoundsAndPostedClicksFollowTheMouse) {
    struct Case {
        int nFrames;
        bool bAnimate;
        // After entering, pressing, releasing and leaving.
        std::vector<short> frames;
        std::vector<int> soundsWhenOn;
    } cases[] = {
        {1, false, {0, 0, 0, 0}, {WAVE_HOVER, WAVE_PRESS}},
        {2, false, {1, 1, 1, 0}, {WAVE_HOVER, WAVE_PRESS}},
        {3, false, {1, 2, 1, 0}, {WAVE_HOVER, WAVE_PRESS}},
        {1, true, {0, 0, 0, 0}, {WAVE_HOVER}},
        {2, true, {1, 1, 1, 0}, {WAVE_HOVER}},
        {3, true, {1, 1, 1, 0}, {WAVE_HOVER}},
    };
    for (const Case& c : cases) {
        for (bool bSound : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << c.nFrames << " frames, animation " << c.bAnimate << ", sound " << bSound);
            g_bSound = bSound;
            CProbeButton button;
            Make(button, c.nFrames, c.bAnimate);
            ClearLog();
            CSoundRecorder heard;
            std::vector<short> frames;
            MoveTo(Middle(button));
            frames.push_back(button.m_nCurFrame);
            EXPECT_TRUE(button.m_bMouseInside);
            Screen().Press(Middle(button));
            Pump();
            frames.push_back(button.m_nCurFrame);
            Screen().Release(Middle(button));
            Pump();
            frames.push_back(button.m_nCurFrame);
            MoveTo(CPoint(390, 290));
            frames.push_back(button.m_nCurFrame);
            EXPECT_FALSE(button.m_bMouseInside);

            EXPECT_EQ(frames, c.frames);
            EXPECT_EQ(heard.Ids(), bSound ? c.soundsWhenOn : std::vector<int>{});
            EXPECT_EQ(Posted(), (std::vector<std::vector<long long>>{{WM_LBUTTONDOWN, kCommand, 0},
                                                                     {WM_LBUTTONUP, kCommand, 0}}));
        }
    }
}

TEST_F(BitmapViewerTest, ANewButtonIsDisabledIgnoresClicksYetItsTooltipShowsAfterTheDelay) {
    g_bSound = true;
    CProbeButton button;
    ASSERT_TRUE(button.Create(CWnd::FromHandle(parent), CRect(10, 10, 70, 50), 1, WS_CHILD | WS_VISIBLE));
    button.SetToolTipText("悔棋");
    ClearLog();
    CSoundRecorder heard;
    MoveTo(Middle(button));
    Screen().Click(Middle(button));
    Pump();
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(heard.Ids().empty());
    EXPECT_FALSE(button.m_bMouseInside);
    EXPECT_EQ(button.m_nCurFrame, 0);

    MoveTo(CPoint(Middle(button).x + 1, Middle(button).y));
    CClock::Advance(499);
    Pump();
    EXPECT_EQ(TipsShown(), 0);
    CClock::Advance(1);
    Pump();
    EXPECT_EQ(TipsShown(), 1) << "the moves reached the tooltip";
}

TEST_F(BitmapViewerTest, AReleaseOverTheButtonPostsThoughThePressBeganElsewhere) {
    CProbeButton button;
    Make(button, 2, false);
    ClearLog();
    MoveTo(CPoint(300, 250));
    Screen().Press(CPoint(300, 250));
    MoveTo(Middle(button));
    Screen().Release(Middle(button));
    Pump();
    EXPECT_EQ(Posted(), (std::vector<std::vector<long long>>{{WM_LBUTTONUP, kCommand, 0}}));
}

TEST_F(BitmapViewerTest, AllButtonsShareOneAnimationTickCounter) {
    CProbeButton a;
    CProbeButton b;
    Make(a, 3, true);
    Make(b, 3, true, CRect(100, 10, 160, 50));
    // Ticks of A until it moves on: the shared counter is at 0 then.
    for (int i = 0; i < 3 && a.m_nCurFrame == 0; ++i) {
        a.SendMessage(WM_TIMER, CBitmapViewer::ANIMATION_TIMER);
    }
    ASSERT_EQ(a.m_nCurFrame, 1);
    b.SendMessage(WM_TIMER, CBitmapViewer::ANIMATION_TIMER);
    a.SendMessage(WM_TIMER, CBitmapViewer::ANIMATION_TIMER);
    EXPECT_EQ(a.m_nCurFrame, 1);
    EXPECT_EQ(b.m_nCurFrame, 0);
    b.SendMessage(WM_TIMER, CBitmapViewer::ANIMATION_TIMER);
    EXPECT_EQ(a.m_nCurFrame, 1);
    EXPECT_EQ(b.m_nCurFrame, 1) << "the third tick of any button moves the ticked one on";
    for (int i = 0; i < 6; ++i) {
        a.SendMessage(WM_TIMER, CBitmapViewer::ANIMATION_TIMER);
    }
    EXPECT_EQ(a.m_nCurFrame, 0) << "frames wrap around";
}

TEST_F(BitmapViewerTest, TheCaptionIsPlacedByItsAlignmentAndColouredByTheState) {
    const COLORREF kText = RGB(0, 0, 100);
    const COLORREF kHover = RGB(200, 20, 20);
    const COLORREF kDisabled = RGB(150, 150, 150);
    struct Case {
        const char* name;
        int nFrames;
        short nAlign;
        bool bEnabled;
        bool bHover;
        COLORREF colour;
        // The caption's place in the 100 x 40 button; x < 0 when none shows.
        CPoint at;
    } cases[] = {
        {"centred", 1, 1, true, false, kText, {26, 14}},
        {"centred under the mouse", 1, 1, true, true, kHover, {26, 14}},
        {"centred while disabled", 1, 1, false, false, kDisabled, {26, 14}},
        {"below the image", 1, 0, true, false, kText, {26, 24}},
        {"below the image at another value", 2, 2, true, false, kText, {26, 24}},
        {"without frames centred", 0, 1, true, false, kText, {26, 14}},
        {"without frames at the corner", 0, 3, true, false, kText, {0, 0}},
        {"without frames below the window", 0, 0, true, false, kText, {-1, -1}},
        {"without frames at another value", 0, 2, true, false, kText, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProbeButton button;
        Make(button, c.nFrames, false, CRect(10, 10, 110, 50));
        button.SetCaption("  四个汉字 ");
        button.SetCaptionAlign(c.nAlign);
        button.SetTextColor(kText);
        button.SetHoverTextColor(kHover);
        button.SetDisabledTextColor(kDisabled);
        button.SetEnabled(c.bEnabled);
        m_disabled = Solid(40, 20, RGB(0, 0, 200));
        button.SetDisabledImageHandle(m_disabled);
        if (c.bHover) {
            MoveTo(Middle(button));
        }
        RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        Pump();
        DeleteObject(m_disabled);
        std::shared_ptr<CSurface> screen = Screen().Compose();
        ASSERT_NE(screen, nullptr);
        CRect rect;
        button.GetWindowRect(&rect);
        CRect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        {
            CSurfaceLock lock(screen.get());
            for (int y = rect.top; y < rect.bottom; ++y) {
                for (int x = rect.left; x < rect.right; ++x) {
                    if (CSurface::ToColorRef(screen->At(x, y)) == c.colour) {
                        ink.left = std::min<int>(ink.left, x - rect.left);
                        ink.top = std::min<int>(ink.top, y - rect.top);
                        ink.right = std::max<int>(ink.right, x - rect.left + 1);
                    }
                }
            }
        }
        if (c.at.x < 0) {
            EXPECT_EQ(ink.left, INT_MAX) << "no caption shows";
            continue;
        }
        // Glyphs start within a few pixels of where the text is drawn; the eight bytes are taken
        // as 48 pixels wide.
        EXPECT_GE(ink.left, c.at.x);
        EXPECT_LE(ink.left, c.at.x + 3);
        EXPECT_GE(ink.top, c.at.y);
        EXPECT_LE(ink.top, c.at.y + 4);
        EXPECT_LE(ink.right, c.at.x + 48 + 1);
        EXPECT_EQ(std::string(button.GetCaption().GetString()), "四个汉字")
            << "the stored caption is trimmed";
    }
}

TEST_F(BitmapViewerTest, IconFramesAreDrawnThirtyTwoPixelsSquareAtTheTopCentre) {
    CProbeButton button;
    ASSERT_TRUE(button.Create(CWnd::FromHandle(parent), CRect(10, 10, 110, 60), 1, WS_CHILD | WS_VISIBLE));
    button.SetImageType(CBitmapViewer::IMAGE_ICON_RESOURCE);
    button.AddFrame(128);
    button.SetDisabledImage(128);
    button.Invalidate();
    Pump();
    std::shared_ptr<CSurface> screen = Screen().Compose();
    ASSERT_NE(screen, nullptr);
    CRect rect;
    button.GetWindowRect(&rect);
    CRect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CSurfaceLock lock(screen.get());
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            COLORREF colour = CSurface::ToColorRef(screen->At(x, y));
            if (colour != face &&
                colour != CSurface::ToColorRef(screen->At(rect.right - 1, rect.bottom - 1))) {
                ink.left = std::min<int>(ink.left, x - rect.left);
                ink.top = std::min<int>(ink.top, y - rect.top);
                ink.right = std::max<int>(ink.right, x - rect.left + 1);
                ink.bottom = std::max<int>(ink.bottom, y - rect.top + 1);
            }
        }
    }
    EXPECT_GE(ink.left, 34);
    EXPECT_LE(ink.right, 66);
    EXPECT_GE(ink.top, 2);
    EXPECT_LE(ink.bottom, 34);
}

}  // namespace
