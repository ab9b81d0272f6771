/*
 * Checks the GDI wrapper classes against the raw GDI calls: who owns a handle, what a lookup by
 * handle returns, and which pixels drawing leaves behind. Ownership is tested by keeping the raw
 * handle past the wrapper's life and asking GetObjectType, which answers 0 for a deleted object.
 * The drawing tests work on memory DCs with small 32-bit bitmaps and read single pixels back. What
 * a test selects into a DC is put back before the selected object dies, because GDI does not
 * delete a bitmap that is still selected.
 */
#include <gtest/gtest.h>

#include "platform/mfc/Bitmap.h"
#include "platform/mfc/Brush.h"
#include "platform/mfc/Dc.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/Pen.h"
#include "platform/mfc/Rgn.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory DC on a 32-bit bitmap of its own.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;

    Canvas(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        // The DC's initial bitmap is kept, because the destructor needs it to release this one.
        old = dc.SelectObject(&bitmap);
    }
    // Runs before the members are destroyed. They die in reverse order, bitmap before dc, so
    // without this step the bitmap would still be selected when its handle is deleted.
    ~Canvas() { dc.SelectObject(old); }
};

}  // namespace

TEST(GdiWrappers, AnObjectDeletesItsHandleWhenItDiesUnlessDetached) {
    HGDIOBJ kept = nullptr;
    HGDIOBJ gone = nullptr;
    {
        CPen pen(PS_SOLID, 1, kRed);
        CBrush brush(kBlue);
        gone = pen.m_hObject;
        ASSERT_EQ(GetObjectType(gone), static_cast<DWORD>(OBJ_PEN));
        // Detach hands the handle to the caller and leaves the wrapper empty, so the end of the
        // block deletes the pen but not the brush.
        kept = brush.Detach();
        EXPECT_EQ(brush.m_hObject, nullptr);
    }
    EXPECT_EQ(GetObjectType(gone), 0u);
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    // After Detach nobody else deletes this handle.
    DeleteObject(kept);

    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateBitmap(3, 2, 1, 32, nullptr));
    // A second creation would lose the first handle: refused.
    EXPECT_FALSE(bitmap.CreateBitmap(3, 2, 1, 32, nullptr));
    BITMAP bm{};
    // Success is reported as the number of bytes written, not as TRUE.
    EXPECT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_TRUE(bitmap.DeleteObject());
    // The first call also cleared the handle, so there is nothing left to delete.
    EXPECT_FALSE(bitmap.DeleteObject());
}

TEST(GdiWrappers, FromHandleAnswersTheOwnerOrATemporaryThatOwnsNothing) {
    CPen pen(PS_SOLID, 2, kRed);
    EXPECT_EQ(CPen::FromHandle(pen), &pen);
    EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);

    HBRUSH raw = CreateSolidBrush(kBlue);
    CBrush* temp = CBrush::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hObject, raw);
    // The second lookup finds the temporary made by the first instead of creating another.
    EXPECT_EQ(CBrush::FromHandle(raw), temp);
    // A generic lookup gives an object of the handle's own class.
    HBITMAP rawBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    EXPECT_NE(dynamic_cast<CBitmap*>(CGdiObject::FromHandle(rawBitmap)), nullptr);
    // Throws away the temporary wrappers, so temp must not be used after this. The handles
    // survive, as the checks below show, and are deleted by hand at the end.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(rawBitmap), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(CBrush::FromHandle(nullptr), nullptr);
    DeleteObject(raw);
    DeleteObject(rawBitmap);
}

TEST(GdiWrappers, SelectObjectAnswersThePreviousObjectAndPutsItBack) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 4, 4));
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    // Compatible with a new memory DC, so monochrome.
    EXPECT_EQ(bm.bmBitsPixel, 1);

    CBitmap colour;
    colour.CreateBitmap(4, 4, 1, 32, nullptr);
    CBitmap* original = dc.SelectObject(&colour);
    ASSERT_NE(original, nullptr);
    original->GetBitmap(&bm);
    // A new memory DC starts with a 1 x 1 monochrome bitmap selected, and that is the object
    // handed back here.
    EXPECT_EQ(bm.bmWidth, 1);
    CPen pen(PS_SOLID, 1, kRed);
    CPen* oldPen = dc.SelectObject(&pen);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));

    dc.MoveTo(0, 1);
    // LineTo leaves out its end point, so the line covers x = 0 to 3 and the last column of the
    // bitmap is coloured.
    dc.LineTo(4, 1);
    EXPECT_EQ(dc.GetPixel(3, 1), kRed);
    // Getting &pen back, not a temporary, shows that the lookup finds the permanent wrapper. The
    // pen and the bitmap must leave the DC before they are destroyed at the end of the test.
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
    EXPECT_EQ(dc.SelectObject(original), &colour);
}

TEST(GdiWrappers, FillSolidRectFillsAndLeavesTheBackgroundColourSet) {
    Canvas c(4, 2);
    CDC& dc = c.dc;
    // The arguments are x, y, width and height, so columns 1 and 2 turn blue while 0 and 3 keep
    // the bitmap's black.
    dc.FillSolidRect(1, 0, 2, 2, kBlue);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 1), kBlue);
    EXPECT_EQ(dc.GetPixel(3, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), kBlue);
}

TEST(GdiWrappers, ADcDiesWithItsOwnerAndAWindowDcWrapperOwnsNothing) {
    HDC owned = nullptr;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        owned = dc.m_hDC;
        EXPECT_EQ(CDC::FromHandle(owned), &dc);
    }
    EXPECT_EQ(GetObjectType(owned), 0u);

    HDC raw = CreateCompatibleDC(nullptr);
    CDC* temp = CDC::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetSafeHdc(), raw);
    EXPECT_EQ(temp->GetDeviceCaps(BITSPIXEL), 32);
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC));
    DeleteDC(raw);
}

TEST(GdiWrappers, TextAndFontsGoThroughTheDc) {
    Canvas c(40, 14);
    CDC& dc = c.dc;
    CFont font;
    ASSERT_TRUE(font.CreateFont(12, 6, 0, 0, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
    CFont* oldFont = dc.SelectObject(&font);
    EXPECT_EQ(oldFont->m_hObject, GetStockObject(SYSTEM_FONT));
    // The single-byte letter is 6 pixels wide and the double-byte character 12, which makes 18 by
    // the font height of 12.
    EXPECT_EQ(dc.GetTextExtent(CString("a五")), CSize(18, 12));
    dc.SetBkColor(kRed);
    CRect rc(0, 0, 40, 14);
    // Centring 12 pixels in a height of 14 starts the text at y = 1, and the result is its bottom
    // edge, 1 + 12 = 13.
    EXPECT_EQ(dc.DrawText(CString("五"), &rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER), 13);
    // Horizontally the text starts at (40 - 12) / 2 = 14, so this is the top-left pixel of the
    // character cell, filled with the background colour.
    EXPECT_EQ(dc.GetPixel(14, 1), kRed);
    dc.SelectObject(oldFont);
}

TEST(GdiWrappers, RegionsCombineAndHitTest) {
    CRgn a;
    CRgn b;
    CRgn both;
    a.CreateRectRgn(0, 0, 4, 4);
    b.CreateRoundRectRgn(2, 2, 8, 8, 2, 2);
    // CombineRgn writes into an existing region, so the target is created first, and an empty one
    // is enough.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(1, 1));
    EXPECT_TRUE(both.PtInRegion(CPoint(5, 5)));
    // Right of a, which ends before x = 4, and above b, which starts at y = 2. The bounding box of
    // the union would contain this point, the union does not.
    EXPECT_FALSE(both.PtInRegion(6, 1));
    CRgn copy;
    copy.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(copy.CopyRgn(&a), SIMPLEREGION);
    copy.OffsetRgn(10, 0);
    CRect box;
    EXPECT_EQ(copy.GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(10, 0, 14, 4));
    // Moving the copy by 10 left the source where it was.
    EXPECT_TRUE(a.PtInRegion(1, 1));
}

TEST(GdiWrappers, PatternAndSystemColourBrushesFill) {
    Canvas c(4, 1);
    CDC& dc = c.dc;
    // One row of two pixels, the first bit 1 and the second 0, padded to the two bytes a bitmap
    // row needs. In a monochrome pattern a 1 takes the background colour and a 0 the text colour,
    // so the tiles run blue, red, blue, red.
    const BYTE bits[] = {0x80, 0x00};
    CBitmap pattern;
    pattern.CreateBitmap(2, 1, 1, 1, bits);
    CBrush tiles(&pattern);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    CRect rc(0, 0, 4, 1);
    dc.FillRect(&rc, &tiles);
    EXPECT_EQ(dc.GetPixel(0, 0), kBlue);
    EXPECT_EQ(dc.GetPixel(1, 0), kRed);
    EXPECT_EQ(dc.GetPixel(2, 0), kBlue);
    CBrush face;
    EXPECT_TRUE(face.CreateSysColorBrush(COLOR_BTNFACE));
    dc.FillRect(&rc, &face);
    EXPECT_EQ(dc.GetPixel(3, 0), GetSysColor(COLOR_BTNFACE));
}
