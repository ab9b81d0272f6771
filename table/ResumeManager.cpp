/*
 * Appends each requested save mode to one list shared by all instances.
 */
#include "table/ResumeManager.h"

void CResumeManager::SaveGame(short nMode) {
    SaveRequests().push_back(nMode);
}

std::vector<short>& CResumeManager::SaveRequests() {
    static std::vector<short> requests;
    return requests;
}
