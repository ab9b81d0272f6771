/*
 * Fills the Gobang stones' pictures and names. The pictures come from two sources, the skin's
 * files and the program's resources; bitmaps and names are looked up by a CBasePiece key whose
 * last part is 1 throughout.
 */
#include "board/GobangPieceShowElements.h"

#include "app/SkinManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/WinApp.h"

void CGobangPieceShowElements::LoadPieceImages() {
    CSkinManager* skin = CSkinManager::GetInstance();
    m_imgBlack.Load(skin->m_strBlackPieceFile);
    m_imgWhite.Load(skin->m_strWhitePieceFile);
    m_imgBorder.Load(skin->m_strChessPieceBorderFile);
    m_nImageMode = 1;

    ClearImages();
    struct Stone {
        short sizeClass;
        short colour;
        UINT id;
    };
    const Stone stones[] = {{1, 0, IDB_STONE_BLACK_LARGE},
                            {1, 1, IDB_STONE_WHITE_LARGE},
                            {2, 0, IDB_STONE_BLACK_SMALL},
                            {2, 1, IDB_STONE_WHITE_SMALL}};
    // LoadBitmap returns null for a resource it cannot load, and that null is stored under the key
    // as well.
    for (const Stone& stone : stones) {
        m_mapPieceBitmap[CBasePiece(stone.sizeClass, stone.colour, 1)] =
            LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(stone.id));
    }
}

// Only size class 1 is named, which matches the key MoveToText builds for a move of kind 1.
void CGobangPieceShowElements::LoadPieceNames() {
    m_mapPieceName[CBasePiece(1, 0, 1)] = "黑子";
    m_mapPieceName[CBasePiece(1, 1, 1)] = "白子";
}
