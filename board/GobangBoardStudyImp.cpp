/*
 * Builds the study board from fixed numbers: 14 steps of 25 from (30, 25) put the last
 * intersection at (380, 375), inside the 410 x 400 area.
 */
#include "board/GobangBoardStudyImp.h"

#include "board/GobangBoardStudy.h"
#include "model/GobangDiagram.h"

void CGobangBoardStudyImp::InitStudyBoard() {
    m_pBoard = std::make_unique<CGobangBoardStudy>();
    // Set first, because SelectStep is reached through the diagram.
    m_pBoard->SetDiagram(new CGobangDiagram);
    m_pBoard->GetDiagram()->SelectStep(-1);
    m_pBoard->SetStoneSize(26, 26);
    m_pBoard->SetOrigin(0, 0);
    m_pBoard->SetBoardSize(410, 400);
    m_pBoard->SetOffset(30, 25);
    m_pBoard->SetCellSize(25, 25);
    m_pBoard->SetColumnCount(15);
    m_pBoard->SetRowCount(15);
    m_pBoard->SetSkewX(0);
    m_pBoard->SetSkewY(0);
    m_pBoard->ResetBoard();
}
