/*
 * Holds the single style object and fills its image sets in the constructor, so GetInstance hands
 * out a style that already has them.
 */
#include "app/GameStyle.h"

#include "board/ChnChessBoardShowElements.h"
#include "board/GobangPieceShowElements.h"
#include "model/SingletonGameParas.h"

namespace {

std::unique_ptr<CGameStyle> g_pInstance;

}  // namespace

CGameStyle* CGameStyle::GetInstance() {
    if (g_pInstance == nullptr) {
        g_pInstance.reset(new CGameStyle);
    }
    return g_pInstance.get();
}

void CGameStyle::DestroyInstance() {
    g_pInstance.reset();
}

CGameStyle::CGameStyle() {
    CreateShowElements();
}

CGameStyle::~CGameStyle() = default;

bool CGameStyle::CreateShowElements() {
    m_pBoardShowElements = std::make_unique<CChnChessBoardShowElements>();
    // The game type is read only here; a later change needs DestroyInstance or another call to
    // take effect.
    m_pPieceShowElements.reset(
        CSingletonGameParas::m_nGameType == GAMETYPE_GOBANG ? new CGobangPieceShowElements : nullptr);
    return true;
}
