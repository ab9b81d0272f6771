// COM start and end per thread, and the task memory that COM calls hand out.
#pragma once

#include <cstddef>

#include "platform/com/Hresult.h"

// S_OK for a thread's first call, S_FALSE for the later ones; every call wants a CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// Blocks the system is given by COM and shell calls (a folder's item list); NULL is harmless.
void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* block);
