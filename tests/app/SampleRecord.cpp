/*
 * Builds a fixed forty-move game in memory and turns a game record into the bytes the record
 * writer stores. SampleGame derives the side, round, point number and thinking time of a move from
 * its place in the point table, so two calls give equal records. RecordBytes sends a record
 * through a real file in a scratch folder and reads that file back, or returns an empty vector if
 * the file cannot be opened.
 */
#include "tests/app/SampleRecord.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "table/ResumeManager.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Black's and White's stones in turn, Black first.
constexpr short kPoints[][2] = {
    {7, 7},  {8, 8},  {8, 7}, {9, 7},  {10, 6}, {7, 9},  {6, 10}, {6, 7},  {7, 8},  {9, 6},
    {9, 8},  {7, 6},  {8, 5}, {8, 6},  {6, 6},  {7, 5},  {10, 8}, {6, 4},  {10, 7}, {10, 9},
    {10, 5}, {9, 5},  {9, 4}, {11, 6}, {8, 9},  {7, 10}, {6, 9},  {5, 10}, {6, 11}, {6, 12},
    {7, 11}, {5, 11}, {5, 9}, {4, 8},  {8, 12}, {4, 10}, {7, 13}, {3, 9},  {9, 11}, {10, 10},
};

}  // namespace

GameRecord SampleGame() {
    GameRecord record;
    record.m_nMySeat = 0;
    record.m_dwTick = 5203118;
    record.m_nSeatCount = 2;
    record.m_nUserId[0] = 2;
    record.m_nUserId[1] = 1;
    record.m_nPlayOrder[0] = 0;
    record.m_nPlayOrder[1] = 1;
    record.m_strNickName[0] = "黑方";
    record.m_strNickName[1] = "白方";
    record.m_nFirstSeat = 0;
    record.m_nStartOrder = 0;
    // Order 0 opens, so after an even number of stones it is to move again: 40 % 2 gives 0.
    record.m_nTurnOrder = static_cast<short>(std::size(kPoints) % 2);
    record.m_nTotalTime = 300;
    record.m_nCountdown = 30;
    record.m_nMinMoves = 1;
    short index = 0;
    for (const auto& [x, y] : kPoints) {
        MoveRecord move;
        move.m_nType = MOVE_PLACE;
        move.m_nSide = static_cast<short>(index % 2);
        move.m_nKind = 1;
        // Column and row share one number: (10, 6) becomes 1006.
        move.m_nFrom = move.m_nTo = x * 100 + y;
        move.m_nRound = static_cast<short>(index / 2 + 1);
        // Thinking times that look like a game's: quick at first, slower in the middle.
        move.m_nUsedTime = static_cast<short>(2 + (index * 7) % 11 + (index > 10 ? 4 : 0));
        record.m_vecMoves.push_back(move);
        ++index;
    }
    return record;
}

std::vector<char> RecordBytes(GameRecord record) {
    CScratchFolder folder;
    const std::string path = folder.Windows("record.wzr");
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) {
        return {};
    }
    {
        // The inner block destroys the archive before Close, so its buffered bytes are in the file
        // when it is read back.
        CArchive ar(&file, CArchive::store);
        CResumeManager::SerializeGame(ar, record);
    }
    file.Close();
    std::ifstream in(PathMap::ToNative(path), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
