// Makes rule objects of one game type.
#pragma once

#include "model/BasePoint.h"
#include "model/BaseRule.h"

class CBaseDiagram;

class CBaseRuleFactory {
public:
    // The caller owns the rule and deletes it after its test.
    virtual CBaseRule* CreateRule(CBasePoint* point, CBaseDiagram* diagram) = 0;
    virtual ~CBaseRuleFactory() = default;
};
