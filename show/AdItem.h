// One advertisement of the lobby's advertisement list.
#pragma once

#include <cstdint>

#include "platform/base/String.h"

struct AdItem {
    // Its element's place among its parent's children, every node counting, from 1.
    std::int32_t nIndex = 0;
    // The advertisement folder followed by the element's text.
    CString strFile;
    CString strUrl;
    std::int32_t nShowLen = 5;
    std::int32_t nIntervel = 20;
    std::int32_t nType = 1;
};
