// Sets the game parameters a Gobang table runs with, and puts them and the registries back after.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "model/SingletonPieceFactory.h"
#include "model/SingletonRuleFactory.h"
#include "platform/base/MessageBoxEntry.h"
#include "tests/support/GlobalsGuard.h"

// Gives each model test a two-seat Gobang table in the free variant and records message boxes
// instead of showing them. SetUp assigns the global parameters and swaps in RecordBox; TearDown
// puts the old handler back and destroys the factories. A derived fixture that overrides SetUp has
// to call this one first.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        CSingletonGameParas::m_nSeatNum = 2;
        CSingletonGameParas::m_nGameType = GAMETYPE_GOBANG;
        CSingletonGameParas::m_nSubType = SUBTYPE_FREE;
        CSingletonGameParas::m_nPieceState = PIECESTATE_ADD;
        CSingletonGameParas::m_bSwapped = false;
        // The list is static and outlives each test, so earlier texts must go.
        s_boxes.clear();
        m_previousHandler = SetMessageBoxHandler(&RecordBox);
    }

    void TearDown() override {
        SetMessageBoxHandler(m_previousHandler);
        CSingletonDiagramFactory::DestroyInstance();
        CSingletonPieceFactory::DestroyInstance();
        CSingletonRuleFactory::DestroyInstance();
    }

    // The texts of the message boxes shown during the test.
    static inline std::vector<std::string> s_boxes;

private:
    // Static, since the handler is a plain function without an object; it answers as if OK had
    // been pressed.
    static int RecordBox(const char* text, const char*, UINT) {
        s_boxes.emplace_back(text);
        return IDOK;
    }

    // As a member it is built before SetUp changes the parameters and destroyed after TearDown.
    CGlobalsGuard m_globals;
    MessageBoxHandler m_previousHandler = nullptr;
};

inline MoveRecord Move(short type, short side, int from, int to, short round, short usedTime = 0) {
    MoveRecord move;
    move.m_nType = type;
    move.m_nSide = side;
    move.m_nKind = 1;
    move.m_nFrom = from;
    move.m_nTo = to;
    move.m_nUsedTime = usedTime;
    move.m_nRound = round;
    return move;
}

// Equal from and to points make a plain one-point placement.
inline MoveRecord Stone(short side, int point, short round) {
    return Move(MOVE_PLACE, side, point, point, round);
}

// The position as point -> colour.
inline std::map<PointIndex, short> Colours(const CBaseDiagram& diagram) {
    std::map<PointIndex, short> colours;
    for (const auto& [index, piece] : diagram.m_mapPiece) {
        colours[index] = piece->GetColour();
    }
    return colours;
}
