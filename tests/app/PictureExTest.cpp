#include "app/PictureEx.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/PathMap.h"
#include "platform/base/SyncObject.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/GifBuilder.h"
#include "tests/support/PngFile.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kHostColour = RGB(10, 20, 30);
// Index 0 is the transparent colour where a frame asks for one.
const std::vector<COLORREF> kPalette{RGB(0, 0, 0), kRed, kGreen, kBlue};

// The frames the drawing thread reports, shared with it for as long as it holds its hook.
struct FrameReports {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int, DWORD>> seen;  // frame, hold
    bool holdThread = false;                  // the thread stays inside its report while set

    void Report(int frame, DWORD hold) {
        std::unique_lock<std::mutex> lock(mutex);
        seen.emplace_back(frame, hold);
        changed.notify_all();
        changed.wait(lock, [&] { return !holdThread; });
    }
    // The n-th report (from 0); the real-time bound only fails a test that would hang.
    std::pair<int, DWORD> Await(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex);
        if (!changed.wait_for(lock, std::chrono::seconds(20), [&] { return seen.size() > n; })) {
            ADD_FAILURE() << "no report " << n;
            return {-1, 0};
        }
        return seen[n];
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex);
        holdThread = false;
        changed.notify_all();
    }
};

HGLOBAL Block(const std::vector<BYTE>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

bool Load(CPictureEx& picture, const std::vector<BYTE>& bytes) {
    HGLOBAL block = Block(bytes);
    bool loaded = picture.LoadFromBlock(block, static_cast<DWORD>(bytes.size()));
    GlobalFree(block);
    return loaded;
}

GifFrameSpec Frame(const RECT& rect, BYTE colour, int delay, int disposal = 0) {
    GifFrameSpec frame;
    frame.rect = rect;
    frame.colour = colour;
    frame.delay = delay;
    frame.disposal = disposal;
    return frame;
}

// Full-screen frames of 8 x 8 in red, green and blue in turn, with the delays given.
std::vector<BYTE> Animation(const std::vector<int>& delays) {
    std::vector<GifFrameSpec> frames;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        frames.push_back(Frame(RECT{0, 0, 8, 8}, static_cast<BYTE>(1 + i % 3), delays[i]));
    }
    return BuildGif(8, 8, kPalette, frames);
}

COLORREF FrameColour(int frame) {
    return kPalette[1 + frame % 3];
}

// A host window that draws its picture from its paint handler, as the table view does, over its
// own colour.
class PictureExTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_host = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 120));
        Handle(m_host, WM_PAINT, [this](HWND hwnd, UINT, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(kHostColour);
            FillRect(dc, &ps.rcPaint, brush);
            DeleteObject(brush);
            if (m_picture->NeedsPaint()) {
                ++m_draws;
                m_drawn = m_picture->Draw(hwnd, m_target, m_origin.x, m_origin.y);
            }
            EndPaint(hwnd, &ps);
            return 0;
        });
    }
    void TearDown() override {
        m_picture.reset();
        WindowTest::TearDown();
    }
    // Reports go to m_reports; the picture keeps a copy of the hook until it is told otherwise.
    void Watch() {
        std::shared_ptr<FrameReports> reports = m_reports;
        m_picture->SetFrameHook([reports](int frame, DWORD hold) { reports->Report(frame, hold); });
    }
    void Repaint() {
        InvalidateRect(m_host, nullptr, TRUE);
        Pump();
    }
    COLORREF At(int x, int y, HWND window = nullptr) {
        window = window != nullptr ? window : m_host;
        HDC dc = GetDC(window);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return colour;
    }

    HWND m_host = nullptr;
    std::unique_ptr<CPictureEx> m_picture = std::make_unique<CPictureEx>();
    std::shared_ptr<FrameReports> m_reports = std::make_shared<FrameReports>();
    CRect m_target{10, 10, 90, 90};
    CPoint m_origin{0, 0};
    int m_draws = 0;
    bool m_drawn = false;
};

TEST_F(PictureExTest, EachFrameIsHeldForItsDelayOnTheClockThenTheAnimationStartsAgain) {
    struct Case {
        const char* name;
        std::vector<int> delays;
        std::vector<DWORD> holds;  // the reports in order, from the first frame
    } cases[] = {
        {"delays of 0, 10 and 300 hundredths", {0, 10, 300}, {100, 100, 3000, 100, 100}},
        {"a delay of 20 s is held 10 s", {2000, 5}, {10000, 50, 10000}},
        {"frames without control extensions draw together, the pass then waits",
         {-1, -1, -1},
         {0, 0, 100, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        m_picture = std::make_unique<CPictureEx>();
        m_reports = std::make_shared<FrameReports>();
        m_draws = 0;
        Watch();
        ASSERT_TRUE(Load(*m_picture, Animation(c.delays))) << c.name;
        EXPECT_TRUE(m_picture->IsMultiFrame()) << c.name;
        EXPECT_TRUE(m_picture->NeedsPaint()) << c.name;
        Repaint();
        EXPECT_FALSE(m_drawn) << c.name << ": an animation draws from its thread";
        EXPECT_FALSE(m_picture->NeedsPaint()) << c.name;
        for (std::size_t n = 0; n < c.holds.size(); ++n) {
            auto [frame, hold] = m_reports->Await(n);
            EXPECT_EQ(frame, static_cast<int>(n % c.delays.size())) << c.name << " report " << n;
            EXPECT_EQ(hold, c.holds[n]) << c.name << " report " << n;
            if (hold > 0) {
                // Held frames are on the window while the thread waits.
                EXPECT_EQ(At(12, 12), FrameColour(frame)) << c.name << " report " << n;
                CClock::Advance(hold);
            }
        }
        Repaint();
        EXPECT_EQ(m_draws, 1) << c.name << ": the host does not draw an animation again";
        m_picture->Unload();
        EXPECT_TRUE(m_picture->NeedsPaint()) << c.name;
    }
}

TEST_F(PictureExTest, StillsAreDrawnAtEveryPaintAtTheirOwnSize) {
    const std::vector<BYTE> gif = BuildGif(8, 8, kPalette, {Frame(RECT{0, 0, 8, 8}, 3, 10)});
    std::vector<BYTE> otherVersion = Animation({10, 10});
    std::memcpy(otherVersion.data() + 3, "90a", 3);
    const std::string jpegPath = "../platform/gdiplus/data/photo.jpg";  // 16 x 8, red then blue

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;  // empty: the JPEG file
        CSize size;               // what reaches the window
        COLORREF colour;          // at its top-left pixel
    } cases[] = {
        {"a single-frame GIF", gif, CSize(8, 8), kBlue},
        {"a JPEG, sized from HIMETRIC at 96 pixels per inch", {}, CSize(16, 8), RGB(200, 30, 30)},
    };
    for (const Case& c : cases) {
        m_picture = std::make_unique<CPictureEx>();
        m_draws = 0;
        ASSERT_TRUE(c.bytes.empty() ? m_picture->LoadFromFile(PathMap::ToWindows(jpegPath).c_str())
                                    : Load(*m_picture, c.bytes))
            << c.name;
        EXPECT_FALSE(m_picture->IsMultiFrame()) << c.name;
        for (int paint = 1; paint <= 2; ++paint) {
            Repaint();
            EXPECT_EQ(m_draws, paint) << c.name;
            EXPECT_TRUE(m_drawn) << c.name;
            EXPECT_TRUE(m_picture->NeedsPaint()) << c.name;
            COLORREF corner = At(10, 10);
            EXPECT_LE(std::abs(GetRValue(corner) - GetRValue(c.colour)) +
                          std::abs(GetBValue(corner) - GetBValue(c.colour)),
                      12)
                << c.name;
            EXPECT_NE(At(10 + c.size.cx - 1, 10 + c.size.cy - 1), kHostColour) << c.name;
            EXPECT_EQ(At(10 + c.size.cx, 10), kHostColour) << c.name;
            EXPECT_EQ(At(10, 10 + c.size.cy), kHostColour) << c.name;
        }
    }

    // "GIF" with another version is no GIF to the picture: the OLE loader has it, and it is
    // never animated.
    m_picture = std::make_unique<CPictureEx>();
    Load(*m_picture, otherVersion);
    EXPECT_FALSE(m_picture->IsMultiFrame());
    Repaint();
    EXPECT_TRUE(m_picture->NeedsPaint());
}

TEST_F(PictureExTest, ASmallTargetShowsOnlyItsSizeFromTheCanvasOrigin) {
    // Left half red, right half green; the target takes 3 x 2 from (3, 0).
    GifFrameSpec frame = Frame(RECT{0, 0, 8, 4}, 0, 10);
    for (int i = 0; i < 32; ++i) {
        frame.pixels.push_back(i % 8 < 4 ? 1 : 2);
    }
    ASSERT_TRUE(Load(*m_picture, BuildGif(8, 4, kPalette, {frame})));
    m_target = CRect(50, 50, 53, 52);
    m_origin = CPoint(3, 0);
    Repaint();
    EXPECT_TRUE(m_drawn);
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(51, 51), kGreen);
    EXPECT_EQ(At(52, 51), kGreen);
    EXPECT_EQ(At(53, 50), kHostColour);
    EXPECT_EQ(At(50, 52), kHostColour);
}

TEST_F(PictureExTest, FramesAreFoundPastCommentsAndUpToAChainThatRunsPastTheEnd) {
    // A comment between the first frame's control extension and its image keeps that frame's
    // delay with it.
    std::vector<GifFrameSpec> commented{Frame(RECT{0, 0, 8, 8}, 1, 30), Frame(RECT{0, 0, 8, 8}, 2, 10)};
    commented[0].comment = "棋手的图片";
    // Three frames, the data cut inside the third's pixels: two are left.
    std::vector<BYTE> cut = Animation({20, 30, 40});
    cut.resize(cut.size() - 8);

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        std::vector<std::pair<int, DWORD>> reports;
    } cases[] = {
        {"a comment inside a frame", BuildGif(8, 8, kPalette, commented), {{0, 300}, {1, 100}, {0, 300}}},
        {"a chain past the end", cut, {{0, 200}, {1, 300}, {0, 200}}},
    };
    for (const Case& c : cases) {
        m_picture = std::make_unique<CPictureEx>();
        m_reports = std::make_shared<FrameReports>();
        Watch();
        ASSERT_TRUE(Load(*m_picture, c.bytes)) << c.name;
        Repaint();
        for (std::size_t n = 0; n < c.reports.size(); ++n) {
            EXPECT_EQ(m_reports->Await(n), c.reports[n]) << c.name << " report " << n;
            EXPECT_EQ(At(12, 12), FrameColour(c.reports[n].first)) << c.name << " report " << n;
            CClock::Advance(c.reports[n].second);
        }
    }
}

TEST_F(PictureExTest, HostileGifsDoNotLoad) {
    const std::vector<BYTE> good = Animation({10, 10});
    auto withScreen = [&](int width, int height) {
        std::vector<BYTE> bytes = good;
        bytes[6] = static_cast<BYTE>(width);
        bytes[7] = static_cast<BYTE>(width >> 8);
        bytes[8] = static_cast<BYTE>(height);
        bytes[9] = static_cast<BYTE>(height >> 8);
        return bytes;
    };
    // The header, the screen descriptor (its colour table flag set, 256 colours) and part of the
    // table.
    std::vector<BYTE> shortTable(good.begin(), good.begin() + 13);
    shortTable[10] = 0xF7;
    shortTable.resize(13 + 100, 0);
    // After the header and its table of 4 colours the first frame's control extension (8 bytes),
    // then its image: the descriptor cut after its left edge, the control extension inside.
    const std::size_t control = 13 + 12;
    ASSERT_EQ(good[control + 8], 0x2C);
    std::vector<BYTE> shortImage(good.begin(), good.begin() + control + 8 + 3);
    std::vector<BYTE> shortControl(good.begin(), good.begin() + control + 5);

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"shorter than its header", std::vector<BYTE>(good.begin(), good.begin() + 10)},
        {"a colour table past the end", shortTable},
        {"a screen wider than 16384", withScreen(16385, 8)},
        {"a screen of more than 64 M pixels", withScreen(16384, 4097)},
        {"an image descriptor past the end", shortImage},
        {"a control extension past the end", shortControl},
    };
    for (const Case& c : cases) {
        CPictureEx picture;
        EXPECT_FALSE(Load(picture, c.bytes)) << c.name;
        EXPECT_FALSE(picture.IsMultiFrame()) << c.name;
        EXPECT_TRUE(picture.NeedsPaint()) << c.name;
    }
    CPictureEx largest;
    EXPECT_TRUE(Load(largest, withScreen(16384, 4096))) << "the largest screen allowed";
    EXPECT_FALSE(CPictureEx().LoadFromFile("\\no\\such\\picture.gif"));
}

TEST_F(PictureExTest, ASecondLoadStopsTheAnimationFirst) {
    Watch();
    ASSERT_TRUE(Load(*m_picture, Animation({10, 10})));
    Repaint();
    EXPECT_EQ(m_reports->Await(0), std::make_pair(0, DWORD{100}));
    ASSERT_TRUE(Load(*m_picture, BuildGif(8, 8, kPalette, {Frame(RECT{0, 0, 8, 8}, 3, 10)})));
    EXPECT_TRUE(m_picture->NeedsPaint());
    m_picture->SetFrameHook({});
    // The thread has ended and given up its hook: the fixture holds the only share left.
    EXPECT_EQ(m_reports.use_count(), 1);
    Repaint();
    EXPECT_TRUE(m_drawn);
    EXPECT_EQ(At(10, 10), kBlue);
    EXPECT_EQ(m_reports->seen.size(), 1u);
}

TEST_F(PictureExTest, AThreadThatOutlivesTheStopKeepsItsFramesAndCanvasUntilItEnds) {
    m_reports->holdThread = true;
    Watch();
    ASSERT_TRUE(Load(*m_picture, Animation({10, 10})));
    Repaint();
    m_reports->Await(0);  // the thread stays inside its report
    m_picture->SetFrameHook({});
    std::thread clock([] {
        CSyncObject::AwaitBlockedWaiters(1);  // the stop waits for the thread
        CClock::Advance(5000);
    });
    m_picture.reset();  // gives up after 5 s and frees what it still holds itself
    clock.join();
    m_reports->Release();
    // The thread goes on, sees the stop and frees the frames and canvas as the last user; the
    // sanitizers would see any use after a free.
    for (int spins = 0; m_reports.use_count() > 1 && spins < 100000000; ++spins) {
        std::this_thread::yield();
    }
    EXPECT_EQ(m_reports.use_count(), 1);
    EXPECT_EQ(m_reports->seen.size(), 1u);
}

TEST_F(PictureExTest, TheDrawingThreadStaysUnderTheHostsChildren) {
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, CRect(30, 30, 60, 60), m_host, 1);
    Handle(child, WM_PAINT, [](HWND hwnd, UINT, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(kWhite);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    });
    Watch();
    // One frame of the screen's size: it covers the target and, under the child, stays hidden.
    std::vector<BYTE> bytes =
        BuildGif(80, 80, kPalette, {Frame(RECT{0, 0, 80, 80}, 1, 10), Frame(RECT{0, 0, 80, 80}, 2, 10)});
    ASSERT_TRUE(Load(*m_picture, bytes));
    Repaint();
    m_reports->Await(0);
    CClock::Advance(100);
    m_reports->Await(1);
    EXPECT_EQ(At(20, 20), kGreen);
    EXPECT_EQ(At(10, 10, child), kWhite) << "the child stays on top";
    EXPECT_EQ(At(80, 80), kGreen);
}

// The picture over the table's background, as the panels show it, written as PNG for a look by
// eye and checked pixel by pixel: a transparent frame shows the skin, a frame disposed of with 2
// leaves the fill colour, one disposed of with 3 gives back what lay under it.
TEST_F(PictureExTest, OverTheSkinTransparencyAndDisposalShowAsTheyShould) {
    const std::string skin = std::string(TARVIK_BUILD_DIR) + "/skin/image/1024/";
    HBITMAP back = static_cast<HBITMAP>(LoadImage(nullptr, PathMap::ToWindows(skin + "frmback.bmp").c_str(),
                                                  IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(back, nullptr);
    const CRect part(16, 467, 146, 673);  // the bottom panel's show rectangle
    auto skinAt = [&](int x, int y) {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, back);
        COLORREF colour = GetPixel(dc, part.left + x, part.top + y);
        SelectObject(dc, old);
        DeleteDC(dc);
        return colour;
    };
    // Frame 0: a red square (4..12) with a transparent middle (6..10). Frame 1 (disposal 2): a
    // green square at (20..28). Frame 2 (disposal 3): a blue square over the red one. Frame 3
    // keeps everything as it is for the look.
    GifFrameSpec ring = Frame(RECT{4, 4, 12, 12}, 1, 10);
    ring.transparent = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ring.pixels.push_back(x >= 2 && x < 6 && y >= 2 && y < 6 ? 0 : 1);
        }
    }
    GifFrameSpec dot = Frame(RECT{30, 4, 31, 5}, 3, 10);
    std::vector<BYTE> bytes =
        BuildGif(40, 16, kPalette,
                 {ring, Frame(RECT{20, 4, 28, 12}, 2, 10, 2), Frame(RECT{4, 4, 12, 12}, 3, 10, 3), dot});
    m_picture->SetBackground(back, part);
    Watch();
    ASSERT_TRUE(Load(*m_picture, bytes));
    m_target = CRect(20, 20, 60, 36);
    Repaint();

    const std::string shots = std::filesystem::temp_directory_path() / "picture_";
    CHeadlessScreen& screen = CHeadlessScreen::Instance();
    auto shot = [&](int n) {
        const std::string path = shots + std::to_string(n) + ".png";
        EXPECT_TRUE(screen.Screenshot(m_host, path));
        return ReadPng(path);
    };
    m_reports->Await(0);
    PngPixels first = shot(0);
    EXPECT_EQ(first.At(20 + 4, 20 + 4), kRed);
    EXPECT_EQ(first.At(20 + 7, 20 + 7), skinAt(7, 7)) << "the skin through the transparent middle";
    EXPECT_EQ(first.At(20 + 0, 20 + 0), skinAt(0, 0));
    CClock::Advance(100);
    m_reports->Await(1);
    EXPECT_EQ(shot(1).At(20 + 20, 20 + 4), kGreen);
    CClock::Advance(100);
    m_reports->Await(2);
    PngPixels third = shot(2);
    EXPECT_EQ(third.At(20 + 20, 20 + 4), GetSysColor(COLOR_BTNFACE)) << "disposal 2 fills";
    EXPECT_EQ(third.At(20 + 7, 20 + 7), kBlue);
    CClock::Advance(100);
    m_reports->Await(3);
    PngPixels fourth = shot(3);
    EXPECT_EQ(fourth.At(20 + 4, 20 + 4), kRed) << "disposal 3 gives back the frame before";
    EXPECT_EQ(fourth.At(20 + 7, 20 + 7), skinAt(7, 7));
    m_picture.reset();
    DeleteObject(back);
}

// The panel picture of the project's skin, over its background, as the table view will show it.
TEST_F(PictureExTest, TheSkinsPanelPictureAnimatesOverTheTable) {
    const std::string skin = std::string(TARVIK_BUILD_DIR) + "/skin/image/1024/";
    HBITMAP back = static_cast<HBITMAP>(LoadImage(nullptr, PathMap::ToWindows(skin + "frmback.bmp").c_str(),
                                                  IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(back, nullptr);
    const CRect show(16, 467, 146, 673);
    SetWindowPos(m_host, nullptr, 0, 0, 200, 240, SWP_NOZORDER | SWP_NOMOVE);
    m_picture->SetBackground(back, show);
    Watch();
    ASSERT_TRUE(m_picture->LoadFromFile(PathMap::ToWindows(skin + "show1.gif").c_str()));
    EXPECT_TRUE(m_picture->IsMultiFrame());
    m_target = CRect(CPoint(10, 10), show.Size());
    Repaint();
    auto [frame, hold] = m_reports->Await(0);
    EXPECT_EQ(frame, 0);
    EXPECT_GT(hold, 0u);
    const std::string path = std::filesystem::temp_directory_path() / "picture_show1.png";
    EXPECT_TRUE(CHeadlessScreen::Instance().Screenshot(m_host, path));
    PngPixels pixels = ReadPng(path);
    ASSERT_EQ(pixels.width, 200);
    EXPECT_EQ(pixels.At(5, 5), kHostColour);
    m_picture.reset();
    DeleteObject(back);
}

}  // namespace
