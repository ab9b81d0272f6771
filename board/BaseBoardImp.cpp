/*
 * Creates the board's child window for its host and, when the last living adapter is destroyed,
 * tears down the singletons the adapters share. The constructor and destructor keep the count that
 * decides this. The caller must have set m_pBoard before asking for the window.
 */
#include "board/BaseBoardImp.h"

#include "app/GameStyle.h"
#include "board/BaseBoard.h"
#include "board/SingletonBoardFactory.h"
#include "model/SingletonDiagramFactory.h"
#include "model/SingletonPieceFactory.h"
#include "model/SingletonRuleFactory.h"
#include "net/CommunicationLayer.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimeControl.h"

CBaseBoardImp::CBaseBoardImp() {
    ++s_nAdapters;
}

CBaseBoardImp::~CBaseBoardImp() {
    // Another adapter's board, the diagram and the players' records may still be shown.
    if (--s_nAdapters > 0) {
        return;
    }
    // With two adapters alive, the first to go leaves the count at 1 and returns above; the second
    // brings it to 0 and gets here.
    CSingletonDiagramFactory::DestroyInstance();
    CSingletonBoardFactory::DestroyInstance();
    CPlayerManager::DestroyInstance();
    CGameStyle::DestroyInstance();
    CCommunicationLayer::DestroyInstance();
    CPlayerTimeControl::DestroyInstance();
    CSingletonRuleFactory::DestroyInstance();
    CSingletonPieceFactory::DestroyInstance();
}

BOOL CBaseBoardImp::CreateComponent(CWnd* parent, CWnd* owner) {
    // Parent and owner are replaced even when the call then returns FALSE.
    m_pParent = parent;
    m_pOwner = owner;
    if (m_pBoard == nullptr || m_pBoard->GetSafeHwnd() != nullptr) {
        return FALSE;
    }
    // The empty rectangle means the window, though visible, covers nothing until it is given a
    // size.
    return m_pBoard->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            CRect(0, 0, 0, 0), parent, IDC_BOARD);
}

HWND CBaseBoardImp::GetComponentWnd() {
    return m_pBoard != nullptr ? m_pBoard->GetSafeHwnd() : nullptr;
}
