// What the avatar show and the magic actions share: the people they deal with (records kept by the
// player manager, never freed here), which of them is the local user, where the lobby is installed
// and the simple value formats of their INI files: rectangles "l,t,r,b", sizes and points "a,b",
// integers.
#pragma once

#include <cstdint>
#include <map>

#include "platform/base/WinTypes.h"
#include "table/PersonListItem.h"

class CBaseTool {
public:
    // Every caller passes a buffer of this size to GetAppPath.
    static constexpr int kAppPathRoom = 255;

    CBaseTool() = default;
    virtual ~CBaseTool() = default;
    CBaseTool(const CBaseTool&) = delete;
    CBaseTool& operator=(const CBaseTool&) = delete;

    // The lobby's install folder, without a trailing backslash, into the cleared buffer. False,
    // the buffer empty, when the lobby recorded none: the caller then builds no path at all, so
    // nothing is looked for, made or started at the root of the file system.
    bool GetAppPath(char* buffer, int size) const;

    // A null record is ignored; otherwise it is added and its id becomes the local user's.
    void setMySelf(PlayerInfo* pPlayer);
    // 0 until setMySelf: the first such call tells the user once, since the action board asks at
    // every paint and mouse move.
    std::int32_t GetMySelfId();
    PlayerInfo* GetMySelf() const;

    // A null record is ignored; a record of an id already known replaces the earlier one.
    void AddPlayer(PlayerInfo* pPlayer);
    PlayerInfo* FindPlayer(std::int32_t nUserId) const;
    bool HasPlayer(std::int32_t nUserId) const { return m_mapPlayers.contains(nUserId); }
    // Every person known, in ascending user id.
    const std::map<std::int32_t, PlayerInfo*>& GetPlayers() const { return m_mapPlayers; }

    // Makes every missing folder of a path in Windows form, each prefix up to a backslash but the
    // first (the drive); whether the path names a folder afterwards.
    bool MakeDirectory(LPCTSTR path) const;

    // The value of the key in the INI file, fields taken left to right: each but the last is the
    // number before the next comma, the rest of the text going on; the last is the number of what
    // is left. A field whose comma is missing is 0 and leaves the text to the following ones, so a
    // missing key gives zeros. Only the first 24 characters of a rectangle, 11 of a size or a point
    // and 9 of an integer count; a number beyond the range of int is the nearest int. Always 1.
    static int ReadIniRect(LPCTSTR section, LPCTSTR key, RECT& rect, LPCTSTR file);
    static int ReadIniSize(LPCTSTR section, LPCTSTR key, SIZE& size, LPCTSTR file);
    static int ReadIniPoint(LPCTSTR section, LPCTSTR key, POINT& point, LPCTSTR file);
    static int ReadIniInt(LPCTSTR section, LPCTSTR key, int& value, LPCTSTR file);

private:
    std::map<std::int32_t, PlayerInfo*> m_mapPlayers;
    std::int32_t m_nMySelfId = 0;
    bool m_bToldNoMySelf = false;
};
