/*
 * Checks the Windows-style helpers the rest of the program counts on: rounding, packing of colours
 * and coordinates, rectangle edges, the tick counter and message box answers. The clock and the
 * message box handler are process-wide, so the tests that replace them put them back before they
 * end.
 */
#include "platform/base/WinTypes.h"

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Geometry.h"
#include "platform/base/MessageBoxEntry.h"

namespace {

TEST(MulDiv, RoundsToNearestWithA64BitProduct) {
    struct Case {
        int a, b, c, expected;
    };
    // Halves round away from zero: 5*1/2 is 2.5 and gives 3, -2.5 gives -3. 1000*96/2540 is 37.8
    // and gives 38. The product of 1 << 30 and 4 is 2^32, too big for 32 bits. A zero divisor
    // answers -1.
    const Case cases[] = {
        {2540, 96, 2540, 96},     {1000, 96, 2540, 38}, {1323, 96, 2540, 50},  // 50.003
        {-1323, 96, 2540, -50},   {5, 1, 2, 3},         {-5, 1, 2, -3},
        {1 << 30, 4, 8, 1 << 29}, {7, 3, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(Colour, RgbPutsRedInTheLowByte) {
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(MousePoint, UnpacksSignedHalves) {
    LPARAM lp = MAKELPARAM(static_cast<WORD>(-3), 20);
    EXPECT_EQ(GET_X_LPARAM(lp), -3);
    EXPECT_EQ(GET_Y_LPARAM(lp), 20);
    EXPECT_EQ(CPoint(lp), CPoint(-3, 20));
}

TEST(Rectangles, EdgesAndIntersection) {
    CRect r(10, 10, 20, 30);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 10)));
    // Left and top edges belong to the rectangle, right and bottom do not.
    EXPECT_FALSE(r.PtInRect(CPoint(20, 10)));
    CRect i;
    EXPECT_TRUE(i.IntersectRect(r, CRect(15, 0, 40, 12)));
    EXPECT_EQ(i, CRect(15, 10, 20, 12));
    EXPECT_FALSE(i.IntersectRect(r, CRect(20, 10, 30, 30)));
    EXPECT_TRUE(i.IsRectNull());
}

TEST(TickCount, FollowsTheManualClockAndWraps) {
    CClock::UseManual(0xFFFFFFF0ull);
    DWORD before = GetTickCount();
    CClock::Advance(0x20);
    // Unsigned subtraction survives the wrap: 0x10 - 0xFFFFFFF0 is 0x20 in 32 bits.
    EXPECT_EQ(static_cast<DWORD>(GetTickCount() - before), 0x20u);
    EXPECT_EQ(GetTickCount(), 0x10u);
    CClock::UseReal();
    EXPECT_FALSE(CClock::IsManual());
}

TEST(MessageBoxEntry, InstalledHandlerAnswersAndDefaultsFollowTheButtons) {
    // Static, so that the lambda can write to it without a capture.
    static const char* seen = nullptr;
    auto previous = SetMessageBoxHandler([](const char* text, const char*, UINT) {
        seen = text;
        return IDCANCEL;
    });
    EXPECT_EQ(AfxMessageBox("ERROR! NULL==piece"), IDCANCEL);
    EXPECT_STREQ(seen, "ERROR! NULL==piece");
    SetMessageBoxHandler(previous);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDYES);
    EXPECT_EQ(DefaultMessageBoxAnswer(MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

}  // namespace
