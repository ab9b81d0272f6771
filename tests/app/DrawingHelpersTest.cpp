#include "app/DrawingHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/gdi/Canvas.h"

using namespace canvas;

namespace {

// A skin bitmap whose pixel (x, y) tells where it came from: red 100 + x, green 100 + y, blue 77.
// Nothing in it is black. It is selected into no DC, as a skin bitmap lies in the skin manager.
class SkinBitmap {
public:
    explicit SkinBitmap(int width = 10, int height = 10)
        : m_bitmap(CreateBitmap(width, height, 1, 32, nullptr)) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Set(x, y, RGB(100 + x, 100 + y, 77));
            }
        }
    }
    ~SkinBitmap() { DeleteObject(m_bitmap); }
    SkinBitmap(const SkinBitmap&) = delete;
    SkinBitmap& operator=(const SkinBitmap&) = delete;

    void Set(int x, int y, COLORREF colour) const {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, m_bitmap);
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT pixel{x, y, x + 1, y + 1};
        FillRect(dc, &pixel, brush);
        DeleteObject(brush);
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    HBITMAP Handle() const { return m_bitmap; }

private:
    HBITMAP m_bitmap;
};

// The canvas as rows of the source coordinate each pixel came from ('0' + x or '0' + y), '#' for
// black and '.' for anything not drawn from the bitmap.
std::vector<std::string> SourceMap(const Canvas& c, bool xAxis) {
    std::vector<std::string> rows;
    for (int y = 0; y < c.height(); ++y) {
        std::string row;
        for (int x = 0; x < c.width(); ++x) {
            const COLORREF v = c.At(x, y);
            if (v == kBlack) {
                row += '#';
            } else if (GetBValue(v) != 77) {
                row += '.';
            } else {
                row += static_cast<char>('0' + (xAxis ? GetRValue(v) : GetGValue(v)) - 100);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Column(const std::vector<std::string>& rows, int x) {
    std::string column;
    for (const std::string& row : rows) {
        column += row[static_cast<std::size_t>(x)];
    }
    return column;
}

std::vector<std::string> Checker(int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += (x + y) % 2 == 0 ? '+' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Where the pixels of a width x height blue canvas came from after DrawNineGrid over all of it.
struct SourceMaps {
    std::vector<std::string> xs;
    std::vector<std::string> ys;
};
SourceMaps NineGridOver(int width, int height, const SkinBitmap& skin, const CRect* src, const CRect* inner,
                        bool fillCentre) {
    Canvas dst(width, height, false, kBlue);
    EXPECT_TRUE(DrawNineGrid(CDC::FromHandle(dst.dc()), CRect(0, 0, width, height), skin.Handle(), src, inner,
                             0, fillCentre));
    return {SourceMap(dst, true), SourceMap(dst, false)};
}

TEST(TransparentStretchBlt, KeyColouredPixelsLeaveTheDestinationUntouched) {
    Canvas src(3, 2);
    src.Paint({"rgb", "ggr"}, Colours());
    struct Case {
        const char* what;
        int cx;
        int cy;
        COLORREF key;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"1:1", 3, 2, kGreen, {"+.+.+.+", ".r.b.+.", "+.+r+.+", ".+.+.+."}},
        {"stretched 2x", 6, 4, kGreen, {"+.+.+.+", ".rr+.bb", "+rr.+bb", ".+.+.rr", "+.+.+rr", ".+.+.+."}},
        {"another key", 3, 2, kRed, {"+.+.+.+", ".+gb.+.", "+gg.+.+", ".+.+.+."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas dst(7, static_cast<int>(k.want.size()));
        dst.Paint(Checker(dst.width(), dst.height()), Colours());
        EXPECT_TRUE(TransparentStretchBlt(dst.dc(), 1, 1, k.cx, k.cy, src.dc(), 0, 0, 3, 2, k.key));
        EXPECT_EQ(dst.Picture(Legend()), k.want);
    }
}

TEST(TransparentStretchBlt, OneToOneGivesThePictureOfTheStretchingPath) {
    const std::vector<std::string> picture{"r#gb.", "#+#rg", "bg#.#", "..r#+"};
    Canvas src(5, 4);
    src.Paint(picture, Colours());
    // Each pixel doubled: shrinking it back to 5 x 4 takes the stretching path, and nearest
    // neighbour picks one pixel of each 2 x 2 block, so the same picture comes out.
    std::vector<std::string> doubled;
    for (const std::string& row : picture) {
        std::string wide;
        for (char c : row) {
            wide += std::string(2, c);
        }
        doubled.push_back(wide);
        doubled.push_back(wide);
    }
    Canvas big(10, 8);
    big.Paint(doubled, Colours());
    struct Case {
        const char* what;
        int x;
        int y;
        COLORREF key;
    };
    const Case cases[] = {
        {"black key", 1, 1, kBlack},
        {"green key", 1, 2, kGreen},
        {"partly beyond the destination", 4, -2, kBlack},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas direct(7, 6);
        direct.Paint(Checker(7, 6), Colours());
        Canvas stretched(7, 6);
        stretched.Paint(Checker(7, 6), Colours());
        EXPECT_TRUE(TransparentStretchBlt(direct.dc(), k.x, k.y, 5, 4, src.dc(), 0, 0, 5, 4, k.key));
        EXPECT_TRUE(TransparentStretchBlt(stretched.dc(), k.x, k.y, 5, 4, big.dc(), 0, 0, 10, 8, k.key));
        EXPECT_EQ(direct.Picture(Legend()), stretched.Picture(Legend()));
        EXPECT_NE(direct.Picture(Legend()), Checker(7, 6));
    }
}

TEST(TransparentStretchBlt, ShrinkingKeepsTheMaskInStepWithThePicture) {
    Canvas src(4, 2);
    src.Paint({"rgbg", "grgb"}, Colours());
    Canvas dst(2, 1);
    dst.Paint({"++"}, Colours());
    // Nearest neighbour takes columns 0 and 2 of row 0: red, and blue.
    EXPECT_TRUE(TransparentStretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 2, kGreen));
    EXPECT_EQ(dst.Picture(Legend()), std::vector<std::string>{"rb"});
}

TEST(TransparentStretchBlt, ASourceAllOfTheKeyColourChangesNothing) {
    Canvas src(1, 1, false, kGreen);
    Canvas dst(4, 4);
    dst.Paint({"rgb.", "#+rg", "b.#+", "rgb."}, Colours());
    const std::vector<std::string> before = dst.Picture(Legend());
    EXPECT_TRUE(TransparentStretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 1, 1, kGreen));
    EXPECT_EQ(dst.Picture(Legend()), before);
}

TEST(TransparentStretchBlt, SizesBelowOneDrawNothing) {
    Canvas src(2, 2, false, kRed);
    struct Case {
        const char* what;
        int cx, cy, scx, scy;
    } cases[] = {
        {"no width", 0, 2, 2, 2},
        {"no height", 2, 0, 2, 2},
        {"no source width", 2, 2, 0, 2},
        {"negative source height", 2, 2, 2, -1},
    };
    for (const Case& c : cases) {
        Canvas dst(2, 2);
        EXPECT_FALSE(TransparentStretchBlt(dst.dc(), 0, 0, c.cx, c.cy, src.dc(), 0, 0, c.scx, c.scy, kGreen))
            << c.what;
        EXPECT_EQ(dst.Picture(Legend()), (std::vector<std::string>{"..", ".."})) << c.what;
    }
}

// A 10 x 10 bitmap over 40 x 20 with the default margins (half the bitmap each way): half = 5,
// tile = 10 - 5 - 1 = 4, end = 10 - 5 - 3 = 2, endX = 38; the vertical strips are hh = 5 high with
// tiles th = 1 high up to endY = 15, and the centre comes from the source's middle pixel (5, 5).
// The last top tile, at 38, runs past the area; only DrawSkinBitmap's off-screen bitmap cuts it.
struct LargerCase {
    const char* what;
    bool skinBitmap;  // through DrawSkinBitmap (the source given) or DrawNineGrid (no source)
};

TEST(NineGrid, ALargerAreaGetsCornersEdgeTilesAndACentreFromTheMiddle) {
    const LargerCase cases[] = {{"DrawNineGrid without a source", false}, {"DrawSkinBitmap", true}};
    for (const LargerCase& c : cases) {
        SCOPED_TRACE(c.what);
        SkinBitmap skin;
        HBITMAP bitmap = skin.Handle();
        Canvas dst(42, 22, false, kBlue);
        CDC* dc = CDC::FromHandle(dst.dc());
        const CRect area(1, 1, 41, 21);
        if (c.skinBitmap) {
            ASSERT_TRUE(DrawSkinBitmap(dc, area, bitmap, CRect(0, 0, 10, 10), nullptr));
        } else {
            ASSERT_TRUE(DrawNineGrid(dc, area, bitmap, nullptr, nullptr, 0, true));
        }
        const std::vector<std::string> xs = SourceMap(dst, true);
        const std::vector<std::string> ys = SourceMap(dst, false);
        const std::string top = "01234" + std::string("5678") + "5678" + "5678" + "5678" + "5678" + "5678" +
                                "5678" + "56" + "56789";
        // The bottom tiles end at endX: the last one starts at 34 instead of 37.
        const std::string bottom = "01234" + std::string("5678") + "5678" + "5678" + "5678" + "5678" +
                                   "5678" + "5678" + "55" + "56789";
        const std::string past = c.skinBitmap ? "." : "8";
        EXPECT_EQ(xs[0], std::string(42, '.'));
        EXPECT_EQ(xs[1], "." + top + past);
        EXPECT_EQ(xs[5], "." + top + past);
        // The centre's rows are the same blocks; the vertical strips keep their own columns.
        EXPECT_EQ(xs[6], "." + top + ".");
        EXPECT_EQ(xs[15], "." + top + ".");
        EXPECT_EQ(xs[16], "." + bottom + ".");
        EXPECT_EQ(xs[20], "." + bottom + ".");
        for (int y = 1; y <= 5; ++y) {
            const char row = static_cast<char>('0' + y - 1);
            EXPECT_EQ(ys[y], "." + std::string(40, row) + (c.skinBitmap ? '.' : row)) << y;
        }
        // Middle rows: the strips repeat source row 5; the centre's 4 x 4 blocks run 5, 6, 7, 8.
        const char centre[] = "5678567856";
        for (int y = 6; y <= 15; ++y) {
            EXPECT_EQ(ys[y],
                      "." + std::string(5, '5') + std::string(30, centre[y - 6]) + std::string(5, '5') + ".")
                << y;
        }
        for (int y = 16; y <= 20; ++y) {
            EXPECT_EQ(ys[y], "." + std::string(40, static_cast<char>('0' + y - 11)) + ".") << y;
        }
        EXPECT_EQ(Column(ys, 1), "." + std::string("01234") + std::string(10, '5') + "56789" + ".");
        EXPECT_EQ(Column(xs, 40), "." + std::string(20, '9') + ".");
    }
}

TEST(NineGrid, AnInnerRectangleSetsTheMarginsAndTheCentreIsScaled) {
    // Margins left 2, top 3, right 1, bottom 2; the centre 7 x 5 of the source over 13 x 7.
    const CRect source(0, 0, 10, 10);
    const CRect inner(2, 3, 9, 8);
    const auto [xs, ys] = NineGridOver(16, 12, SkinBitmap(), &source, &inner, true);
    // Top: tiles at 5, 9 and 13, the end piece at endX = 14.
    EXPECT_EQ(xs[0], "0123456785678589");
    // Bottom: tiles at 5, 9 and then at endX - tile = 10.
    EXPECT_EQ(xs[10], "0123456785567889");
    EXPECT_EQ(xs[11], "0123456785567889");
    // Centre blocks from source x 2 + 7 * {0, 4, 8, 12} / 13 = 2, 4, 6, 8.
    EXPECT_EQ(xs[4], "0123454567678989");
    EXPECT_EQ(ys[4], std::string(16, '4'));
    EXPECT_EQ(ys[10], std::string(16, '8'));
    // Strips: upper piece, tiles of source row 5 at 5 and 6, the lower piece from row 7.
    EXPECT_EQ(Column(ys, 0), "012345556789");
    EXPECT_EQ(Column(ys, 15), "012345556789");
    // Inside: source rows 3 + 5 * {0, 4} / 7 = 3, 5 in blocks, between the edges.
    EXPECT_EQ(Column(ys, 8), "012345656789");
    EXPECT_EQ(Column(xs, 8), "888666666688");
}

TEST(NineGrid, TheCentreBlocksAreTakenAtScaledSourcePoints) {
    const CRect source(0, 0, 10, 10);
    const CRect inner(2, 3, 9, 8);
    // Blocks at 2 + 4k from source x 2 + 7 * 4k / 37; a block's pixels past the bitmap draw nothing.
    EXPECT_EQ(NineGridOver(40, 12, SkinBitmap(), &source, &inner, true).xs[4],
              "01" + std::string("2345") + "2345" + "3456" + "4567" + "5678" + "5678" + "6789" + "789." +
                  "89.." + "89");
}

TEST(NineGrid, ASmallerAreaShowsTheEndsOfEachStripOverlapping) {
    SkinBitmap skin;
    HBITMAP bitmap = skin.Handle();
    Canvas dst(8, 6, false, kBlue);
    ASSERT_TRUE(
        DrawSkinBitmap(CDC::FromHandle(dst.dc()), CRect(1, 1, 7, 5), bitmap, CRect(0, 0, 10, 10), nullptr));
    const std::vector<std::string> xs = SourceMap(dst, true);
    const std::vector<std::string> ys = SourceMap(dst, false);
    // No centre and no tiles; the right strip (from x 1) and the lower pieces (from y -1) come last.
    EXPECT_EQ(xs, (std::vector<std::string>{"........", ".056789.", ".056789.", ".056789.", ".056789.",
                                            "........"}));
    EXPECT_EQ(Column(ys, 1), ".6789.");
    EXPECT_EQ(Column(ys, 6), ".6789.");
}

TEST(NineGrid, AnOddSourceWidthStartsTheTopTilesOneColumnLeftOfTheBottomOnes) {
    // W = 9: half 4, the top tiles from x 0 + 4, the bottom ones from x 9 - 4.
    const CRect source(0, 0, 9, 10);
    const std::vector<std::string> xs = NineGridOver(20, 10, SkinBitmap(), &source, nullptr, false).xs;
    EXPECT_EQ(xs[0].substr(4, 4), "4567");
    EXPECT_EQ(xs[9].substr(4, 4), "5678");
}

TEST(NineGrid, BlackIsTransparentInTheEdgesButCopiedInTheCentre) {
    SkinBitmap skin;
    skin.Set(0, 0, kBlack);
    skin.Set(5, 5, kBlack);
    const std::vector<std::string> xs = NineGridOver(20, 20, skin, nullptr, nullptr, true).xs;
    EXPECT_EQ(xs[0][0], '.');  // the corner keeps the destination
    EXPECT_EQ(xs[5][5], '#');  // the centre's blocks start at the source's middle pixel
    EXPECT_EQ(xs[9][9], '#');
    EXPECT_EQ(xs[5][6], '6');
    EXPECT_EQ(xs[5][0], '0');  // the left strip repeats source row 5, black only at (5, 5)
}

TEST(NineGrid, WithoutTheCentreFlagTheMiddleIsLeftAlone) {
    EXPECT_EQ(NineGridOver(30, 30, SkinBitmap(), nullptr, nullptr, false).xs[15],
              "01234" + std::string(20, '.') + "56789");
}

TEST(NineGrid, ASourceWithoutWidthEndsWithoutDrawingEdges) {
    const CRect empty(3, 0, 3, 10);
    EXPECT_EQ(NineGridOver(12, 12, SkinBitmap(), &empty, nullptr, true).xs[0], std::string(12, '.'));
}

TEST(SkinBitmap, EqualSizesCopyTheWholeBitmapFromTheSourceCorner) {
    SkinBitmap skin;
    HBITMAP bitmap = skin.Handle();
    Canvas dst(12, 8, false, kBlue);
    // A 4 x 3 part at (3, 3) to (2, 1): the pixels to its right and below come along.
    ASSERT_TRUE(
        DrawSkinBitmap(CDC::FromHandle(dst.dc()), CRect(2, 1, 6, 4), bitmap, CRect(3, 3, 7, 6), nullptr));
    const std::vector<std::string> xs = SourceMap(dst, true);
    EXPECT_EQ(xs[0], std::string(12, '.'));
    for (int y = 1; y < 8; ++y) {
        EXPECT_EQ(xs[y], "..3456789...") << y;
    }
    EXPECT_EQ(Column(SourceMap(dst, false), 2), ".3456789");
}

TEST(SkinBitmap, NothingIsDrawnWithoutABitmapOrADc) {
    SkinBitmap skin;
    HBITMAP bitmap = skin.Handle();
    Canvas dst(12, 8, false, kBlue);
    CDC* dc = CDC::FromHandle(dst.dc());
    const CRect part(0, 0, 10, 10);
    EXPECT_FALSE(DrawSkinBitmap(dc, CRect(0, 0, 10, 10), nullptr, part, nullptr));
    EXPECT_FALSE(DrawSkinBitmap(dc, CRect(0, 0, 12, 8), nullptr, part, nullptr));
    EXPECT_FALSE(DrawSkinBitmap(nullptr, CRect(0, 0, 12, 8), bitmap, part, nullptr));
    EXPECT_FALSE(DrawNineGrid(dc, CRect(0, 0, 12, 8), nullptr, nullptr, nullptr, 0, true));
    EXPECT_FALSE(DrawNineGrid(nullptr, CRect(0, 0, 12, 8), bitmap, nullptr, nullptr, 0, true));
    EXPECT_EQ(SourceMap(dst, true), std::vector<std::string>(8, std::string(12, '.')));
}

}  // namespace
