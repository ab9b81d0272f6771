// The stones' images and names, owned by the game style. Their loading comes with the board windows.
#pragma once

class CBasePieceShowElements {
public:
    virtual ~CBasePieceShowElements() = default;
};
