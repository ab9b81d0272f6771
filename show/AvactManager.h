// The avatar show of the table: one avatar board per seated player, the avatar information the
// server sends about each person, and the lobby's avatar settings and advertisement list. The
// table view makes it with itself, its listener and the shared tool, calls LoadAvatarConfig once
// and hands it the bodies of MSG_AVATAR_LIST and MSG_AVATAR_SHOW.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "show/AdItem.h"
#include "show/AvatarInfo.h"

class CActionListion;
class CAvactBoard;
class CBaseTool;
class CWnd;
struct AvatarRecord;
struct PersonListItem;
struct PlayerInfo;

class CAvactManager {
public:
    // The view is the parent of every board.
    CAvactManager(CWnd* pView, CActionListion* pListener, CBaseTool* pTool);
    virtual ~CAvactManager();
    CAvactManager(const CAvactManager&) = delete;
    CAvactManager& operator=(const CAvactManager&) = delete;

    // The folders (made when missing), the advertisement list, the avatar settings, a board for
    // each seated player the tool knows, placed. Without the lobby's install folder no folder is
    // made and no file read: no default avatars, zero sizes, no advertisements.
    void LoadAvatarConfig();
    // A MSG_AVATAR_LIST or MSG_AVATAR_SHOW body: its whole records (more than 64 are refused with
    // a message box) update the people the tool knows, read from a copy; then every seated
    // player's board shows his avatar, a board made for one who has none yet, and all are placed.
    void OnAvatarData(const void* pBody, short nLength);
    // Moves every board to its current rectangle, as the listener reports the user's rectangles.
    void PlaceBoard();
    void SetBoardBig(std::int32_t nUserId, bool bBig);
    CAvactBoard* FindBoard(std::int32_t nUserId) const;
    // Valid as long as the manager lives.
    AvatarInfo* FindAvatarInfo(std::int32_t nUserId);
    // The female default for sex 0, else the male one; empty when the settings name none.
    CString GetDefaultAvatar(const PersonListItem& person) const;
    // Reads the advertisements of the XML file into the list; a missing or broken file adds none.
    void ParseAdvertList(const char* path);
    // Appended unless an advertisement of its index is in the list.
    void AddAdItem(const AdItem& item);

    // The full size of an avatar picture: the least size of a player's animation rectangle.
    CSize GetAvactOrigionSize() const { return m_szAvactOrigion; }
    CActionListion* GetListener() const { return m_pListener; }
    CBaseTool* GetTool() const { return m_pTool; }
    const std::vector<AdItem>& GetAdItems() const { return m_vecAdItems; }

private:
    // The avatar folder followed by the record's file name, or the folder alone when the name
    // would not name a file in it; empty without an avatar folder.
    CString AvatarPath(const AvatarRecord& record) const;
    // The person's information, appended with his default avatar when he has none.
    AvatarInfo& InfoFor(const PlayerInfo& person);
    void MakeBoard(std::int32_t nUserId, const AvatarInfo& info);

    CString m_strAvatarFolder;
    CString m_strAdvertFolder;
    // Entries never move, so that FindAvatarInfo's answers stay valid.
    std::deque<AvatarInfo> m_vecAvatarInfo;
    std::vector<AdItem> m_vecAdItems;
    CSize m_szAvactOrigion;
    CRect m_rcAvactCore;
    CActionListion* m_pListener;
    CBaseTool* m_pTool;
    CWnd* m_pView;
    std::map<std::int32_t, std::unique_ptr<CAvactBoard>> m_mapBoards;
    CString m_strDefaultMale;
    CString m_strDefaultFemale;
};
