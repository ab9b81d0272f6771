/*
 * Saves the table's game to a record file, keeps an index of the games to be resumed, and reads a
 * record back fitted to the players now seated. Saving has two steps: TakeGame copies the game
 * into m_takenGame, and SaveTakenGame, which may open dialogs, writes that copy where the mode
 * says. A game kept for resuming goes through LoadIndex, then the record file, then WriteIndex;
 * WriteIndex writes m_vecEntries as a whole, so the index must be loaded before it is changed. One
 * Serialize function per format serves both directions, which keeps reading and writing in the
 * same field order.
 */
#include "table/ResumeManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/Settings.h"
#include "model/BaseDiagram.h"
#include "model/GameFlags.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "platform/base/Clock.h"
#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/PathMap.h"
#include "platform/base/SafeFileWriter.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "platform/mfc/FileDialog.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"
#include "ui/DialogInput.h"
#include "ui/DialogVerify.h"

namespace {

const char* const kIndexName = "resumesGobangManager.dat";
const char* const kFilter = "Gobang Files (*.wzr)|*.wzr|All Files (*.*)|*.*||";

void ShowSaveFailure() {
    AfxMessageBox("保存失败");
}

// One value each way: the archive's direction says which. Numbers of 16 bits travel as a WORD.
void Exchange(CArchive& ar, short& value) {
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(value);
    } else {
        WORD word = 0;
        ar >> word;
        // The cast brings the sign back: -1 travels as 0xFFFF and is read as -1 again.
        value = static_cast<short>(word);
    }
}

void Exchange(CArchive& ar, std::uint32_t& value) {
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(value);
    } else {
        DWORD dword = 0;
        ar >> dword;
        value = dword;
    }
}

void Exchange(CArchive& ar, int& value) {
    // The value goes through the unsigned overload as a bit pattern. When storing, bits comes back
    // unchanged, so the assignment at the end leaves value as it was.
    auto bits = static_cast<std::uint32_t>(value);
    Exchange(ar, bits);
    value = static_cast<int>(bits);
}

void Exchange(CArchive& ar, double& value) {
    if (ar.IsStoring()) {
        ar << value;
    } else {
        ar >> value;
    }
}

void Exchange(CArchive& ar, CString& value) {
    if (ar.IsStoring()) {
        ar << value;
    } else {
        ar >> value;
    }
}

CString NickName(const PlayerInfo* pPlayer) {
    if (pPlayer == nullptr) {
        return CString();
    }
    // The length is bounded by the field, so a nickname filling all 34 bytes without a terminator
    // is not read past its end.
    return CString(pPlayer->nickname, static_cast<int>(strnlen(pPlayer->nickname, sizeof pPlayer->nickname)));
}

// Nicknames come from the lobby and the peer: nothing in them may name a folder or a device.
// Separators, characters a file name cannot hold, control bytes and leading dots become '_';
// double-byte characters are kept whole, so a trail byte 0x5C stays part of its character.
CString SafeFileName(const CString& name) {
    std::string text = name.str();
    // True while only dots have been seen. "..a:b" becomes "__a_b", while the dot in "a.b" stays
    // because a letter came before it.
    bool bLeading = true;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Gbk::CharLength(text, i);
        if (length == 1) {
            const auto c = static_cast<unsigned char>(text[i]);
            const bool bDot = c == '.';
            if (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr || (bLeading && bDot)) {
                text[i] = '_';
            }
            bLeading = bLeading && bDot;
        } else {
            bLeading = false;
        }
        i += length;
    }
    return CString(text);
}

CString JoinFolder(const CString& folder, const CString& name) {
    // An empty folder gives the bare name, and a folder already ending in a backslash gets no
    // second one. The empty test must come first, as GetLength() - 1 would otherwise be -1.
    if (folder.IsEmpty() ||
        Gbk::ReverseFindBackslash(folder.str()) == static_cast<std::size_t>(folder.GetLength() - 1)) {
        return folder + name;
    }
    return folder + "\\" + name;
}

// The whole content goes to a temporary file, which replaces the target only when complete.
template <typename Write>
bool WriteSafely(const CString& path, Write write) {
    CSafeFileWriter writer(path);
    if (!writer.Open()) {
        return false;
    }
    try {
        CFile file(writer.GetTempPath(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        write(ar);
        file.Close();
    } catch (CException&) {
        return false;
    }
    return writer.Commit();
}

// Into the person's fixed field, cut on a character boundary and terminated.
void CopyNickName(char (&field)[34], const CString& name) {
    // One byte is held back for the terminator: of a 40-letter ASCII name 33 letters are copied
    // and the last byte keeps the 0 from memset, which also wipes the tail of a longer earlier
    // name.
    const std::size_t length = Gbk::CutLength(name.str(), sizeof field - 1);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, name.GetString(), length);
}

}  // namespace

CResumeManager::CResumeManager() : m_strIndexPath(IndexPath()) {}

CString CResumeManager::IndexPath() {
    return JoinFolder(g_strManualPath, kIndexName);
}

void CResumeManager::SaveGame(short nMode) {
    if (TakeGame()) {
        SaveTakenGame(nMode);
    }
}

// The result tells whether there was a game to save, not whether the copy succeeded. If
// BuildRecord refuses, m_takenGame stays empty and the result is still true, so that SaveTakenGame
// reports the failure to the user.
bool CResumeManager::TakeGame() {
    m_takenGame.reset();
    const short state = CSingletonGameParas::m_nGameState;
    if (state != GAMESTATE_PLAYING && state != GAMESTATE_OVER) {
        return false;
    }
    GameRecord record;
    // The tick taken here goes into the record and later into the default name and the file name,
    // so all of them agree however long a dialog stays open.
    if (BuildRecord(GetTickCount(), record)) {
        m_takenGame = std::move(record);
    }
    return true;
}

// The copy is not used up: m_takenGame keeps its record until the next TakeGame.
void CResumeManager::SaveTakenGame(short nMode) {
    // A setting that saves nothing has nothing to fail.
    if (nMode == SAVEMODE_END && g_nSaveType != 1 && g_nSaveType != 2) {
        return;
    }
    if (!m_takenGame) {
        ShowSaveFailure();
        return;
    }
    GameRecord& record = *m_takenGame;
    switch (nMode) {
        case SAVEMODE_RESUME:
            SaveForResume(record);
            break;
        case SAVEMODE_END:
            SaveAtEnd(record);
            break;
        case SAVEMODE_SAVEAS: {
            // The proposal is built from nicknames and so is made fit for a file name first; the
            // path the user then picks is used as it is.
            const CString path = ChooseFile(SafeFileName(DefaultGameName(record.m_dwTick)) + ".wzr");
            if (!path.IsEmpty()) {
                SaveTo(path, record);
            }
            break;
        }
        default:
            break;
    }
}

// Fails with fewer than two seats or with any seat empty; record may then be partly filled, so
// TakeGame drops it.
bool CResumeManager::BuildRecord(DWORD dwTick, GameRecord& record) {
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    const short nSeats = CSingletonGameParas::m_nSeatNum;
    if (nSeats < 2) {
        return false;
    }
    record.m_dVersion = RECORD_VERSION;
    record.m_nMySeat = pPlayers->GetMySeat();
    record.m_dwTick = dwTick;
    record.m_nSeatCount = nSeats;
    // Every seat must be taken; the record keeps the saver's and the next one's players.
    short seat = record.m_nMySeat;
    for (int i = 0; i < nSeats; ++i) {
        const PlayerInfo* pPlayer = pPlayers->GetPlayerBySeat(seat);
        if (pPlayer == nullptr) {
            return false;
        }
        // Entry 0 is the saver's seat and entry 1 the next seat forward, so these arrays do not go
        // by seat number. With the saver on seat 1, entry 0 describes seat 1.
        if (i < 2) {
            record.m_nUserId[i] = pPlayer->id;
            record.m_nPlayOrder[i] = pPlayers->GetOrderOfSeat(seat);
            record.m_strNickName[i] = NickName(pPlayer);
        }
        seat = pPlayers->GetNextSeat(seat, true);
    }
    record.m_nFirstSeat = CSingletonGameParas::m_nFirstSeat;
    const short startSeat = pPlayers->GetStartSeat();
    // The orders are looked up only when the start seat has a player; otherwise both fields keep
    // their initial values.
    if (pPlayers->GetPlayerBySeat(startSeat) != nullptr) {
        record.m_nStartOrder = pPlayers->GetOrderOfSeat(startSeat);
        record.m_nTurnOrder = pPlayers->GetOrderOfSeat(pPlayers->GetTurnSeat());
    }
    const CPlayerTimeControl* pTime = CPlayerTimeControl::GetInstance();
    record.m_nExtra = pTime->GetExtra();
    record.m_nTotalTime = static_cast<short>(pTime->GetTotalTime());
    record.m_nMinMoves = pTime->GetMinMoves();
    record.m_nCountdown = static_cast<short>(pTime->GetCountdown());
    // Unlike the player entries, this array is indexed by seat number, so the seat must be 0 or 1.
    // Only the saver's own count is known here; the other element keeps its initial value.
    if (record.m_nMySeat == 0 || record.m_nMySeat == 1) {
        record.m_nTakeBackCount[record.m_nMySeat] = g_nTakeBackCount;
    }
    // Without a diagram the record is still valid and simply has no moves. The step key is not
    // saved; only the sequence in which the map yields the moves carries over.
    if (const CBaseDiagram* pDiagram = CSingletonDiagramFactory::GetInstance()) {
        for (const auto& [step, move] : pDiagram->m_mapMove) {
            MoveRecord saved;
            saved.m_nType = move.m_nType;
            saved.m_nSide = move.m_nSide;
            saved.m_nKind = move.m_nKind;
            saved.m_nFrom = move.m_nFrom;
            saved.m_nTo = move.m_nTo;
            saved.m_nUsedTime = move.m_nUsedTime;
            saved.m_nRound = move.m_nRound;
            record.m_vecMoves.push_back(saved);
        }
    }
    return true;
}

void CResumeManager::SaveForResume(GameRecord& record) {
    // A damaged index is kept for the user rather than replaced by one holding this game alone.
    if (!LoadIndex()) {
        ShowSaveFailure();
        return;
    }
    // The entry's other fields keep their defaults; SerializeIndex later accepts an entry only if
    // its version equals RECORD_VERSION.
    ResumeEntry entry;
    entry.m_nSeatCount = CSingletonGameParas::m_nSeatNum;
    entry.m_strRecordPath = RecordPathFor(record.m_dwTick);
    // The record first, so that nobody names a game that cannot be kept.
    if (!WriteRecord(entry.m_strRecordPath, record)) {
        ShowSaveFailure();
        return;
    }
    entry.m_strGameName = AskGameName(DefaultGameName(record.m_dwTick));
    // Added in memory first because WriteIndex writes the whole vector; on failure it is taken out
    // again so that memory and file hold the same games.
    m_vecEntries.push_back(entry);
    if (!WriteIndex()) {
        // No record without its entry: the old index stays as it was.
        m_vecEntries.pop_back();
        std::remove(PathMap::ToNative(entry.m_strRecordPath.str()).c_str());
        ShowSaveFailure();
    }
}

// Save type 1 writes at once under a generated name, type 2 asks first. SaveTakenGame has already
// turned the other types away.
void CResumeManager::SaveAtEnd(GameRecord& record) {
    if (g_nSaveType == 1) {
        SaveTo(RecordPathFor(record.m_dwTick), record);
        return;
    }
    CDialogVerify question(nullptr);
    question.SetMessageText("游戏结束，您要保存棋局么？");
    question.m_strAgreeCaption = "保存";
    question.m_strRefuseCaption = "放弃";
    // Any answer but IDOK, closing the box included, gives up the game without a message.
    if (question.DoModal() != IDOK) {
        return;
    }
    const CString path = ChooseFile("*.wzr");
    if (!path.IsEmpty()) {
        SaveTo(path, record);
    }
}

void CResumeManager::SaveTo(const CString& path, GameRecord& record) {
    if (!WriteRecord(path, record)) {
        ShowSaveFailure();
    }
}

// The name ends in the tick twice, once from DefaultGameName and once from the format: players A
// and B at tick 1234 give "A_B_12341234.wzr". Only the name part passes through SafeFileName,
// since the folder's own separators must survive.
CString CResumeManager::RecordPathFor(DWORD dwTick) {
    CString name;
    name.Format("%s%d.wzr", SafeFileName(DefaultGameName(dwTick)).GetString(), static_cast<int>(dwTick));
    return JoinFolder(g_strManualPath, name);
}

// Returns an empty path when the user cancels, which callers take as "do not save".
CString CResumeManager::ChooseFile(const CString& proposal) {
    // The dialog may move the current folder; it is put back when it was read whole.
    char folder[MAX_PATH] = {};
    const DWORD nFolder = GetCurrentDirectory(sizeof folder, folder);
    CFileDialog dialog(FALSE, "wzr", proposal, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    CString path;
    if (dialog.DoModal() == IDOK) {
        path = dialog.GetPathName();
    }
    // GetCurrentDirectory returns 0 on failure and the size it needs when the buffer is too small.
    // A folder of 300 characters gives 301, more than MAX_PATH, and the buffer then holds nothing
    // to go back to.
    if (nFolder > 0 && nFolder < sizeof folder) {
        SetCurrentDirectory(folder);
    }
    return path;
}

// The record is not const because SerializeGame takes the same reference for loading; storing
// leaves its values as they are.
bool CResumeManager::WriteRecord(const CString& path, GameRecord& record) {
    return WriteSafely(path, [&record](CArchive& ar) { SerializeGame(ar, record); });
}

// Replaces the whole index with m_vecEntries, so both callers run LoadIndex first and stop if it
// fails; otherwise games already listed would be lost.
bool CResumeManager::WriteIndex() {
    return WriteSafely(m_strIndexPath, [this](CArchive& ar) { SerializeIndex(ar, m_vecEntries); });
}

// Reads the clock itself, so the tick in this name is that of the call and not that of a record
// taken earlier.
CString CResumeManager::MakeGameName(bool bUseDefault) {
    const CString name = DefaultGameName(GetTickCount());
    return bUseDefault ? name : AskGameName(name);
}

// Gives, for example, "A_B_1234" from the local player, the next seat's player and the tick; a
// missing player leaves its part empty, as in "A__1234". Nicknames go in unchanged, so the result
// needs SafeFileName before it can name a file.
CString CResumeManager::DefaultGameName(DWORD dwTick) {
    const CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    const PlayerInfo* pNext = pPlayers->GetPlayerBySeat(pPlayers->GetNextSeat(pPlayers->GetMySeat(), true));
    CString name;
    name.Format("%s_%s_%d", NickName(pPlayers->GetMe()).GetString(), NickName(pNext).GetString(),
                static_cast<int>(dwTick));
    return name;
}

// Repeats until there is some text. Only the text counts, not how the dialog was closed, and each
// round starts again from the proposal.
CString CResumeManager::AskGameName(const CString& proposal) {
    for (;;) {
        CDialogInput input(nullptr);
        input.m_strName = proposal;
        input.DoModal();
        if (!input.m_strName.IsEmpty()) {
            return input.m_strName;
        }
        AfxMessageBox("棋局名称不合法！");
    }
}

bool CResumeManager::LoadGame(ResumeEntry entry, GameRecord& record) {
    CFile file;
    if (!file.Open(entry.m_strRecordPath, CFile::modeRead | CFile::shareDenyWrite)) {
        return false;
    }
    // Reading goes into a local record, so the caller's record changes only when the whole load
    // succeeds.
    GameRecord read;
    bool bWhole = true;
    try {
        CArchive ar(&file, CArchive::load);
        SerializeGame(ar, read);
    } catch (CException&) {
        bWhole = false;
    }
    // The version comes first: a record of another version is refused even when it reads no further.
    if (read.m_dVersion != RECORD_VERSION) {
        AfxMessageBox("文件版本太低,无法进行续盘!");
        return false;
    }
    if (!bWhole) {
        return false;
    }
    FitPlayers(read);
    record = std::move(read);
    return true;
}

void CResumeManager::FitPlayers(GameRecord& record) {
    CPlayerManager* pPlayers = CPlayerManager::GetInstance();
    if (CSingletonGameParas::m_nReviewMode == 1) {
        // Each entry goes to whoever plays its order now, and that player takes the saved nickname.
        for (int i = 0; i < 2; ++i) {
            // When nobody plays the saved order now, the entry keeps its saved id.
            PlayerInfo* pPlayer = pPlayers->GetPlayerByOrder(record.m_nPlayOrder[i]);
            if (pPlayer != nullptr) {
                record.m_nUserId[i] = pPlayer->id;
                CopyNickName(pPlayer->nickname, record.m_strNickName[i]);
            }
        }
        return;
    }
    // Online the saved ids are fitted to the players on seats 0 and 1; an empty seat gives no id.
    const PlayerInfo* p0 = pPlayers->GetPlayerBySeat(0);
    const PlayerInfo* p1 = pPlayers->GetPlayerBySeat(1);
    std::uint32_t& e0 = record.m_nUserId[0];
    std::uint32_t& e1 = record.m_nUserId[1];
    auto take = [](std::uint32_t& id, const PlayerInfo* pPlayer) {
        if (pPlayer != nullptr) {
            id = pPlayer->id;
        }
    };
    // The first saved id found at the table keeps its entry, and the other entry gets the player
    // on the opposite seat. Saved ids 7 and 9 with player 7 on seat 0 and 12 on seat 1 become 7
    // and 12; with 9 on seat 0 and 7 on seat 1 they stay 7 and 9. The saved orders and nicknames
    // are not touched.
    if (p0 != nullptr && e0 == p0->id) {
        take(e1, p1);
    } else if (p1 != nullptr && e0 == p1->id) {
        take(e1, p0);
    } else if (p0 != nullptr && e1 == p0->id) {
        take(e0, p1);
    } else if (p1 != nullptr && e1 == p1->id) {
        take(e0, p0);
    } else {
        // Neither saved player is here, so the entries simply follow the seat numbers.
        take(e0, p0);
        take(e1, p1);
    }
}

void CResumeManager::RemoveEntry(const ResumeEntry* pEntry) {
    if (pEntry == nullptr || !LoadIndex()) {
        return;
    }
    // The record path identifies an entry, since the user may give two games the same name.
    auto found = std::find_if(m_vecEntries.begin(), m_vecEntries.end(), [pEntry](const ResumeEntry& entry) {
        return entry.m_strRecordPath.str() == pEntry->m_strRecordPath.str();
    });
    if (found == m_vecEntries.end()) {
        return;
    }
    m_vecEntries.erase(found);
    // Only the index changes; the record file stays on the disk.
    WriteIndex();
}

// A missing file counts as success, so that the first save can create the index. Any other open
// error or a broken file gives false, and the callers then leave the file alone.
bool CResumeManager::LoadIndex() {
    // Worked out again on each load because the manual folder may have changed since construction;
    // WriteIndex then writes to the same path.
    m_strIndexPath = IndexPath();
    CFile file;
    CFileException error;
    if (!file.Open(m_strIndexPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        return error.m_cause == CFileException::fileNotFound;
    }
    m_vecEntries.clear();
    try {
        CArchive ar(&file, CArchive::load);
        SerializeIndex(ar, m_vecEntries);
    } catch (CException&) {
        // m_vecEntries may now hold just the entries read before the damage, so it must not be
        // written back.
        return false;
    }
    return true;
}

void CResumeManager::SerializeIndex(CArchive& ar, std::vector<ResumeEntry>& entries) {
    // This order is the file's layout for each entry, after a 16-bit count. Changing it would make
    // existing indexes unreadable.
    auto exchange = [&ar](ResumeEntry& entry) {
        Exchange(ar, entry.m_nFlag);
        Exchange(ar, entry.m_nSeatCount);
        Exchange(ar, entry.m_strRecordPath);
        Exchange(ar, entry.m_strGameName);
        Exchange(ar, entry.m_dVersion);
    };
    if (ar.IsStoring()) {
        // The count is 16 bits wide, so the loop follows the capped number and not entries.size():
        // of 70000 entries 65535 are written and counted.
        const auto nCount = static_cast<WORD>(std::min<std::size_t>(entries.size(), 0xFFFF));
        ar << nCount;
        for (std::size_t i = 0; i < nCount; ++i) {
            exchange(entries[i]);
        }
        return;
    }
    // A file too short to hold the count holds no entries.
    WORD nCount = 0;
    try {
        ar >> nCount;
    } catch (CArchiveException& e) {
        if (e.m_cause == CArchiveException::endOfFile) {
            return;
        }
        // Other errors go on to LoadIndex and make it fail, as does a file that ends in the middle
        // of an entry.
        throw;
    }
    for (WORD i = 0; i < nCount; ++i) {
        ResumeEntry entry;
        exchange(entry);
        // An entry of another version is read in full to reach the next one, then dropped; the
        // next WriteIndex therefore leaves it out of the file.
        if (entry.m_dVersion == RECORD_VERSION) {
            entries.push_back(entry);
        }
    }
}

void CResumeManager::SerializeGame(CArchive& ar, GameRecord& record) {
    const bool bStoring = ar.IsStoring();
    // The version stays first in the file, so that LoadGame can judge it even when the rest cannot
    // be read.
    Exchange(ar, record.m_dVersion);
    Exchange(ar, record.m_strNickName[0]);
    Exchange(ar, record.m_strNickName[1]);
    Exchange(ar, record.m_nMySeat);
    Exchange(ar, record.m_dwTick);
    // The record holds two players: a longer table is stored as its first two seats, and a file
    // that names more has the rest skipped.
    short nSeats = bStoring ? std::clamp<short>(record.m_nSeatCount, 0, 2) : 0;
    Exchange(ar, nSeats);
    // A record naming fewer than two seats, or a negative number, cannot fill both player entries;
    // the exception makes LoadGame refuse the file.
    if (!bStoring && nSeats < 2) {
        throw CArchiveException(CArchiveException::genericException);
    }
    for (int i = 0; i < nSeats; ++i) {
        // The arrays have room for two entries, so for i of 2 and up the pair is read into these
        // locals only, which moves the archive on to the next field.
        std::uint32_t id = i < 2 ? record.m_nUserId[i] : 0;
        short order = i < 2 ? record.m_nPlayOrder[i] : 0;
        Exchange(ar, id);
        Exchange(ar, order);
        if (i < 2) {
            record.m_nUserId[i] = id;
            record.m_nPlayOrder[i] = order;
        }
    }
    if (!bStoring) {
        record.m_nSeatCount = 2;
    }
    Exchange(ar, record.m_nFirstSeat);
    Exchange(ar, record.m_nStartOrder);
    Exchange(ar, record.m_nTurnOrder);
    Exchange(ar, record.m_nTakeBackCount[0]);
    Exchange(ar, record.m_nTakeBackCount[1]);
    Exchange(ar, record.m_nExtra);
    Exchange(ar, record.m_nTotalTime);
    Exchange(ar, record.m_nMinMoves);
    Exchange(ar, record.m_nCountdown);
    // The count travels as a short, so at most 32767 moves are stored; the loop below uses the
    // same capped number.
    short nMoves = bStoring ? static_cast<short>(std::min<std::size_t>(record.m_vecMoves.size(), 0x7FFF)) : 0;
    Exchange(ar, nMoves);
    // A stored count of 0x8001 reads back as -32767 and is refused as damage.
    if (nMoves < 0) {
        throw CArchiveException(CArchiveException::genericException);
    }
    if (!bStoring) {
        record.m_vecMoves.clear();
    }
    for (int i = 0; i < nMoves; ++i) {
        // Storing works on a copy of the move; loading fills a fresh one, which joins the list
        // only after all its fields were read.
        MoveRecord move = bStoring ? record.m_vecMoves[static_cast<std::size_t>(i)] : MoveRecord{};
        // The move number comes before the used seconds here, unlike in the move record.
        Exchange(ar, move.m_nType);
        Exchange(ar, move.m_nSide);
        Exchange(ar, move.m_nKind);
        Exchange(ar, move.m_nFrom);
        Exchange(ar, move.m_nTo);
        Exchange(ar, move.m_nRound);
        Exchange(ar, move.m_nUsedTime);
        if (!bStoring) {
            record.m_vecMoves.push_back(move);
        }
    }
}
