/*
 * Creates the Gobang rule for callers that know just the base factory; neither argument affects
 * the result.
 */
#include "model/GobangRuleFactory.h"

#include "model/GobangRule.h"

CBaseRule* CGobangRuleFactory::CreateRule(CBasePoint*, CBaseDiagram*) {
    return new CGobangRule;
}
