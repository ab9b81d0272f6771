// Saving the game as a record file and reading one back. Until record files exist this stand-in
// keeps the mode of every save it was asked for, and reads of a record file only its moves.
#pragma once

#include <vector>

#include "platform/base/String.h"

struct GameRecord;

constexpr short SAVEMODE_RESUME = 0;
// At the end of a game, as the save setting says.
constexpr short SAVEMODE_END = 1;
constexpr short SAVEMODE_SAVEAS = 2;

// One game of the resume index; the stand-in knows only the record's path.
struct ResumeEntry {
    CString m_strRecordPath;
};

class CResumeManager {
public:
    virtual ~CResumeManager() = default;

    void SaveGame(short nMode);
    // Reads the entry's record file (opened for reading only) into the record; false when it does
    // not open or does not read whole.
    bool LoadGame(ResumeEntry entry, GameRecord* pRecord);

    // The modes of the saves asked for so far, oldest first.
    static std::vector<short>& SaveRequests();
};
