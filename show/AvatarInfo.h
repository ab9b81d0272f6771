// The avatar show of one person as the avatar manager keeps it and hands it to the person's board.
#pragma once

#include <cstdint>

#include "net/wire/AvatarRecord.h"
#include "platform/base/String.h"

struct AvatarInfo {
    std::int32_t nUserId = 0;
    // The avatar file in the avatar folder, a default avatar, or the avatar folder alone when the
    // record's name named no file there.
    CString strAvatarPath;
    // 1: a Flash movie; anything else: a picture.
    short nAvatarType = 0;
    // The person's last record, in host order; kept, not read.
    AvatarRecord record;
};
