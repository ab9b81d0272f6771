// State that the board, the button bar, the dialogs and the main frame share about the running game
// (user-interface thread only).
#pragma once

// 2 while a running game is being restored after joining or reconnecting: no clicks, no move sounds.
extern short g_nClickLock;
// Take-back requests the local player has made in this game, and the limits per game and request.
extern short g_nTakeBackCount;
extern short g_nTakeBackLimit;
extern short g_nMaxTakeBackSteps;
// A forbidden move was played in this game and may be claimed.
extern bool g_bForbiddenClaimable;
extern bool g_bOpponentDisconnected;

// Record files and resume-index entries of another version are refused.
constexpr double RECORD_VERSION = 1.0;
