/*
 * Defines the storage of the shared table parameters and the values they hold until other code
 * sets them: a seated local user, an idle game, local replay mode and a game type that is not the
 * Gobang one.
 */
#include "model/SingletonGameParas.h"

short CSingletonGameParas::m_nSeatNum = 0;
short CSingletonGameParas::m_nGameType = -1;
short CSingletonGameParas::m_nSubType = 1;
short CSingletonGameParas::m_nSubTypeParam = 0;
short CSingletonGameParas::m_nServiceType = 0;
short CSingletonGameParas::m_nDeskNo = 0;
short CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
// Starting in replay mode keeps a client with unfilled parameters off the network: CanSend answers
// false and ConnectGameServer returns at once until this becomes 0.
short CSingletonGameParas::m_nReviewMode = 1;
short CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
short CSingletonGameParas::m_nFirstSeat = 0;
bool CSingletonGameParas::m_bSwapped = false;
short CSingletonGameParas::m_nPieceState = 0;
short CSingletonGameParas::m_nQuietMoves = -1;
GameRecord* CSingletonGameParas::m_pResumeRecord = nullptr;
short CSingletonGameParas::m_bConnectionLost = 0;

CString CSingletonGameParas::m_strServerIp;
int CSingletonGameParas::m_nServerPort = 0;
int CSingletonGameParas::m_bUseProxy = 0;
short CSingletonGameParas::m_nProxyType = 0;
int CSingletonGameParas::m_bProxyAuth = 0;
CString CSingletonGameParas::m_strProxyIp;
int CSingletonGameParas::m_nProxyPort = 0;
CString CSingletonGameParas::m_strProxyUser;
CString CSingletonGameParas::m_strProxyPassword;

char CSingletonGameParas::m_szGameAdvUrl[100] = "";
char CSingletonGameParas::m_szTableAdvUrl[100] = "";
char CSingletonGameParas::m_szPageUrl[100] = "";
char CSingletonGameParas::m_szHelpUrl[100] = "";
