#include "net/ClosingMessages.h"

#include "net/CommunicationLayer.h"
#include "net/wire/MessageTypes.h"
#include "platform/com/ComError.h"
#include "table/PlayerManager.h"

namespace {

template <typename Body>
void SendOnClosing(short nType, Body& body) {
    MessageHeader header;
    header.m_nType = nType;
    header.m_nLength = Body::GetSize();
    try {
        CCommunicationLayer::GetInstance()->SendGameMessage(&header, &body);
    } catch (const _com_error&) {
    }
}

}  // namespace

void SendQuitOnClosing(const PlayerInfo& me) {
    PlayerQuitBody quit;
    quit.m_nUserId = static_cast<std::int32_t>(me.id);
    quit.m_nSeat = CPlayerManager::GetInstance()->GetMySeat();
    quit.m_nReason = 0;
    SendOnClosing(MSG_PLAYER_QUIT, quit);
}

void SendLeaveOnClosing(UserLeaveBody leave) {
    SendOnClosing(MSG_USER_LEAVE, leave);
}
