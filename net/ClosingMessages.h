// What the table tells the server as it closes, from the frame's close and from the table's exit
// button alike. Without a socket control the table closes all the same.
#pragma once

#include "net/wire/ConnectionBodies.h"
#include "table/PersonListItem.h"

// The local user quits from the seat the player manager gives.
void SendQuitOnClosing(const PlayerInfo& me);
// A watcher leaves.
void SendLeaveOnClosing(UserLeaveBody leave);
