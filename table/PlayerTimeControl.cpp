#include "table/PlayerTimeControl.h"

#include <algorithm>
#include <limits>

#include "model/BaseDiagram.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "table/PlayerManager.h"

CPlayerTimeControl* CPlayerTimeControl::GetInstance() {
    if (s_pInstance == nullptr) {
        s_pInstance = new CPlayerTimeControl;
    }
    return s_pInstance;
}

void CPlayerTimeControl::DestroyInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

void CPlayerTimeControl::SetTimeSettings(std::int32_t total, std::int16_t extra, std::int32_t countdown,
                                         std::int16_t minMoves) {
    m_nTotalTime = total;
    m_nExtra = extra;
    m_nCountdown = countdown;
    m_nMinMoves = minMoves;
}

std::int32_t CPlayerTimeControl::SumUsedTime(std::int16_t order) {
    std::int32_t sum = 0;
    if (CBaseDiagram* diagram = CSingletonDiagramFactory::GetInstance()) {
        for (const auto& [step, move] : diagram->m_mapMove) {
            if (move.m_nSide == order) {
                sum += move.m_nUsedTime;
            }
        }
    }
    return sum;
}

std::int16_t CPlayerTimeControl::GetUsedTime(std::int16_t order) const {
    // 16 bits wrapped negative past 32767 seconds; the callers still take 16 bits.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(SumUsedTime(order),
                                                              std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

bool CPlayerTimeControl::CheckTimeout() const {
    CPlayerManager* players = CPlayerManager::GetInstance();
    if (CSingletonGameParas::m_nGameState != GAMESTATE_PLAYING ||
        CSingletonGameParas::m_nMyRole == PERSONSTATUS_WATCHING ||
        players->GetTurnSeat() != players->GetMySeat()) {
        return false;
    }
    const std::int64_t used = SumUsedTime(players->GetMyOrder());
    const std::int64_t total = m_nTotalTime;
    const std::int64_t countdown = m_nCountdown;
    const std::int64_t elapsed = m_nElapsed;
    // Within the total, the countdown of this move follows the rest of the total.
    const bool over = used <= total ? used + elapsed >= total && used + elapsed > total + countdown
                                    : elapsed > countdown;
    if (!over) {
        return false;
    }
    MessageHeader header;
    header.m_nType = MSG_TIME_OVER;
    header.m_nLength = TimeOverBody::GetSize();
    TimeOverBody body{players->GetMySeat(), 1};
    CCommunicationLayer::GetInstance()->SendGameMessage(&header, &body);
    return true;
}
