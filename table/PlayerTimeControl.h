// The time settings of the game at the table (the total per player, the countdown per move once the
// total is used, the minimum moves within the countdown, and the agreement's further value), the
// seconds spent on the move in progress, and the local player's time-out test. User-interface
// thread only.
#pragma once

#include <cstdint>

class CPlayerTimeControl {
public:
    CPlayerTimeControl(const CPlayerTimeControl&) = delete;
    CPlayerTimeControl& operator=(const CPlayerTimeControl&) = delete;

    static CPlayerTimeControl* GetInstance();
    static void DestroyInstance();

    std::int32_t GetTotalTime() const { return m_nTotalTime; }
    std::int16_t GetExtra() const { return m_nExtra; }
    std::int32_t GetCountdown() const { return m_nCountdown; }
    std::int16_t GetMinMoves() const { return m_nMinMoves; }
    std::int16_t GetElapsed() const { return m_nElapsed; }

    // All four at once, as the button bar, the board and the replay start write them.
    void SetTimeSettings(std::int32_t total, std::int16_t extra, std::int32_t countdown,
                         std::int16_t minMoves);
    void SetElapsed(std::int16_t seconds) { m_nElapsed = seconds; }
    void ResetTime() { m_nElapsed = 0; }

    // The seconds the side of that colour used on all its recorded moves of the shared diagram, at
    // most what a 16-bit value holds.
    std::int16_t GetUsedTime(std::int16_t order) const;
    // Whether the local player to move has run out of time; if so MSG_TIME_OVER is sent, again on
    // every call until the game stops.
    bool CheckTimeout() const;

private:
    CPlayerTimeControl() = default;
    virtual ~CPlayerTimeControl() = default;

    // The full sum, which the time-out is judged on.
    static std::int32_t SumUsedTime(std::int16_t order);

    std::int32_t m_nTotalTime = 0;
    std::int16_t m_nExtra = 0;
    std::int32_t m_nCountdown = 0;
    std::int16_t m_nMinMoves = 0;
    std::int16_t m_nElapsed = 0;

    static inline CPlayerTimeControl* s_pInstance = nullptr;
};
