// The board fixture with a two-seat table for the study board: me (id 1) on seat 0, the other
// player (id 2) on seat 1, seat 0 starting and playing Black; Gobang in the add mode of the free
// rule. The game's parameters are put back afterwards.
#pragma once

#include <memory>

#include "board/GobangBoardStudyImp.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/MessageTypes.h"
#include "tests/board/BoardFixture.h"

class StudyFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        m_nSeatNum = CSingletonGameParas::m_nSeatNum;
        m_nSubType = CSingletonGameParas::m_nSubType;
        m_nPieceState = CSingletonGameParas::m_nPieceState;
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_nPieceState = PIECESTATE_ADD;
        Seat(1, 0);
        Seat(2, 1);
        CPlayerManager* players = CPlayerManager::GetInstance();
        players->SetMyId(1);
        players->SetStartSeat(0);
        players->AssignPlayOrder(0);
    }

    void TearDown() override {
        CSingletonGameParas::m_nSeatNum = m_nSeatNum;
        CSingletonGameParas::m_nSubType = m_nSubType;
        CSingletonGameParas::m_nPieceState = m_nPieceState;
        BoardFixture::TearDown();
    }

    static void Seat(std::uint32_t id, short seat, short status = PERSONSTATUS_SEATED) {
        auto player = std::make_unique<PlayerInfo>();
        player->id = id;
        player->seatno = seat;
        player->status = status;
        CPlayerManager::GetInstance()->InsertPlayer(std::move(player), status == PERSONSTATUS_SEATED);
    }

    static MoveRecord Move(short type, short side, PointIndex from, short round, PointIndex to) {
        MoveRecord move;
        move.m_nType = type;
        move.m_nSide = side;
        move.m_nKind = type == MOVE_PASS || type == MOVE_SWAP ? 0 : 1;
        move.m_nFrom = from;
        move.m_nTo = to;
        move.m_nRound = round;
        return move;
    }
    static MoveRecord Move(short type, short side, PointIndex from, short round) {
        return Move(type, side, from, round, from);
    }

    // A move message, as the study window hands one to the board.
    static void Play(CBaseBoardStudy* board, const MoveRecord& move) {
        MessageHeader header;
        header.m_nType = MSG_MOVE;
        header.m_nLength = MoveRecord::GetSize();
        board->ProcessGameMessage(&header, &move);
    }

    // The colour on the study board's point, -1 when empty.
    static int ColourAt(CBaseBoardStudy* board, PointIndex index) {
        CBasePiece piece;
        return board->GetPieceAt(PointFromIndex(index), &piece) ? piece.GetColour() : -1;
    }

private:
    short m_nSeatNum = 0;
    short m_nSubType = 0;
    short m_nPieceState = 0;
};
