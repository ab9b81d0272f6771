/*
 * Makes the single time control on first use; after DestroyInstance the next GetInstance makes
 * another with zeroed settings.
 */
#include "table/PlayerTimeControl.h"

namespace {

CPlayerTimeControl* g_instance = nullptr;

}  // namespace

CPlayerTimeControl* CPlayerTimeControl::GetInstance() {
    if (g_instance == nullptr) {
        g_instance = new CPlayerTimeControl;
    }
    return g_instance;
}

void CPlayerTimeControl::DestroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}
