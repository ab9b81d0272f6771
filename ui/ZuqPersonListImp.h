// The person list's adapter: hosts the platform's person-list control in the panel and passes the
// table's person records to it. Which control and which head pictures are the derived class's
// choice. Every call that needs the control raises the COM error for a null pointer while there is
// none, and a failure the control returns as its COM error.
#pragma once

#include "board/VRoomImp.h"
#include "platform/controls/PersonList.h"

class HeadPictureStore;

class CZuqPersonListImp : public CVRoomImp {
public:
    CZuqPersonListImp() = default;
    ~CZuqPersonListImp() override;

    // The list's colours, the skin's over the defaults, and the head pictures.
    void InitComponent() override;
    void ApplyColors() override {}
    // The control as a child of parent; an owner that listens for the control's events hears them.
    // On failure a message box says so.
    BOOL CreateComponent(CWnd* parent, CWnd* owner) override;
    void LayoutComponent(int x, int y, int cx, int cy) override;

    // Makes m_wndControl and takes m_pListControl; FALSE when either fails.
    virtual BOOL CreateControl(CWnd* parent) = 0;
    // Where the head pictures come from; null: none.
    virtual HeadPictureStore* GetColorScheme() = 0;

    // The local user's row.
    void SetSelectedPerson(const PlayerInfo* pPerson);
    void AddPersonItem(const PlayerInfo* pPerson);
    void RemovePersonItem(const PlayerInfo* pPerson);
    void CompleteSetup();
    void AddColumn(const ColumnRecord* pColumn);
    void PrepareColumns();
    void ClearList();

    // The control, for the calls the panel makes itself.
    IPersonListControl& Control() const;

    IPersonListControl* m_pListControl = nullptr;
    CWnd m_wndControl;
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    // Heads by head picture number, and the second list; both go to the control.
    HIMAGELIST m_hHeadImages = nullptr;
    HIMAGELIST m_hSecondImages = nullptr;
};
