/*
 * Swaps the byte order of a person record's numbers and writes the record as a packet body.
 */
#include "net/wire/PlayerInfoBody.h"

#include "net/wire/BodyPacket.h"
#include "net/wire/ByteOrder.h"

void PlayerInfoBody::ToHostOrder() {
    // A numeric field added to the struct must be listed here too, or it keeps the sender's byte
    // order.
    SwapFields(id, sex, headpicid, ismember, level, priority, forbidtype, wealth, money, groupid, ip, proxyip,
               networkspeed, link_num, break_num, startgame_num, forceexit_num, extra_num, is_permit_watch,
               gamescore, winnum, losenum, equalnum, score_level, unread1, status, unread2, seatno, watchno,
               unread3, unread4, unread5);
}

void PlayerInfoBody::WritePacket(PacketBuffer& out, MessageHeader* pHeader) {
    WriteRecord(*this, out, pHeader, filler1, filler2, filler3);
}
