#include "table/ResumeManager.h"

#include "platform/mfc/Archive.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "table/GameRecord.h"

void CResumeManager::SaveGame(short nMode) {
    SaveRequests().push_back(nMode);
}

bool CResumeManager::LoadGame(ResumeEntry entry, GameRecord* pRecord) {
    CFile file;
    if (pRecord == nullptr || !file.Open(entry.m_strRecordPath, CFile::modeRead)) {
        return false;
    }
    CArchive ar(&file, CArchive::load);
    try {
        double version = 0;
        CString nickname;
        WORD word = 0;
        DWORD dword = 0;
        ar >> version >> nickname >> nickname >> word >> dword;
        WORD seats = 0;
        ar >> seats;
        for (WORD i = 0; i < seats; ++i) {
            ar >> dword >> word;
        }
        // First seat, start and turn orders, two take-back counts, the four time settings.
        for (int i = 0; i < 9; ++i) {
            ar >> word;
        }
        WORD count = 0;
        ar >> count;
        pRecord->m_moves.clear();
        for (WORD i = 0; i < count; ++i) {
            MoveRecord move;
            WORD type = 0, side = 0, kind = 0, round = 0, used = 0;
            DWORD from = 0, to = 0;
            ar >> type >> side >> kind >> from >> to >> round >> used;
            move.m_nType = static_cast<short>(type);
            move.m_nSide = static_cast<short>(side);
            move.m_nKind = static_cast<short>(kind);
            move.m_nFrom = static_cast<int>(from);
            move.m_nTo = static_cast<int>(to);
            move.m_nRound = static_cast<short>(round);
            move.m_nUsedTime = static_cast<short>(used);
            pRecord->m_moves.push_back(move);
        }
        pRecord->m_nMoveCount = static_cast<short>(count);
    } catch (const CArchiveException&) {
        return false;
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

std::vector<short>& CResumeManager::SaveRequests() {
    static std::vector<short> requests;
    return requests;
}
