// The board image set the game style creates; it adds nothing to its base.
#pragma once

#include "board/BaseBoardShowElements.h"

class CChnChessBoardShowElements : public CBaseBoardShowElements {};
