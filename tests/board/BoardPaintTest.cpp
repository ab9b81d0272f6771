// The playing board as the headless screen shows it, with each of the project's skins.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PacketBuffer.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Bitmap.h"
#include "tests/board/BoardFixture.h"

namespace {

// The pixels of a rectangle at the screen's corner.
struct Picture {
    // Both sizes are in pixels. Screen and ExpectedPicture::Read set them before filling the
    // pixels, so the vector ends up with width times height entries.
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    // The pixels lie row by row from the top, so in a picture 10 wide the point (2, 1) is entry
    // 12. Nothing checks the range: x has to stay below width and y below height, or the read
    // gives another row's pixel or leaves the vector.
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads the composed screen from its top left corner, so the result is the board's picture only
// while the board window sits at that corner. The colours are converted to COLORREF, the form
// GetPixel and RGB give, so they compare directly with an expected picture.
Picture Screen(CSize size) {
    Picture p{size.cx, size.cy, {}};
    std::shared_ptr<CSurface> screen = CHeadlessScreen::Instance().Compose();
    // Declared after the surface pointer, so it is destroyed first: the surface is unlocked before
    // the pointer lets go of it.
    CSurfaceLock lock(screen.get());
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            p.pixels.push_back(CSurface::ToColorRef(screen->At(x, y)));
        }
    }
    return p;
}

// What the board should show, built here from the skin's pictures: the background under the board
// rectangle, then whatever the test draws on it.
class ExpectedPicture {
public:
    explicit ExpectedPicture(CSize size) : m_size(size) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
        // The bitmap selected before is kept for the destructor. Members go in reverse order,
        // m_bitmap before m_dc, so without putting the old one back the bitmap would be destroyed
        // while still selected.
        m_old = m_dc.SelectObject(&m_bitmap);
        const CSkinManager* skin = CSkinManager::GetInstance();
        CDC back;
        back.CreateCompatibleDC(nullptr);
        CBitmap* old = back.SelectObject(CBitmap::FromHandle(skin->m_hbmFrmBack));
        // Copies from the board rectangle's corner to (0, 0), so pixel (x, y) here is the
        // background's pixel (left + x, top + y), the same coordinates the board window uses.
        m_dc.BitBlt(0, 0, size.cx, size.cy, &back, skin->m_rcChessBoardRect.left,
                    skin->m_rcChessBoardRect.top, SRCCOPY);
        // The background bitmap belongs to the skin and is only borrowed here, so it is taken out
        // of the local device context before that goes.
        back.SelectObject(old);
    }
    ~ExpectedPicture() { m_dc.SelectObject(m_old); }

    CDC* DC() { return &m_dc; }

    // Takes a copy in the same row order as Screen. What is drawn through DC() afterwards doesn't
    // change a picture already read.
    Picture Read() const {
        Picture p{m_size.cx, m_size.cy, {}};
        for (int y = 0; y < m_size.cy; ++y) {
            for (int x = 0; x < m_size.cx; ++x) {
                p.pixels.push_back(m_dc.GetPixel(x, y));
            }
        }
        return p;
    }

private:
    CSize m_size;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// Pixels that differ, outside the rectangle left out.
int Differences(const Picture& a, const Picture& b, const CRect& leftOut = CRect()) {
    int n = 0;
    // The loops run over the size of a alone, so b must have at least that width and height.
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // PtInRect counts the left and top edges as inside and the right and bottom ones as
            // outside. The default rectangle is empty and holds no point, so without a third
            // argument every pixel is compared.
            if (!leftOut.PtInRect(CPoint(x, y)) && a.At(x, y) != b.At(x, y)) {
                ++n;
            }
        }
    }
    return n;
}

const COLORREF kRed = RGB(255, 0, 0);

// Runs each test once per skin; the parameter picks the skin to load.
class BoardPaint : public BoardFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LoadSkinOf(GetParam());
        // The style goes after the new skin is in place, so that the image sets loaded next belong
        // to a fresh style and to this skin rather than to what the base set up.
        CGameStyle::DestroyInstance();
        LoadImageSets();
        UseSkinGeometry();
    }

    static CSkinManager* Skin() { return CSkinManager::GetInstance(); }
    // Looked up on each call, because a test may destroy the style and build another. The result
    // is null when the style was built for a game without a stone set.
    static CGobangPieceShowElements* Stones() { return CGameStyle::GetInstance()->GetPieceShowElements(); }

    // The intersection's pixel in the skin's geometry, computed here.
    static CPoint At(int x, int y) {
        // With an offset of 20 and an interval of 35, for example, column 3 would lie at 20 + 3 *
        // 35 = 125.
        return CPoint(Skin()->m_ptChessOffset.x + x * Skin()->m_szPieceIntervalSize.cx,
                      Skin()->m_ptChessOffset.y + y * Skin()->m_szPieceIntervalSize.cy);
    }

    // Invalidates the whole board and runs the pending messages, so the paint is finished when
    // this returns and Screen can be read at once.
    void Repaint() {
        board.Invalidate();
        Pump();
    }

    // The board shows the diagram's count stones as drawn at once, in ascending point order as the
    // diagram holds them.
    void ExpectTheWholePosition(std::size_t count, const char* when) {
        // A stone is drawn from its top left corner, so half its size is taken off to centre it on
        // the intersection.
        const CSize half(Skin()->m_szPieceSize.cx / 2, Skin()->m_szPieceSize.cy / 2);
        ExpectedPicture expected(board.GetBoardSize());
        // Order matters where stones overlap, as the later one covers the earlier. An index is
        // layer * 10000 + x * 100 + y, so a stone on layer 1 at (3, 4) has 10304 and is drawn
        // after every stone of layer 0.
        for (const auto& [index, piece] : Diagram()->m_mapPiece) {
            const CBasePoint point = PointFromIndex(index);
            (piece->GetColour() == 0 ? Stones()->m_imgBlack : Stones()->m_imgWhite)
                .DrawAt(expected.DC(), At(point.GetX(), point.GetY()).x + 2 * point.GetZ() - half.cx,
                        At(point.GetX(), point.GetY()).y + 2 * point.GetZ() - half.cy);
        }
        // The expected picture is built from the same diagram the board paints, so a stone the
        // diagram failed to take or to drop would be wrong in both and go unnoticed. The count
        // catches that.
        EXPECT_EQ(Diagram()->m_mapPiece.size(), count) << when;
        EXPECT_EQ(Differences(Screen(board.GetBoardSize()), expected.Read()), 0) << when;
    }

    // The red cross around the intersection: both strokes, and nothing red past their ends.
    static void ExpectCross(const Picture& p, CPoint at, int width, int height) {
        // For a width of 26, width / 3 is 8 and k runs from -7 to 6. The last pixels of the stroke
        // are left unchecked, so the test doesn't depend on how exactly a line ends.
        for (int k = -width / 3 + 1; k < width / 3 - 1; ++k) {
            EXPECT_EQ(p.At(at.x + k, at.y), kRed) << "horizontal stroke " << k;
        }
        for (int k = -height / 3 + 1; k < height / 3 - 1; ++k) {
            EXPECT_EQ(p.At(at.x, at.y + k), kRed) << "vertical stroke " << k;
        }
        // Three pixels past the nominal end, 11 from the centre for a width of 26, the stroke must
        // be over in each direction.
        EXPECT_NE(p.At(at.x + width / 3 + 3, at.y), kRed);
        EXPECT_NE(p.At(at.x - width / 3 - 3, at.y), kRed);
        EXPECT_NE(p.At(at.x, at.y + height / 3 + 3), kRed);
        EXPECT_NE(p.At(at.x, at.y - height / 3 - 3), kRed);
    }

    // The right and bottom edges of a CRect are exclusive, hence 4 there against 3 on the other
    // sides: for a width of 26 the columns from at.x - 11 to at.x + 11 are covered, the outermost
    // ones ExpectCross looks at.
    static CRect AroundCross(CPoint at, int width, int height) {
        return CRect(at.x - width / 3 - 3, at.y - height / 3 - 3, at.x + width / 3 + 4,
                     at.y + height / 3 + 4);
    }
};

TEST_P(BoardPaint, WithoutStonesTheBoardShowsTheBackgroundUnderItsRectangle) {
    ShowBoard();
    EXPECT_EQ(board.GetBoardSize(), Skin()->m_rcChessBoardRect.Size());
    ExpectedPicture expected(board.GetBoardSize());
    EXPECT_EQ(Differences(Screen(board.GetBoardSize()), expected.Read()), 0);
    // A lower bound only, as showing the window may paint more than once.
    EXPECT_GE(board.nPaints, 1);
}

TEST_P(BoardPaint, StonesSitOnTheirIntersectionsAndALayerLowerRight) {
    PutStone(0, 0, 0);
    PutStone(14, 14, 1);
    PutStone(7, 7, 0);
    // The fourth argument is the layer. Its index 10304 sorts after 1414, so this stone is the
    // last to be drawn although its point comes early on the board.
    PutStone(3, 4, 1, 1);
    ShowBoard();

    const CSize half(Skin()->m_szPieceSize.cx / 2, Skin()->m_szPieceSize.cy / 2);
    ExpectedPicture expected(board.GetBoardSize());
    // In ascending point order, as the diagram holds them.
    Stones()->m_imgBlack.DrawAt(expected.DC(), At(0, 0).x - half.cx, At(0, 0).y - half.cy);
    Stones()->m_imgBlack.DrawAt(expected.DC(), At(7, 7).x - half.cx, At(7, 7).y - half.cy);
    Stones()->m_imgWhite.DrawAt(expected.DC(), At(14, 14).x - half.cx, At(14, 14).y - half.cy);
    Stones()->m_imgWhite.DrawAt(expected.DC(), At(3, 4).x + 2 - half.cx, At(3, 4).y + 2 - half.cy);
    EXPECT_EQ(Differences(Screen(board.GetBoardSize()), expected.Read()), 0);

    // The stones are the skin's: the centre of each shows its own colour, not the board's.
    const Picture shown = Screen(board.GetBoardSize());
    // A picture without stones. If the stone images drew nothing, the shown and the expected board
    // would still agree; comparing with the bare board rules that out.
    ExpectedPicture bare(board.GetBoardSize());
    EXPECT_NE(shown.At(At(7, 7).x, At(7, 7).y), bare.Read().At(At(7, 7).x, At(7, 7).y));
}

TEST_P(BoardPaint, StonesPaintedAsTheyComeAndGoShowWhatTheWholePositionShows) {
    ShowBoard();
    struct Stone {
        short x, y, colour, layer;
    };
    const auto expect = [&](const std::vector<Stone>& stones, const char* when) {
        // Only the number of stones is used; their places come from the diagram itself.
        ExpectTheWholePosition(stones.size(), when);
    };
    std::vector<Stone> stones;
    // One by one, each painted as it comes; the last one goes under the one on the layer above.
    for (const Stone& s :
         {Stone{7, 7, 0, 0}, Stone{8, 7, 1, 0}, Stone{6, 6, 0, 0}, Stone{3, 4, 0, 1}, Stone{3, 4, 1, 0}}) {
        // The last stone has index 304 and the one above it 10304, which is already on the screen.
        // Painting just the newcomer over the old picture would put it on top, where a whole paint
        // puts it below.
        PutStone(s.x, s.y, s.colour, s.layer);
        stones.push_back(s);
        Repaint();
        expect(stones, "after a stone came");
    }
    // Taken back, and one of another colour on its point.
    CBasePoint taken(8, 7);
    Diagram()->RemovePiece(3, 1, &taken, false);
    // Drops the second entry, the stone at (8, 7), so that the count expected stays in step with
    // the diagram.
    stones.erase(stones.begin() + 1);
    Repaint();
    expect(stones, "after a stone went");
    // The stone that stood here was white and this one is black, so a picture kept from the old
    // stone would show.
    PutStone(8, 7, 0);
    stones.push_back(Stone{8, 7, 0, 0});
    Repaint();
    expect(stones, "after another colour came on the point");
}

TEST_P(BoardPaint, ALoneStoneThatGoesOrTurnsIsNotLeftOnTheBoard) {
    ShowBoard();
    PutStone(2, 2, 0);
    Repaint();
    // The last point in the diagram's order, touching no other stone.
    PutStone(12, 12, 1);
    Repaint();
    ExpectTheWholePosition(2, "after a lone stone came");
    CBasePoint lone(12, 12);
    Diagram()->RemovePiece(2, 1, &lone, false);
    Repaint();
    ExpectTheWholePosition(1, "after a lone stone went");
    PutStone(12, 12, 1);
    Repaint();
    // Removal and replacement happen with no paint between them. The diagram holds two stones at
    // both paints, so a change of colour has to be noticed even though the number and the points
    // are the same.
    Diagram()->RemovePiece(2, 1, &lone, false);
    PutStone(12, 12, 0);
    Repaint();
    ExpectTheWholePosition(2, "after a lone stone was replaced by a black one");
}

TEST_P(BoardPaint, MarkFramesHideWhileTheBlinkPhaseIsSetAndCrossesStay) {
    PutStone(7, 7, 0);
    // The board has columns and rows 0 to 14, so 1507 (column 15) and 315 (row 15) lie off it. The
    // expected pictures have nothing for them, so they must leave no trace.
    board.m_vecMarkPoints = {707, 1507};
    board.m_vecCrossPoints = {303, 315};
    ShowBoard();

    const CSize stone(Stones()->m_nPieceWidth, Stones()->m_nPieceHeight);
    const CSize half(Skin()->m_szPieceSize.cx / 2, Skin()->m_szPieceSize.cy / 2);
    const CPoint mark = At(7, 7);
    // The right edge is the left edge plus the full size, not the centre plus half. With a size of
    // 27 the frame runs from 13 left of the centre to 14 right of it, where two halves would lose
    // a pixel.
    const CRect frame(mark.x - stone.cx / 2, mark.y - stone.cy / 2, mark.x - stone.cx / 2 + stone.cx,
                      mark.y - stone.cy / 2 + stone.cy);
    // The cross isn't drawn into the expected pictures. Its surroundings are left out of the
    // comparison and ExpectCross checks its strokes instead.
    const CRect cross = AroundCross(At(3, 3), stone.cx, stone.cy);

    ExpectedPicture framed(board.GetBoardSize());
    Stones()->m_imgBlack.DrawAt(framed.DC(), mark.x - half.cx, mark.y - half.cy);
    ExpectedPicture unframed(board.GetBoardSize());
    Stones()->m_imgBlack.DrawAt(unframed.DC(), mark.x - half.cx, mark.y - half.cy);
    // The border goes over the stone and only into the framed picture, so the two expected
    // pictures differ by nothing but the frame.
    Stones()->m_imgBorder.DrawInRect(framed.DC(), frame);

    Picture shown = Screen(board.GetBoardSize());
    EXPECT_EQ(Differences(shown, framed.Read(), cross), 0);
    // If the border image drew nothing, both phases would look the same and the checks on blinking
    // would prove nothing.
    EXPECT_GT(Differences(framed.Read(), unframed.Read()), 0) << "the frame shows on the stone";
    ExpectCross(shown, At(3, 3), stone.cx, stone.cy);

    // The phase is set by hand, so the test needs no timer.
    board.m_bBlinkPhase = 1;
    Repaint();
    shown = Screen(board.GetBoardSize());
    EXPECT_EQ(Differences(shown, unframed.Read(), cross), 0);
    ExpectCross(shown, At(3, 3), stone.cx, stone.cy);
}

TEST_P(BoardPaint, APaintOfSomeCellsShowsWhatAPaintOfTheWholeBoardShows) {
    PutStone(7, 7, 0);
    PutStone(2, 12, 1);
    board.m_vecMarkPoints = {707};
    board.m_vecCrossPoints = {303};
    ShowBoard();
    const CSize cell = Skin()->m_szPieceIntervalSize;
    const auto around = [&](int x, int y) {
        const CPoint at = At(x, y);
        // Reaches one whole interval to each side, two intervals across, so neighbouring cells
        // overlap and stones next to the point are cut through by the edge of the paint.
        return CRect(at.x - cell.cx, at.y - cell.cy, at.x + cell.cx, at.y + cell.cy);
    };
    struct Step {
        const char* what;
        std::vector<CRect> invalid;
    };
    // Each step changes the board only inside the cells it invalidates.
    const Step steps[] = {
        {"a stone comes and the mark moves to it", {around(8, 7), around(7, 7)}},
        {"the blink hides the mark", {around(8, 7)}},
        {"a stone lands on the cross at a far corner", {around(3, 3), around(14, 0)}},
        {"nothing changes in a cell off the stones", {around(11, 11)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Picture before = Screen(board.GetBoardSize());
        // Both pointers come from the same array, so comparing them tells which step this is
        // without comparing text.
        if (step.what == steps[0].what) {
            PutStone(8, 7, 1);
            // The mark leaves (7, 7) for (8, 7), which is why this step invalidates both cells.
            board.m_vecMarkPoints = {807};
        } else if (step.what == steps[1].what) {
            board.m_bBlinkPhase = 1;
        } else if (step.what == steps[2].what) {
            PutStone(3, 3, 0);
            PutStone(14, 0, 1);
            // The mark shows again, now at (14, 0). Its frame at (8, 7) was already hidden by the
            // step before, so that cell needs no paint here; the steps depend on this order.
            board.m_bBlinkPhase = 0;
            board.m_vecMarkPoints = {1400};
        }
        for (const CRect& rect : step.invalid) {
            // The rectangles gather in the window's update region until Pump lets it paint. FALSE
            // asks for no erasing of the background.
            board.InvalidateRect(&rect, FALSE);
        }
        Pump();
        // Has to be read before Repaint, which would cover up whatever the partial paint got
        // wrong.
        const Picture part = Screen(board.GetBoardSize());
        Repaint();
        const Picture whole = Screen(board.GetBoardSize());
        EXPECT_EQ(Differences(part, whole), 0);
        // The last step changes nothing on purpose, so only the others must differ from the
        // picture before.
        if (step.what != steps[3].what) {
            EXPECT_GT(Differences(before, whole), 0) << "the step shows on the board";
        }
    }
}

TEST_P(BoardPaint, AReceivedMoveShowsWhatAWholeRepaintShows) {
    PutStone(7, 7, 0);
    board.m_vecCrossPoints = {303};
    ShowBoard();
    struct Step {
        const char* what;
        short side;
        short x;
        short y;
    };
    // The marks move from stone to stone, the cross goes with the first move, and a stone next to
    // another lays the whole stone layer afresh.
    const Step steps[] = {
        {"a stone apart, the cross goes", 1, 11, 2},
        {"a stone far off, the mark moves", 0, 2, 13},
        {"a stone touching another", 1, 8, 7},
        {"a stone between two", 0, 9, 7},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Picture before = Screen(board.GetBoardSize());
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nSide = step.side;
        move.m_nKind = 1;
        // A placed stone has the same from and to point; (11, 2), for example, is 1102.
        move.m_nFrom = move.m_nTo = CBasePoint(step.x, step.y).GetIndex();
        move.m_nRound = 1;
        PacketBuffer body;
        move.WritePacket(body);
        MessageHeader header;
        header.m_nType = MSG_MOVE;
        // The length is that of the written body, so the move has to be written before the header
        // is filled in.
        header.m_nLength = static_cast<std::int32_t>(body.GetSize());
        board.ProcessGameMessage(&header, body.GetData());
        // No invalidation by the test here: only what the message handler asked for is painted,
        // and that is what gets compared with a whole repaint.
        Pump();
        const Picture moved = Screen(board.GetBoardSize());
        EXPECT_GT(Differences(before, moved), 0) << "the move shows";
        Repaint();
        EXPECT_EQ(Differences(moved, Screen(board.GetBoardSize())), 0);
    }
}

TEST_P(BoardPaint, WithoutAStoneSetTheBoardShowsBackgroundAndCrossesOnly) {
    CGameStyle::DestroyInstance();
    CSingletonGameParas::m_nGameType = 101;
    // The style is built while the game type is one without a stone set. The type is put back
    // before the board is shown, and the assertion below confirms that the style still has no
    // stones.
    LoadImageSets();
    CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
    ASSERT_EQ(Stones(), nullptr);
    PutStone(7, 7, 0);
    // The stone and the mark are there to be ignored: the expected picture is the bare background,
    // and only the cross is left out of the comparison.
    board.m_vecMarkPoints = {707};
    board.m_vecCrossPoints = {303};
    ShowBoard();

    // The crosses take the skin's stone size.
    const CRect cross = AroundCross(At(3, 3), Skin()->m_szPieceSize.cx, Skin()->m_szPieceSize.cy);
    ExpectedPicture expected(board.GetBoardSize());
    const Picture shown = Screen(board.GetBoardSize());
    EXPECT_EQ(Differences(shown, expected.Read(), cross), 0);
    ExpectCross(shown, At(3, 3), Skin()->m_szPieceSize.cx, Skin()->m_szPieceSize.cy);
}

// Every BoardPaint test runs for both values.
INSTANTIATE_TEST_SUITE_P(Skins, BoardPaint, testing::Values(1024, 800));

using BoardBlink = BoardFixture;

TEST_F(BoardBlink, ATickTogglesThePhaseAndRepaintsAndOneOutsideAGameEndsTheTimer) {
    UseDefaultGeometry();
    ShowBoard();
    board.SetTimer(BLINK_TIMER, BLINK_PERIOD);
    // Showing the board has painted already, so paints are counted from here.
    const int paints = board.nPaints;

    // Time moves only on the test clock; the tick is handled when Pump runs the messages.
    CClock::Advance(BLINK_PERIOD);
    Pump();
    EXPECT_EQ(board.m_bBlinkPhase, 1);
    EXPECT_EQ(board.nPaints, paints + 1);
    CClock::Advance(BLINK_PERIOD);
    Pump();
    EXPECT_EQ(board.m_bBlinkPhase, 0);
    EXPECT_EQ(board.nPaints, paints + 2);

    // The game stops: the next tick still toggles, and is the last.
    CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
    CClock::Advance(BLINK_PERIOD);
    Pump();
    EXPECT_EQ(board.m_bBlinkPhase, 1);
    EXPECT_EQ(board.nPaints, paints + 3);
    // An even number of further ticks would bring the phase back to 1, so it is the unchanged
    // paint count that proves the timer has ended.
    CClock::Advance(4 * BLINK_PERIOD);
    Pump();
    EXPECT_EQ(board.m_bBlinkPhase, 1);
    EXPECT_EQ(board.nPaints, paints + 3);
}

}  // namespace
