// A piece: its kind (rank), colour (0 Black, 1 White) and a flag the piece images choose by.
#pragma once

class CBasePiece {
public:
    CBasePiece() = default;
    CBasePiece(short kind, short colour, short flag) : m_nKind(kind), m_nColour(colour), m_nFlag(flag) {}
    CBasePiece(const CBasePiece&) = default;
    CBasePiece& operator=(const CBasePiece&) = default;
    virtual ~CBasePiece() = default;

    virtual bool IsOpponent(CBasePiece other) const { return m_nColour != other.m_nColour; }
    virtual bool IsWeakerThan(const CBasePiece* other) const { return m_nKind < other->m_nKind; }
    virtual bool IsStrongerThan(const CBasePiece* other) const { return m_nKind > other->m_nKind; }
    // Opponents of the same kind take each other off the board.
    virtual bool IsEqualOpponent(const CBasePiece* other) const;

    short GetKind() const { return m_nKind; }
    short GetColour() const { return m_nColour; }
    short GetFlag() const { return m_nFlag; }

private:
    short m_nKind = -1;
    short m_nColour = -1;
    short m_nFlag = -1;
};
