// The StartGame automation object: what the lobby calls to set up the table and open it. The
// object holds nothing itself: its calls store into the game parameters, the player manager and
// the application object, open and connect the table, ask the user to join a team, and write into
// the chat panel. Every object is one lock of the server module while it lives.
#pragma once

#include <atomic>

#include "app/Proxy_IStartGameEvents.h"
#include "app/StartGameInterface.h"
#include "platform/com/ServerModule.h"
#include "platform/com/SupportErrorInfo.h"

class CStartGame : public IStartGame,
                   public ISupportErrorInfo,
                   public IConnectionPointContainer,
                   public CProxy_IStartGameEvents {
public:
    CStartGame();
    CStartGame(const CStartGame&) = delete;
    CStartGame& operator=(const CStartGame&) = delete;

    // The module's creation function: a new object with one reference.
    static IUnknown* CreateObject();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // Checked against type library 1: the dispatch ids, argument counts and kinds, and record sizes.
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argErr) override;
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // E_FAIL when no table frame can be had; a COM error of the connection is the answer, with the
    // window shown all the same.
    HRESULT ShowWindow() override;
    HRESULT AddPerson(PERSON* per) override;
    HRESULT SetMe(GAMESTR* str) override;
    HRESULT SetSeatNum(short num) override;
    HRESULT SetGameSockIp(GAMESTR* ipstr, short port) override;
    HRESULT SetChatSockIp(GAMESTR* ipstr, short port) override;
    HRESULT AddRoomInfo(short deskno, short levelnum, short* levels) override;
    HRESULT SetWatchStyle(short iswatch) override;
    HRESULT SetFontFactor(GAMESTR* fontstr, LONG fontcharset) override;
    HRESULT SetSubType(short servicetype, short gametype, short subtype, short termtype) override;
    HRESULT SetAdvUrl(GAMESTR* gameadv, GAMESTR* tableadv) override;
    HRESULT SetProxyStyle(short isuseproxy, short issock4, short ispasswd) override;
    HRESULT SetProxy(GAMESTR* ipstr, short port, GAMESTR* username, GAMESTR* passwd) override;
    HRESULT SetListHead(BIG_GAMESTR* listhead, short size) override;
    HRESULT SetComInfo(GAMESTR* cominfo) override;
    HRESULT SetReviewFileName(GAMESTR* filename) override;
    HRESULT SetDoubleStyle(short isdouble) override;
    HRESULT SetDllFileName(GAMESTR* filename) override;
    HRESULT SetCurrentDirectory(GAMESTR* filename) override;
    HRESULT Join_Team(GAMESTR* username, LONG joined_id) override;
    HRESULT SetAdvMessage(BIG_GAMESTR* chatinfo, short size, GAMESTR* linkstr, BIG_GAMESTR* chatstr) override;
    HRESULT SetLevel(LONG score_per_level) override;
    HRESULT AddLevelInfo(GAMESTR* info) override;
    HRESULT AddRoomInfo1(short deskno, short sendtime, short roomid) override;
    HRESULT SetMyID(LONG id) override;
    HRESULT ShowInstantMessage(LONG fromid, LONG toid, BIG_GAMESTR* message, short size) override;
    HRESULT SetPageUrl(GAMESTR* pageurl, GAMESTR* helpurl) override;

protected:
    ~CStartGame() override;

private:
    std::atomic<ULONG> m_nRefs{1};
};

// The classes the program serves: StartGame.
extern const ObjectMapEntry ObjectMap[];
