// ISupportErrorInfo: whether an interface of an object reports error information.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_ISupportErrorInfo{
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

struct ISupportErrorInfo : IUnknown {
    // S_OK for an interface that does, S_FALSE for any other.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};
