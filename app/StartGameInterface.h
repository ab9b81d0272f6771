// The automation interface through which the lobby drives the table: the identities of the
// StartGame object, its dual interface IStartGame (dispatch ids 1 to 27 in the order below) and
// event interface _IStartGameEvents, and the text records the methods take. The methods and their
// argument kinds are described once more, for Invoke and the lobby, in type library 1
// (res/typelib/tarvik.tlb).
#pragma once

#include "app/Person.h"
#include "platform/com/Dispatch.h"

// GBK text, zero-terminated inside the array unless it fills it.
struct GAMESTR {
    char str[100];
};
struct BIG_GAMESTR {
    char str[500];
};

inline constexpr CLSID CLSID_StartGame{
    0x4652B49A, 0xC640, 0x431F, {0xA6, 0xB8, 0xEC, 0x58, 0x4D, 0x5B, 0x39, 0x68}};
inline constexpr IID IID_IStartGame{
    0x9BE38309, 0xC804, 0x4AF0, {0x91, 0x3C, 0xD2, 0x4C, 0xB9, 0x6C, 0x95, 0x2A}};
inline constexpr IID DIID__IStartGameEvents{
    0xF702D386, 0xF62A, 0x4438, {0x8D, 0xDE, 0x11, 0x78, 0x20, 0xF0, 0x0F, 0xAE}};
inline constexpr GUID LIBID_TARVIKLib{
    0xAAF9B874, 0xA4A3, 0x417A, {0x90, 0x5C, 0x05, 0xED, 0xFE, 0xF4, 0x73, 0x59}};
inline constexpr GUID APPID_Tarvik{
    0x984714E8, 0xEF41, 0x4CE6, {0xA7, 0xD1, 0x5B, 0x36, 0x2A, 0x3D, 0xA5, 0x42}};

// The type library resource that describes the interfaces.
inline constexpr UINT IDR_TYPELIB = 1;
// The registry script of the StartGame class (a REGISTRY resource).
inline constexpr UINT IDR_STARTGAME = 100;

struct IStartGame : IDispatch {
    virtual HRESULT ShowWindow() = 0;
    virtual HRESULT AddPerson(PERSON* per) = 0;
    virtual HRESULT SetMe(GAMESTR* str) = 0;
    virtual HRESULT SetSeatNum(short num) = 0;
    virtual HRESULT SetGameSockIp(GAMESTR* ipstr, short port) = 0;
    virtual HRESULT SetChatSockIp(GAMESTR* ipstr, short port) = 0;
    virtual HRESULT AddRoomInfo(short deskno, short levelnum, short* levels) = 0;
    virtual HRESULT SetWatchStyle(short iswatch) = 0;
    virtual HRESULT SetFontFactor(GAMESTR* fontstr, LONG fontcharset) = 0;
    virtual HRESULT SetSubType(short servicetype, short gametype, short subtype, short termtype) = 0;
    virtual HRESULT SetAdvUrl(GAMESTR* gameadv, GAMESTR* tableadv) = 0;
    virtual HRESULT SetProxyStyle(short isuseproxy, short issock4, short ispasswd) = 0;
    virtual HRESULT SetProxy(GAMESTR* ipstr, short port, GAMESTR* username, GAMESTR* passwd) = 0;
    virtual HRESULT SetListHead(BIG_GAMESTR* listhead, short size) = 0;
    virtual HRESULT SetComInfo(GAMESTR* cominfo) = 0;
    virtual HRESULT SetReviewFileName(GAMESTR* filename) = 0;
    virtual HRESULT SetDoubleStyle(short isdouble) = 0;
    virtual HRESULT SetDllFileName(GAMESTR* filename) = 0;
    virtual HRESULT SetCurrentDirectory(GAMESTR* filename) = 0;
    virtual HRESULT Join_Team(GAMESTR* username, LONG joined_id) = 0;
    virtual HRESULT SetAdvMessage(BIG_GAMESTR* chatinfo, short size, GAMESTR* linkstr,
                                  BIG_GAMESTR* chatstr) = 0;
    virtual HRESULT SetLevel(LONG score_per_level) = 0;
    virtual HRESULT AddLevelInfo(GAMESTR* info) = 0;
    virtual HRESULT AddRoomInfo1(short deskno, short sendtime, short roomid) = 0;
    virtual HRESULT SetMyID(LONG id) = 0;
    virtual HRESULT ShowInstantMessage(LONG fromid, LONG toid, BIG_GAMESTR* message, short size) = 0;
    virtual HRESULT SetPageUrl(GAMESTR* pageurl, GAMESTR* helpurl) = 0;
};
