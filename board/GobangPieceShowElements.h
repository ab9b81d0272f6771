// The Gobang stones' image set, created by the game style only for a Gobang table.
#pragma once

#include "board/BasePieceShowElements.h"

class CGobangPieceShowElements : public CBasePieceShowElements {};
