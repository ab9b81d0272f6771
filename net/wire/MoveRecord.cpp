#include "net/wire/MoveRecord.h"

#include <arpa/inet.h>

#include <cstdint>

namespace {

short Swap16(short v) {
    return static_cast<short>(ntohs(static_cast<std::uint16_t>(v)));
}

int Swap32(int v) {
    return static_cast<int>(ntohl(static_cast<std::uint32_t>(v)));
}

}  // namespace

void MoveRecord::ToHostOrder() {
    m_nType = Swap16(m_nType);
    m_nSide = Swap16(m_nSide);
    m_nKind = Swap16(m_nKind);
    m_nFrom = Swap32(m_nFrom);
    m_nTo = Swap32(m_nTo);
    m_nUsedTime = Swap16(m_nUsedTime);
    m_nRound = Swap16(m_nRound);
}
