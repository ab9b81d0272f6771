// The pieces the layer's controls are drawn from, in a light classic look: raised and sunken
// edges, check marks, radio dots, arrows, dotted focus frames and labels.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"

class CControlPaint {
public:
    static void Fill(HDC dc, const CRect& rc, COLORREF colour);
    // A one-pixel ring: topLeft on the top and left sides, bottomRight on the others.
    static void Ring(HDC dc, const CRect& rc, COLORREF topLeft, COLORREF bottomRight);
    // A button face with its two-pixel edge, raised or pushed in.
    static void ButtonFace(HDC dc, const CRect& rc, bool pushed);
    // The two-pixel sunken edge of a field.
    static void SunkenEdge(HDC dc, const CRect& rc);
    static void CheckBox(HDC dc, const CRect& box, bool checked, bool enabled);
    static void RadioButton(HDC dc, const CRect& box, bool checked, bool enabled);
    // A filled triangle pointing up or down, centred in rc.
    static void Arrow(HDC dc, const CRect& rc, bool up, COLORREF colour);
    static void FocusFrame(HDC dc, const CRect& rc);

    // A label without its '&' marks ("&&" stands for '&').
    static CString WithoutMnemonics(const CString& text);
    // Where the text's lines lie as they fit width with the DC's font: broken at CR LF or LF (which
    // no line includes), and when wrap is set also before a word or a double-byte character that
    // would cross the width. A line is [start, end) in bytes.
    struct LineSpan {
        std::size_t start;
        std::size_t end;
    };
    static std::vector<LineSpan> LineSpans(HDC dc, std::string_view text, int width, bool wrap);
    static std::vector<CString> Lines(HDC dc, const CString& text, int width, bool wrap);
    static int TextWidth(HDC dc, const char* text, int length);
    static int LineHeight(HDC dc);
};
