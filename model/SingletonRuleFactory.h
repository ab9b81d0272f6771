// The rule factory of each game type.
#pragma once

#include "model/GameTypeRegistry.h"
#include "model/GobangRuleFactory.h"

class CSingletonRuleFactory : public CGameTypeRegistry<CBaseRuleFactory, CGobangRuleFactory> {
public:
    // The factory of CSingletonGameParas::m_nGameType.
    static CBaseRuleFactory* GetInstance() { return GetFactory(CSingletonGameParas::m_nGameType); }
    static CBaseRuleFactory* GetFactory(short gameType) { return Lookup(gameType); }
};
