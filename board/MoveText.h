// The short texts of board coordinates and moves that the labels and the record-study window show:
// a column letter or row number, and a move as stone name and point, such as 黑子:H8.
#pragma once

#include "platform/base/String.h"

struct DiagramMove;
struct MoveRecord;
class CBaseBoard;

// "1" ... "15" when numeric, else "A" ... "O", for index 0 ... 14; empty for any other index.
CString GetCoordLabel(short numeric, short index);
// The stone of the move's kind and side, and its from point; rows count 1 at the bottom edge. A
// coordinate off the board is left out (no point, -1, reads column A), a stone without a name shows
// only the colon. The board is not used.
CString MoveToText(const MoveRecord* move, CBaseBoard* board);
CString StepToText(const DiagramMove* move, CBaseBoard* board);
