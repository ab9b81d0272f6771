// The 17 bytes behind the body of every message the client sends.
#pragma once

#include "net/wire/Digests.h"
#include "platform/base/WinTypes.h"

struct MessageTrailer {
    Md5Digest m_digest{};
    BYTE m_nEnd = 0;
};

static_assert(sizeof(MessageTrailer) == 17);
