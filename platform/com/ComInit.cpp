/*
 * Counts CoInitialize calls per thread and takes task memory from malloc.
 */
#include "platform/com/ComInit.h"

#include <cstdlib>

namespace {

thread_local int t_initialized = 0;

}  // namespace

HRESULT CoInitialize(void*) {
    return t_initialized++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    // A surplus call is ignored, keeping the count from going negative.
    if (t_initialized > 0) {
        --t_initialized;
    }
}

void* CoTaskMemAlloc(std::size_t size) {
    return std::malloc(size);
}

void CoTaskMemFree(void* block) {
    std::free(block);
}
