#include "app/Start.h"
#include "model/Rule.h"
#include "platform/wm/Window.h"
#include "tools/lobby/Lobby.h"
