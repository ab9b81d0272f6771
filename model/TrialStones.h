// The trial stones a rule test has down, point -> colour. At most three are down at once (the
// point tested, the one a live three is completed with, and the one that completes the five), so a
// linear search of a fixed array serves where a map would allocate on every stone.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "model/BasePoint.h"

class CTrialStones {
public:
    static constexpr std::size_t kCapacity = 3;

    bool Contains(PointIndex index) const { return Find(index) != m_nCount; }

    // False, and nothing changes, when the point has a stone already.
    bool Put(PointIndex index, short colour) {
        if (Contains(index)) {
            return false;
        }
        Append(index, colour);
        return true;
    }

    void Erase(PointIndex index) {
        std::size_t found = Find(index);
        if (found == m_nCount) {
            return;
        }
        --m_nCount;
        m_arrIndex[found] = m_arrIndex[m_nCount];
        m_arrColour[found] = m_arrColour[m_nCount];
    }

    // The point's colour; a point without a stone gets one of colour 0.
    short& operator[](PointIndex index) {
        std::size_t found = Find(index);
        if (found == m_nCount) {
            Append(index, 0);
        }
        return m_arrColour[found];
    }

    std::size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    void clear() { m_nCount = 0; }

private:
    std::size_t Find(PointIndex index) const {
        std::size_t i = 0;
        while (i < m_nCount && m_arrIndex[i] != index) {
            ++i;
        }
        return i;
    }

    void Append(PointIndex index, short colour) {
        if (m_nCount == kCapacity) {
            throw std::length_error("more trial stones than a rule test puts down");
        }
        m_arrIndex[m_nCount] = index;
        m_arrColour[m_nCount] = colour;
        ++m_nCount;
    }

    std::array<PointIndex, kCapacity> m_arrIndex{};
    std::array<short, kCapacity> m_arrColour{};
    std::size_t m_nCount = 0;
};
