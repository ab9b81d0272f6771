// The study board's pipeline (Draw) on a memory DC: the tiled background, the grid with its star
// points, and the labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Bitmap.h"
#include "platform/res/ResourceLibrary.h"
#include "tests/board/BoardFixture.h"
#include "tests/support/ResourceLibraryBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

const COLORREF kGrid = RGB(100, 100, 110);
const COLORREF kLabel = RGB(68, 68, 68);
// Differs from the grid and label colours and, by its blue of 3 against 77, from every pixel of
// the tile.
const COLORREF kBlank = RGB(1, 2, 3);

// A tile whose every pixel tells where it comes from.
COLORREF TilePixel(int x, int y) {
    // Five steps a pixel keep neighbours apart and fit a byte up to coordinate 51; the widest tile
    // here reaches 43 * 5 = 215.
    return RGB(x * 5, y * 5, 77);
}

// A 24-bit bottom-up BMP file of the tile.
std::string TileBmp(int w, int h) {
    // BMP rows are padded to a multiple of four bytes: 10 pixels take 30 bytes and are stored in
    // 32.
    const int stride = (w * 3 + 3) / 4 * 4;
    const auto le = CResourceLibraryBytes::Le32;
    const auto le16 = CResourceLibraryBytes::Le16;
    // The pixels start after the file header of 14 bytes and the info header of 40, hence 54. A 20
    // x 20 tile has a stride of 60 and a file of 54 + 1200 = 1254 bytes.
    std::string bmp = "BM" + le(static_cast<std::uint32_t>(54 + stride * h)) + le(0) + le(54);
    bmp += le(40) + le(static_cast<std::uint32_t>(w)) + le(static_cast<std::uint32_t>(h)) + le16(1) +
           le16(24) + le(0) + le(static_cast<std::uint32_t>(stride * h)) + le(2835) + le(2835) + le(0) +
           le(0);
    // A positive height means that the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const COLORREF c = TilePixel(x, y);
            // The format stores blue, green, red.
            row += {static_cast<char>(GetBValue(c)), static_cast<char>(GetGValue(c)),
                    static_cast<char>(GetRValue(c))};
        }
        row.resize(static_cast<std::size_t>(stride), '\0');
        bmp += row;
    }
    return bmp;
}

// A memory DC of the board's size, filled with one colour first.
class Canvas {
public:
    explicit Canvas(CSize size) : m_size(size) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, size.cx, size.cy, kBlank);
    }
    // The members go in reverse order, the bitmap before the DC, so the bitmap has to be
    // deselected here or it would be deleted while still selected.
    ~Canvas() { m_dc.SelectObject(m_old); }

    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    // The pixels of that colour, as rows of '#' and '.'.
    std::vector<std::string> Mask(COLORREF colour) const {
        std::vector<std::string> rows;
        for (int y = 0; y < m_size.cy; ++y) {
            std::string row;
            for (int x = 0; x < m_size.cx; ++x) {
                // Exact matches only, so each mask shows one drawing colour and ignores all
                // others.
                row += At(x, y) == colour ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    CSize m_size;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

class BoardDraw : public BoardFixture {
protected:
    // The board set's tile from a library of our own, w x h.
    void UseTile(int w, int h) {
        CResourceLibraryBytes library;
        library.Add(2, 212, TileBmp(w, h)).Add(2, 149, TileBmp(4, 4));
        // The size in the name gives each tile a library of its own, so loading the second does
        // not meet the first.
        const std::string name = "tile" + std::to_string(w) + "x" + std::to_string(h) + ".dll";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before it is loaded.
        std::ofstream(m_folder.Native(name), std::ios::binary) << library.Bytes();
        HMODULE module = LoadLibrary(m_folder.Windows(name).c_str());
        ASSERT_NE(module, nullptr);
        // Replaces the tile that the fixture loaded from the project's own resources.
        CGameStyle::GetInstance()->GetBoardShowElements()->LoadBitmaps(module);
    }

    CScratchFolder m_folder;
};

TEST_F(BoardDraw, TheBackgroundLaysTheTileInsideThenItsEdgesAndCorners) {
    struct Probe {
        CPoint window;
        CPoint tile;
    };
    struct Case {
        const char* name;
        int w, h;
        // Inside, a tile pixel is the margin plus the window position modulo the step: for the 44
        // x 42 tile (50, 50) shows (10 + 2, 10 + 6) = (12, 16). The far sides are counted from the
        // window's end: (45, 85) lies 15 below 90 - 20 = 70, and so shows tile row 42 - 20 + 15 =
        // 37.
        std::vector<Probe> probes;
    };
    // A window of 100 x 90. The 44 x 42 tile: margin 10, frame 20, steps of 24 and 22. The 20 x 20
    // tile: margin 5, frame 10, steps of 10.
    const Case cases[] = {
        {"44x42",
         44,
         42,
         {{{0, 0}, {0, 0}},
          {{99, 89}, {43, 41}},
          {{99, 0}, {43, 0}},
          {{0, 89}, {0, 41}},
          {{50, 50}, {10 + 50 % 24, 10 + 50 % 22}},
          {{79, 69}, {10 + 79 % 24, 10 + 69 % 22}},
          {{25, 5}, {10 + 5, 5}},
          {{45, 85}, {10 + 5, 42 - 20 + 15}},
          {{5, 45}, {5, 10 + 5}},
          {{95, 45}, {44 - 20 + 15, 10 + 5}}}},
        {"20x20",
         20,
         20,
         {{{0, 0}, {0, 0}},
          {{99, 89}, {19, 19}},
          {{50, 50}, {5, 5}},
          {{57, 43}, {12, 8}},
          {{23, 4}, {13, 4}},
          {{4, 23}, {4, 13}},
          {{95, 33}, {15, 13}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseTile(c.w, c.h);
        board.SetBoardSize(100, 90);
        // A new canvas for each tile, so that no pixel of the previous one can satisfy a probe.
        Canvas canvas(board.GetBoardSize());
        board.DrawBackground(canvas.DC());
        for (const Probe& p : c.probes) {
            EXPECT_EQ(canvas.At(p.window.x, p.window.y), TilePixel(p.tile.x, p.tile.y))
                << p.window.x << "," << p.window.y;
        }
    }
}

TEST_F(BoardDraw, ATileNoLargerThanItsMarginsFillsNothingAndEnds) {
    // With no inner part left the step across the inside is not positive, and a loop advancing by
    // it would never end. The corners are still drawn.
    UseTile(10, 10);
    board.SetBoardSize(100, 90);
    Canvas canvas(board.GetBoardSize());
    board.DrawBackground(canvas.DC());
    EXPECT_EQ(canvas.At(50, 50), kBlank);
    EXPECT_EQ(canvas.At(3, 4), TilePixel(3, 4));
    EXPECT_EQ(canvas.At(99, 89), TilePixel(9, 9));
}

TEST_F(BoardDraw, WithoutATileTheBackgroundDrawsNothing) {
    // Drops the images the fixture loaded; the style made on the next request has no tile.
    CGameStyle::DestroyInstance();
    board.SetBoardSize(100, 90);
    Canvas canvas(board.GetBoardSize());
    board.DrawBackground(canvas.DC());
    // Compared with an untouched canvas, so every pixel has to be blank still.
    EXPECT_EQ(canvas.Mask(kBlank), Canvas(board.GetBoardSize()).Mask(kBlank));
}

TEST_F(BoardDraw, TheGridJoinsTheFifteenLinesWithBracketsAroundTheStarPoints) {
    UseDefaultGeometry();
    Canvas canvas(board.GetBoardSize());
    board.DrawGrid(canvas.DC());
    std::vector<std::string> mask = canvas.Mask(kGrid);

    auto on = [&](int x, int y) {
        // The mask is a list of rows, so y comes first.
        return mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
    };
    for (int i = 0; i < 15; ++i) {
        // The lines run from 28 to 28 + 30 * 14 = 448. The probes at 29 and 447 lie just inside
        // the outer lines, so they find the crossing lines reaching both ends and not the outer
        // lines themselves.
        const int p = 28 + 30 * i;
        EXPECT_TRUE(on(p, 29)) << i;
        EXPECT_TRUE(on(p, 447)) << i;
        EXPECT_TRUE(on(29, p)) << i;
        EXPECT_TRUE(on(447, p)) << i;
        // Row 200 lies between the lines at 178 and 208, so only vertical lines cross it; 15
        // further on is the middle of a cell or, for the last line, the blank beyond the grid.
        EXPECT_TRUE(on(p, 200)) << i;
        EXPECT_FALSE(on(p + 15, 200)) << i;
    }
    // One pixel outside the first column and the last row: the lines do not run over.
    EXPECT_FALSE(on(27, 100));
    EXPECT_FALSE(on(100, 449));

    // Around (7, 7) at (238, 238): four brackets of two 3-pixel strokes, 2 pixels off the centre.
    const std::vector<std::string> star = {
        ".....|.....",  // 233
        "...#.|.#...",  // 234
        "...#.|.#...",  // 235
        ".###.|.###.",  // 236
        ".....|.....",  // 237
        "-----+-----",  // 238
        ".....|.....",  // 239
        ".###.|.###.",  // 240
        "...#.|.#...",  // 241
        "...#.|.#...",  // 242
        ".....|.....",  // 243
    };
    for (int dy = 0; dy < 11; ++dy) {
        for (int dx = 0; dx < 11; ++dx) {
            const char want = star[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
            // The lines through the centre share the grid's colour and must be set too. Each '.'
            // must be clear, so a stroke too long or misplaced fails as well.
            const bool line = want == '|' || want == '-' || want == '+';
            EXPECT_EQ(on(233 + dx, 233 + dy), want == '#' || line) << 233 + dx << "," << 233 + dy;
        }
    }
}

TEST_F(BoardDraw, LabelsShowOnlyOnceAStartSeatIsKnown) {
    UseDefaultGeometry();
    Canvas without(board.GetBoardSize());
    // No start seat has been set yet in this test.
    board.Draw(without.DC());
    EXPECT_EQ(without.Mask(kLabel), Canvas(board.GetBoardSize()).Mask(kLabel));

    CPlayerManager::GetInstance()->SetStartSeat(1);
    Canvas with(board.GetBoardSize());
    board.Draw(with.DC());
    // The same texts at the places the board gives them, on a blank DC with its own font.
    Canvas expected(board.GetBoardSize());
    expected.DC()->SetBkMode(TRANSPARENT);
    expected.DC()->SetTextColor(kLabel);
    const char* const rows[] = {"15", "14", "13", "12", "11", "10", "9", "8",
                                "7",  "6",  "5",  "4",  "3",  "2",  "1"};
    for (int i = 0; i < 15; ++i) {
        // Row labels start at x = 8, from "15" at y = 22 down to "1" at y = 442. Column labels
        // start at y = 458, from A at x = 22 to O at x = 442.
        expected.DC()->TextOut(28 - 30 + 10, 28 + i * 30 - 6, rows[i]);
        const char column[2] = {static_cast<char>('A' + i), '\0'};
        expected.DC()->TextOut(28 + i * 30 - 6, 28 + 14 * 30 + 10, column);
    }
    // Both sides are drawn by the same text output, so the test does not depend on the shapes of
    // the font; the grid and the background fall out of the mask by their colours.
    EXPECT_EQ(with.Mask(kLabel), expected.Mask(kLabel));
    // Guards against two empty masks, which would also be equal if no label appeared in this
    // colour.
    EXPECT_NE(with.Mask(kLabel), without.Mask(kLabel));
}

TEST_F(BoardDraw, DrawingWithoutADcShowsTheBoxAndDrawsNothing) {
    board.Draw(nullptr);
    // An ASSERT, because the next line reads the first box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_STREQ(boxes.Shown()[0].text.GetString(), "pDC=NULL");
}

}  // namespace
