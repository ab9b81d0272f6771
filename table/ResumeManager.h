// Record files ("*.wzr") and the resume index "resumesGobangManager.dat" of sealed games. A manager
// lives for one operation of its user, on the stack: it saves the running or just ended game, reads
// a record back and fits it to the players at the table, and keeps the index's entries.
//
// Both files are written through a temporary file that replaces the old one only when complete,
// so a failed save keeps what was there.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "table/GameRecord.h"

class CArchive;

constexpr short SAVEMODE_RESUME = 0;
// At the end of a game, as the save setting says.
constexpr short SAVEMODE_END = 1;
constexpr short SAVEMODE_SAVEAS = 2;

// One sealed game of the resume index.
struct ResumeEntry {
    // Shown to the user.
    CString m_strGameName;
    short m_nSeatCount = 2;
    // The full path of the record file.
    CString m_strRecordPath;
    short m_nFlag = 1;
    double m_dVersion = RECORD_VERSION;
};

class CResumeManager {
public:
    CResumeManager();
    virtual ~CResumeManager() = default;
    CResumeManager(const CResumeManager&) = delete;
    CResumeManager& operator=(const CResumeManager&) = delete;

    // Saves the game while it runs or just after it ended; otherwise does nothing. A seal adds an
    // entry to the index, the end of a game follows the save setting, save-as asks for the file.
    void SaveGame(short nMode);
    // SaveGame in two steps, for a caller that ends the game in between: the game is taken as it
    // stands (false when none runs or has just ended), then, after a true, saved in the mode with
    // the moves, players and times taken; the file is named after the players at the save. Saving
    // may ask the user, in a nested message loop.
    bool TakeGame();
    void SaveTakenGame(short nMode);
    // Reads the entry's record into the record and fits its players to those at the table; false,
    // with the record untouched, when the file does not open, is not whole or is of another version.
    bool LoadGame(ResumeEntry entry, GameRecord& record);
    // Removes the index entry with the same record path (the record file stays); null does nothing.
    void RemoveEntry(const ResumeEntry* pEntry);
    // Reads the index of the current record folder into the entries (a missing index leaves them as
    // they are). False when the index exists but cannot be read whole: the entries then hold what
    // was read before the damage, and the index must not be replaced.
    bool LoadIndex();
    // Writes or reads as the archive's direction says; reading appends the entries of this version.
    static void SerializeIndex(CArchive& ar, std::vector<ResumeEntry>& entries);
    // Writes or reads a record file. Reading throws when the file ends early or holds fewer than two
    // seats; the version is read first, so it stands in the record even then.
    static void SerializeGame(CArchive& ar, GameRecord& record);
    // The default name (the local player's and the next seat's nicknames and the tick count), or
    // the name the user gives, asked again while it is empty.
    CString MakeGameName(bool bUseDefault);

    const std::vector<ResumeEntry>& GetEntries() const { return m_vecEntries; }
    const CString& GetIndexPath() const { return m_strIndexPath; }

private:
    // From the players, the time control and the shared diagram; false when a seat is empty.
    static bool BuildRecord(DWORD dwTick, GameRecord& record);
    static CString DefaultGameName(DWORD dwTick);
    static CString AskGameName(const CString& proposal);
    // The record folder's file for the game, named from the default name and the tick count.
    static CString RecordPathFor(DWORD dwTick);
    static CString IndexPath();
    // The path the user chose in the save dialog; empty when cancelled.
    static CString ChooseFile(const CString& proposal);
    // Whole or not at all; false when the file cannot be written.
    static bool WriteRecord(const CString& path, GameRecord& record);
    bool WriteIndex();

    void SaveForResume(GameRecord& record);
    void SaveAtEnd(GameRecord& record);
    static void SaveTo(const CString& path, GameRecord& record);

    // Ids by play order in local replay, by the seated players online.
    static void FitPlayers(GameRecord& record);

    std::vector<ResumeEntry> m_vecEntries;
    CString m_strIndexPath;
    // Empty when the game taken could not be recorded.
    std::optional<GameRecord> m_takenGame;
};
