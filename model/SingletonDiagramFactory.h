// The one shared diagram of each game type; it keeps its position across games.
#pragma once

#include "model/GameTypeRegistry.h"
#include "model/GobangDiagram.h"

class CSingletonDiagramFactory : public CGameTypeRegistry<CBaseDiagram, CGobangDiagram> {
public:
    // The diagram of CSingletonGameParas::m_nGameType.
    static CBaseDiagram* GetInstance() { return GetDiagram(CSingletonGameParas::m_nGameType); }
    static CBaseDiagram* GetDiagram(short gameType) { return Lookup(gameType); }
};
