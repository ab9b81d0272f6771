// How DrawString lays text out in its rectangle: the alignment along a line, the line alignment
// across lines, and whether the text runs vertically.
#pragma once

#include "platform/gdiplus/GdiplusTypes.h"

namespace Gdiplus {

class StringFormat {
public:
    explicit StringFormat(INT flags = 0) : m_flags(flags) {}
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    Status SetAlignment(StringAlignment align) {
        m_alignment = align;
        return Ok;
    }
    Status SetLineAlignment(StringAlignment align) {
        m_lineAlignment = align;
        return Ok;
    }
    StringAlignment GetAlignment() const { return m_alignment; }
    StringAlignment GetLineAlignment() const { return m_lineAlignment; }
    INT GetFormatFlags() const { return m_flags; }

private:
    INT m_flags;
    StringAlignment m_alignment = StringAlignmentNear;
    StringAlignment m_lineAlignment = StringAlignmentNear;
};

}  // namespace Gdiplus
