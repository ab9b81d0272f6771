// The board's bitmaps, owned by the game style. Their loading comes with the board windows.
#pragma once

class CBaseBoardShowElements {
public:
    virtual ~CBaseBoardShowElements() = default;
};
