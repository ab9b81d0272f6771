// The Flash player as the avatar board would host it. Nothing here registers it: looking up its
// ProgID fails as for a player that is not installed, and the board shows a picture instead.
// Tests register a fake under the ProgID.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr const char* kShockwaveFlashProgId = "ShockwaveFlash.ShockwaveFlash";
inline constexpr IID IID_IShockwaveFlash{
    0xD27CDB6C, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

class IShockwaveFlash : public IUnknown {
public:
    // The movie to play: a file path; set again to change the movie.
    virtual HRESULT put_Movie(BSTR path) = 0;
};
