// The Gobang stones' image set, created by the game style only for a Gobang table.
#pragma once

#include "board/BasePieceShowElements.h"

inline constexpr UINT IDB_STONE_BLACK_LARGE = 2222;
inline constexpr UINT IDB_STONE_WHITE_LARGE = 2223;
inline constexpr UINT IDB_STONE_BLACK_SMALL = 2224;
inline constexpr UINT IDB_STONE_WHITE_SMALL = 2225;

class CGobangPieceShowElements : public CBasePieceShowElements {
public:
    // The skin's stone and frame images, and the four stone bitmaps in place of those loaded before.
    void LoadPieceImages() override;
    void LoadPieceNames() override;
};
