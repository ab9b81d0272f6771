// COM start and end per thread.
#pragma once

#include "platform/com/Hresult.h"

// S_OK for a thread's first call, S_FALSE for the later ones; every call wants a CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
