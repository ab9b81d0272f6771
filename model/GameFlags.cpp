/*
 * Defines the shared game flags with their values at program start.
 */
#include "model/GameFlags.h"

short g_nClickLock = 1;
short g_nTakeBackCount = 0;
short g_nTakeBackLimit = 3;
short g_nMaxTakeBackSteps = 3;
bool g_bForbiddenClaimable = false;
bool g_bOpponentDisconnected = false;
