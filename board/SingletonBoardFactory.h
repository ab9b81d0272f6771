// The process's playing board of each game type: a Gobang board for a Gobang table, none for any
// other. The factory owns the boards; their windows are made later by the board adapter.
#pragma once

#include "board/GobangBoard.h"
#include "model/GameTypeRegistry.h"

class CSingletonBoardFactory : public CGameTypeRegistry<CBaseBoard, CGobangBoard> {
public:
    static CBaseBoard* GetInstance() { return GetBoard(); }
    // The board of CSingletonGameParas::m_nGameType, made on first use.
    static CBaseBoard* GetBoard() { return Lookup(CSingletonGameParas::m_nGameType); }
};
