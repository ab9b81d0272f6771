// Stand-in for the table's time control until it lands: the time settings agreed at the table,
// as the options dialog reads them.
#pragma once

class CPlayerTimeControl {
public:
    static CPlayerTimeControl* GetInstance();
    static void DestroyInstance();
    virtual ~CPlayerTimeControl() = default;

    int GetTotalTime() const { return m_nTotalTime; }
    short GetExtra() const { return m_nExtra; }
    int GetCountdown() const { return m_nCountdown; }
    short GetMinMoves() const { return m_nMinMoves; }
    void SetTimeSettings(int totalTime, short extra, int countdown, short minMoves) {
        m_nTotalTime = totalTime;
        m_nExtra = extra;
        m_nCountdown = countdown;
        m_nMinMoves = minMoves;
    }

private:
    int m_nTotalTime = 0;
    short m_nExtra = 0;
    int m_nCountdown = 0;
    short m_nMinMoves = 0;
};
