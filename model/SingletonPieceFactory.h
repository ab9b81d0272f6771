// The piece factory of each game type.
#pragma once

#include "model/GameTypeRegistry.h"
#include "model/GobangPieceFactory.h"

class CSingletonPieceFactory : public CGameTypeRegistry<CBasePieceFactory, CGobangPieceFactory> {
public:
    // The factory of CSingletonGameParas::m_nGameType.
    static CBasePieceFactory* GetInstance() { return GetFactory(CSingletonGameParas::m_nGameType); }
    static CBasePieceFactory* GetFactory(short gameType) { return Lookup(gameType); }
};
