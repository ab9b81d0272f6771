/*
 * Joins a saved game's moves into one block before filling the packet in a single call.
 */
#include "table/GameRecord.h"

#include "net/wire/PacketBuffer.h"

int GameRecord::ExportMoves(PacketBuffer& out) const {
    std::vector<BYTE> block;
    block.reserve(m_vecMoves.size() * MoveRecord::GetSize());
    // Works on copies, leaving the stored moves unchanged.
    for (MoveRecord move : m_vecMoves) {
        PacketBuffer one;
        move.WritePacket(one);
        block.insert(block.end(), one.GetData(), one.GetData() + one.GetSize());
    }
    out.Fill(block.data(), block.size());
    return static_cast<int>(block.size());
}
