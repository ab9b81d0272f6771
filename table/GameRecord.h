// A saved game in memory: the players, the game's settings and every move, as record files hold
// it and as the board resumes or replays it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/GameFlags.h"
#include "net/wire/MoveRecord.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class PacketBuffer;

struct GameRecord {
    // The saver's seat.
    short m_nMySeat = 0;
    // The system tick count when saved.
    DWORD m_dwTick = 0;
    short m_nSeatCount = 2;
    // Entry 0 the saver, entry 1 the player of the next seat; each with its seat's play order.
    std::uint32_t m_nUserId[2] = {0, 0};
    short m_nPlayOrder[2] = {0, 0};
    CString m_strNickName[2];
    double m_dVersion = RECORD_VERSION;
    short m_nFirstSeat = 0;
    // Play orders of the start seat and of the seat to move.
    short m_nStartOrder = 0;
    short m_nTurnOrder = 0;
    short m_nExtra = 0;
    // Seconds.
    short m_nTotalTime = 0;
    short m_nMinMoves = 0;
    short m_nCountdown = 0;
    // By seat number: the take-backs already requested by the player of that seat.
    short m_nTakeBackCount[2] = {0, 0};
    // In step-key order.
    std::vector<MoveRecord> m_vecMoves;

    // The moves one after another as MoveRecords in network byte order, as the resume request
    // carries them; returns the bytes written (moves x 20).
    int ExportMoves(PacketBuffer& out) const;
};
