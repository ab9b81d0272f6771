// The image sets of the boards: the board's bitmaps always, the stones' images only when the style
// is created for a Gobang table. One instance, created on first use and replaced after
// DestroyInstance.
#pragma once

#include <memory>

class CChnChessBoardShowElements;
class CGobangPieceShowElements;

class CGameStyle {
public:
    static CGameStyle* GetInstance();
    // Deletes the style and both sets; the next GetInstance creates them anew.
    static void DestroyInstance();

    virtual ~CGameStyle();
    CGameStyle(const CGameStyle&) = delete;
    CGameStyle& operator=(const CGameStyle&) = delete;

    // The board set, and the stones' set when the game type is Gobang. Always true.
    bool CreateShowElements();
    CChnChessBoardShowElements* GetBoardShowElements() const { return m_pBoardShowElements.get(); }
    // Null when the style was created under another game type.
    CGobangPieceShowElements* GetPieceShowElements() const { return m_pPieceShowElements.get(); }

private:
    CGameStyle();

    std::unique_ptr<CChnChessBoardShowElements> m_pBoardShowElements;
    std::unique_ptr<CGobangPieceShowElements> m_pPieceShowElements;
};
