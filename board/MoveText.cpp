/*
 * Makes the texts for coordinates and moves. StepToText copies a diagram's step into a MoveRecord,
 * so that both forms of a move end in MoveToText, which joins the stone's name from the game
 * style's image set with two labels from GetCoordLabel.
 */
#include "board/MoveText.h"

#include "app/GameStyle.h"
#include "board/GobangPieceShowElements.h"
#include "model/BasePoint.h"
#include "model/DiagramMove.h"
#include "net/wire/MoveRecord.h"

CString GetCoordLabel(short numeric, short index) {
    CString text;
    if (index >= 0 && index < 15) {
        if (numeric != 0) {
            text.Format("%d", index + 1);
        } else {
            text.Format("%c", 'A' + index);
        }
    }
    return text;
}

CString MoveToText(const MoveRecord* move, CBaseBoard*) {
    CString name;
    // Without an image set the name stays empty and the text starts with the colon.
    if (CGobangPieceShowElements* images = CGameStyle::GetInstance()->GetPieceShowElements()) {
        const CBasePiece stone(move->m_nKind, move->m_nSide, 1);
        name = images->GetPieceName(&stone);
    }
    // -1, no point, unpacks to column A and a row off the board: a pass reads "A".
    const CBasePoint from = PointFromIndex(move->m_nFrom);
    CString text;
    // Rows are stored from the top, so they are turned here: (7, 7) gives column H and 14 - 7 = 7,
    // labelled "8", hence H8. The casts are there because Format takes variable arguments and
    // needs plain pointers.
    text.Format("%s:%s%s", static_cast<const char*>(name),
                static_cast<const char*>(GetCoordLabel(0, from.GetX())),
                static_cast<const char*>(GetCoordLabel(1, static_cast<short>(14 - from.GetY()))));
    return text;
}

CString StepToText(const DiagramMove* move, CBaseBoard* board) {
    MoveRecord record;
    record.m_nType = move->m_nType;
    record.m_nSide = move->m_nSide;
    record.m_nKind = move->m_nKind;
    record.m_nFrom = move->m_nFrom;
    record.m_nTo = move->m_nTo;
    record.m_nUsedTime = move->m_nUsedTime;
    record.m_nRound = move->m_nRound;
    return MoveToText(&record, board);
}
