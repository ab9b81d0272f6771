/*
 * Declares the factory that hands out the Gobang rule as a CBaseRule pointer.
 */
#pragma once

#include "model/BaseRuleFactory.h"

class CGobangRuleFactory : public CBaseRuleFactory {
public:
    CBaseRule* CreateRule(CBasePoint* point, CBaseDiagram* diagram) override;
};
