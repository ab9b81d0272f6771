/*
 * Builds the quit body or takes the finished leave body and hands it to SendBody, whose false
 * answer is ignored so that closing can go on.
 */
#include "net/ClosingMessages.h"

#include "net/CommunicationLayer.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

void SendQuitOnClosing(const PlayerInfo& me) {
    PlayerQuitBody quit;
    quit.m_nUserId = static_cast<std::int32_t>(me.id);
    quit.m_nSeat = CPlayerManager::GetInstance()->GetMySeat();
    quit.m_nReason = 0;
    CCommunicationLayer::GetInstance()->SendBody(MSG_PLAYER_QUIT, quit);
}

void SendLeaveOnClosing(UserLeaveBody leave) {
    CCommunicationLayer::GetInstance()->SendBody(MSG_USER_LEAVE, leave);
}
