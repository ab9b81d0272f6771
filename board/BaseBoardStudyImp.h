// The study board's adapter: creates the study board window (id 104) as a child of the record-study
// window and centres it in the rectangle granted. The adapter owns its board.
#pragma once

#include <memory>

#include "board/BaseBoardStudy.h"
#include "board/VRoomImp.h"

inline constexpr UINT IDC_STUDY_ADAPTER = 103;
inline constexpr UINT IDC_STUDY_BOARD = 104;

class CBaseBoardStudyImp : public CVRoomImp {
public:
    ~CBaseBoardStudyImp() override;

    void InitComponent() override {}
    void ApplyColors() override {}
    // FALSE, creating nothing, without a board or when its window exists already.
    BOOL CreateComponent(CWnd* parent, CWnd* owner) override;
    // The board keeps its size, centred in the rectangle and never left of or above its corner.
    void LayoutComponent(int x, int y, int cx, int cy) override;
    // NULL without a board or before its window exists.
    virtual HWND GetComponentWnd();

    CWnd* m_pParent = nullptr;
    // Kept, not used further.
    CWnd* m_pOwner = nullptr;
    std::unique_ptr<CBaseBoardStudy> m_pBoard;
};
