// The parameters of the table this client plays at, filled by the lobby or the local record start
// and read and updated while a game runs (user-interface thread only).
#pragma once

#include "platform/base/String.h"

struct GameRecord;

constexpr short GAMETYPE_GOBANG = 102;

constexpr short GAMESTATE_IDLE = 0;
constexpr short GAMESTATE_READY = 1;
constexpr short GAMESTATE_PLAYING = 2;
constexpr short GAMESTATE_OVER = 3;
// The server ended the table for this client.
constexpr short GAMESTATE_CLOSED = 4;

// Also the values of the local user's role.
constexpr short PERSONSTATUS_SEATED = 4;
constexpr short PERSONSTATUS_WATCHING = 5;

// Moves add stones; 0 means pieces move and capture.
constexpr short PIECESTATE_ADD = 1;

// Bits of the rule subtype; the value exactly 1 is the free variant (no forbidden moves).
constexpr short SUBTYPE_FREE = 1;
constexpr short SUBTYPE_FIFTH_MOVE = 2;
constexpr short SUBTYPE_SWAP = 4;

class CSingletonGameParas {
public:
    CSingletonGameParas() = delete;

    static short m_nSeatNum;
    static short m_nGameType;
    static short m_nSubType;
    static short m_nSubTypeParam;
    static short m_nServiceType;
    static short m_nDeskNo;
    static short m_nMyRole;
    // 1: local replay, nothing goes to a server; 0: online.
    static short m_nReviewMode;
    static short m_nGameState;
    static short m_nFirstSeat;
    static bool m_bSwapped;
    static short m_nPieceState;
    // Moves at the start of a replayed or resumed record applied without sound and hint; -1 none.
    static short m_nQuietMoves;
    static GameRecord* m_pResumeRecord;
    static short m_bConnectionLost;

    static CString m_strServerIp;
    static int m_nServerPort;
    static int m_bUseProxy;
    static short m_nProxyType;
    static int m_bProxyAuth;
    static CString m_strProxyIp;
    static int m_nProxyPort;
    static CString m_strProxyUser;
    static CString m_strProxyPassword;

    // Always terminated, at most 99 characters.
    static char m_szGameAdvUrl[100];
    static char m_szTableAdvUrl[100];
    static char m_szPageUrl[100];
    static char m_szHelpUrl[100];
};
