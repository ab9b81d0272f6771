// The magic actions of the table: the catalogue the lobby installs ("config\actionconfig.ini" and
// the media folder "ZuqMagicAction\"), the action board, sending an action through the view's
// listener, and playing a received or previewed one with the lobby's show tool. Every record
// played is remembered for the life of the manager, so that a chat line can replay it: a line
// carries the remembered copy's link id, never its address.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "show/ActionItem.h"

class CActionListion;
class CAvactManager;
class CBaseTool;
class CWnd;

class CActionManager {
public:
    // Where a show plays and whom it answers: the show rectangle on the screen and the window whose
    // handle the show tool receives, with the user whose avatar board that is (0: the table view).
    struct ShowPlace {
        CRect rect;
        HWND target = nullptr;
        std::int32_t nBoardUser = 0;
    };

    // The view is the parent of the action boards and the window a show is placed on.
    CActionManager(CWnd* pView, CActionListion* pListener, CBaseTool* pTool, CAvactManager* pAvactManager);
    virtual ~CActionManager();
    CActionManager(const CActionManager&) = delete;
    CActionManager& operator=(const CActionManager&) = delete;

    // Reads the catalogue and preloads the previews, once. Without the lobby's install folder the
    // catalogue stays empty.
    void LoadActionConfig();
    CSize GetBoardSize() const { return m_szBoard; }
    // Opens an action board for the target (0 for everybody) at the screen rectangle; before a load
    // only a message box.
    void OpenActionBoard(const RECT& rect, std::int32_t nTarget);
    // The record in host order goes to the listener, which sends it.
    void SendAction(ActionRecord* pRecord);
    // Remembers the record and shows it when its item has a show file; null is ignored.
    void PlayAction(const ActionRecord* pRecord);
    // The first item of the type (compared as 16 bits) and ID.
    ActionItem* FindActionItem(std::int32_t nType, std::int32_t nItemId) const;
    // The remembered record of the serial (compared as 16 bits), type and item ID.
    ActionRecord* FindReceivedRecord(std::int32_t nSerial, std::int32_t nType, std::int32_t nItemId);
    // Keeps a copy unless one of the same serial (as 16 bits), type and item ID is kept already.
    void RememberRecord(const ActionRecord* pRecord);
    // Starts the show tool for the current record, not waiting for it.
    void ShowAction();

    // A remembered record's link id for a chat line (1 upwards; 0 for a record not remembered),
    // and the record of a link id (null for an id never given).
    std::uint32_t GetRecordLink(const ActionRecord* pRecord) const;
    ActionRecord* FindLinkedRecord(std::uint32_t nLink);

    // What the action board reads.
    // Type number -> the type's tab title.
    const std::map<std::int32_t, CString>& GetTypeNames() const { return m_mapTypeNames; }
    // In catalogue order; the items stay where they are for the manager's life.
    const std::vector<std::unique_ptr<ActionItem>>& GetActionItems() const { return m_vecItems; }
    CBaseTool* GetTool() const { return m_pTool; }
    CSize GetPreviewSize() const { return m_szPreview; }
    CAvactManager* GetAvactManager() const { return m_pAvactManager; }
    CActionListion* GetListener() const { return m_pListener; }
    CWnd* GetView() const { return m_pView; }
    bool IsLoaded() const { return m_bLoaded; }

    // ShowAction's parts, each a function of what it is given.
    // Where the current record's show plays, V being the view's window rectangle on the screen.
    ShowPlace PlaceShow(const ActionRecord& record, const ActionItem& item, const CRect& rcView) const;
    // A rectangle of the size centred on the base, each division truncating toward zero.
    static CRect CentreRect(const CRect& base, const CSize& size);
    // Moved right, left, down, then up as far as needed to lie in the view, keeping its size.
    static CRect MoveInto(const CRect& rect, const CRect& rcView);
    // The record's words up to their zero byte and never beyond their field, every '#' and '"' a
    // blank, so that they neither add a field to the command line nor end its quoting.
    static CString ShowWords(const ActionRecord& record);
    // "\"<tool>\" /<show file>#<l>#<t>#<r>#<b>#<hwnd>#<words>#<windowless>".
    static CString ShowCommandLine(const CString& strTool, const ActionItem& item, const CRect& rect,
                                   HWND target, const ActionRecord& record);

private:
    void PreloadPreviews();

    CWnd* m_pView;
    CActionListion* m_pListener;
    CBaseTool* m_pTool;
    CAvactManager* m_pAvactManager;
    // The install folder, without a trailing backslash; empty when the lobby recorded none.
    CString m_strAppPath;
    std::map<std::int32_t, CString> m_mapTypeNames;
    std::vector<std::unique_ptr<ActionItem>> m_vecItems;
    CSize m_szPreview{40, 40};
    CSize m_szBoard{400, 300};
    CSize m_szShowSize{250, 250};
    bool m_bLoaded = false;
    // Every record played, never removed: a deque keeps each where it is.
    std::deque<ActionRecord> m_vecRecords;
    // The remembered copy being shown; null before the first play.
    const ActionRecord* m_pCurrent = nullptr;
};
