/*
 * Checks the images and names that the style's board and stone sets hold, as the fixture loads
 * them. Stone bitmaps and names are looked up by piece, and a piece with no entry gives a null
 * bitmap or an empty name. Reloading must replace the bitmaps and free the old ones, which the
 * tests see by asking for the size of handles kept from before.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "tests/board/BoardFixture.h"

namespace {

CSize SizeOf(HBITMAP bitmap) {
    BITMAP bm{};
    // GetObject returns 0 for a handle that is no longer valid, so a freed bitmap reports 0 by 0,
    // just like a null one. The reload test relies on this.
    if (bitmap == nullptr || GetObject(bitmap, sizeof(bm), &bm) == 0) {
        return CSize(0, 0);
    }
    return CSize(bm.bmWidth, bm.bmHeight);
}

// The key colour of the stone bitmaps shows in their corners.
COLORREF CornerOf(HBITMAP bitmap) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF corner = dc.GetPixel(0, 0);
    // The bitmap belongs to the stone set and can't be deleted while selected, so it is taken out
    // before the device context goes.
    SelectObject(dc, old);
    return corner;
}

using ShowElements = BoardFixture;

TEST_F(ShowElements, TheBoardSetHoldsTheTile) {
    EXPECT_EQ(SizeOf(CGameStyle::GetInstance()->GetBoardShowElements()->GetBoardBitmap()), CSize(44, 42));
}

TEST_F(ShowElements, StoneBitmapsComeBySizeClassOfTheCellAndColour) {
    CGobangPieceShowElements* stones = CGameStyle::GetInstance()->GetPieceShowElements();
    ASSERT_NE(stones, nullptr);
    EXPECT_EQ(stones->m_nImageMode, 1);
    struct Case {
        CBasePiece piece;
        short cell;
        CBasePiece key;  // kind -1: no bitmap
        CSize size;
    };
    // The bitmaps are stored under kind 2 for the 26 pixel stones and kind 1 for the 32 pixel
    // ones. The change comes between cells of 27 and 28, so a cell of 28 already gets a bitmap
    // larger than itself.
    const Case cases[] = {
        {{1, 0, 1}, 26, {2, 0, 1}, {26, 26}},
        {{1, 1, 1}, 26, {2, 1, 1}, {26, 26}},
        {{1, 0, 1}, 27, {2, 0, 1}, {26, 26}},
        {{1, 0, 1}, 28, {1, 0, 1}, {32, 32}},
        {{1, 1, 1}, 30, {1, 1, 1}, {32, 32}},
        // The kind of the piece plays no part; only the colour and the cell do.
        {{7, 1, 1}, 30, {1, 1, 1}, {32, 32}},
        {{1, 2, 1}, 30, {-1, 0, 0}, {0, 0}},
        // Flag 0 asks for the colour's bitmap, which Gobang has none of.
        {{1, 0, 0}, 30, {-1, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece.GetKind() << "," << c.piece.GetColour() << ","
                                        << c.piece.GetFlag() << " in " << c.cell);
        HBITMAP bitmap = stones->GetPieceBitmap(&c.piece, c.cell);
        if (c.key.GetKind() == -1) {
            EXPECT_EQ(bitmap, nullptr);
            continue;
        }
        // Compares the handles, not the pictures: the caller gets the bitmap the set itself holds,
        // not a copy, and must not delete it.
        EXPECT_EQ(bitmap, stones->m_mapPieceBitmap.at(c.key));
        EXPECT_EQ(SizeOf(bitmap), c.size);
        EXPECT_EQ(CornerOf(bitmap), RGB(0, 255, 0));
    }
    EXPECT_EQ(stones->GetPieceBitmap(nullptr, 30), nullptr);
}

TEST_F(ShowElements, StoneNamesGoByKindAndColour) {
    CGobangPieceShowElements* stones = CGameStyle::GetInstance()->GetPieceShowElements();
    struct Case {
        CBasePiece piece;
        const char* name;
    };
    // Unlike the bitmaps, names ignore the flag, so {1, 0, 0} still has one. Kind 2 is a key among
    // the bitmaps but has no name.
    const Case cases[] = {
        {{1, 0, 1}, "黑子"}, {{1, 1, 1}, "白子"}, {{1, 0, 0}, "黑子"}, {{2, 0, 1}, ""}, {{1, 2, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(stones->GetPieceName(&c.piece).GetString(), c.name);
    }
    EXPECT_STREQ(stones->GetPieceName(nullptr).GetString(), "");
}

TEST_F(ShowElements, LoadingAgainReplacesWhatWasLoadedAndFreesIt) {
    CGameStyle* style = CGameStyle::GetInstance();
    CGobangPieceShowElements* stones = style->GetPieceShowElements();
    // Both handles are kept from before the reload; the sets hold new ones afterwards.
    const HBITMAP tile = style->GetBoardShowElements()->GetBoardBitmap();
    const HBITMAP large = stones->m_mapPieceBitmap.at(CBasePiece(1, 0, 1));

    LoadImageSets();
    // Two sizes in two colours make four. A reload that added to the maps instead of replacing
    // would show here or in the names.
    EXPECT_EQ(stones->m_mapPieceBitmap.size(), 4u);
    EXPECT_EQ(stones->m_mapPieceName.size(), 2u);
    EXPECT_EQ(SizeOf(tile), CSize(0, 0)) << "the first tile is freed";
    EXPECT_EQ(SizeOf(large), CSize(0, 0)) << "the first stone bitmap is freed";
    EXPECT_EQ(SizeOf(style->GetBoardShowElements()->GetBoardBitmap()), CSize(44, 42));
    EXPECT_EQ(SizeOf(stones->m_mapPieceBitmap.at(CBasePiece(1, 0, 1))), CSize(32, 32));

    stones->ClearImages();
    EXPECT_TRUE(stones->m_mapPieceBitmap.empty());
    const CBasePiece black(1, 0, 1);
    // The same piece and cell found a bitmap before the clearing; now the lookup has to give null
    // rather than a freed handle.
    EXPECT_EQ(stones->GetPieceBitmap(&black, 30), nullptr);
}

TEST_F(ShowElements, TheSkinImagesLoadAtTheStoneSize) {
    CGobangPieceShowElements* stones = CGameStyle::GetInstance()->GetPieceShowElements();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The board centres stones by this size, so an image of another size would sit off its
    // intersection.
    const CSize size = CSkinManager::GetInstance()->m_szPieceSize;
    EXPECT_EQ(stones->m_imgBlack.GetSize(&dc), size);
    EXPECT_EQ(stones->m_imgWhite.GetSize(&dc), size);
    EXPECT_EQ(stones->m_imgBorder.GetSize(&dc), size);
}

}  // namespace
