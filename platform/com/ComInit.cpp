#include "platform/com/ComInit.h"

namespace {

thread_local int t_initialized = 0;

}  // namespace

HRESULT CoInitialize(void*) {
    return t_initialized++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (t_initialized > 0) {
        --t_initialized;
    }
}
