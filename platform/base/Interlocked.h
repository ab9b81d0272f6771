// Counters changed by more than one thread: the change and the new value in one step.
#pragma once

#include "platform/base/WinTypes.h"

// The new value.
LONG InterlockedIncrement(LONG volatile* addend);
LONG InterlockedDecrement(LONG volatile* addend);
