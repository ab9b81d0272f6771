// The table's person list: a child of the table view holding the person-list control through its
// adapter. It keeps the rows in step with the table's messages, refreshes the players' rows with
// the scores at a game's end, hands the table's avatar records to the control and puts a
// double-clicked person's name into the chat input.
#pragma once

#include "platform/controls/PersonList.h"
#include "ui/TablePanel.h"
#include "ui/TablePersonListImp.h"

inline constexpr UINT IDC_GAMEINFOVIEW = 223;

class CBaseGameinfoView : public CTablePanel, public IPersonListEvents {
public:
    static constexpr int kColumns = 8;

    void AddPersonRow(const PlayerInfo* pPerson);
    // The row again, with the record as it is now.
    void RefreshPersonRow(const PlayerInfo* pPerson);
    // Columns 0-7; -1 and the record unchanged for any other number.
    static int GetColumnInfo(int nNumber, ColumnRecord& column);
    // "nickname[username]," into the chat input; nothing for a null record or without the table.
    void OnPersonDblClick(const PlayerInfo* pPerson);

protected:
    // Listens to the frame it sits in, then makes and sets up the control.
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void HandleGameMessage(const CMessageRev& rev) override;
    // After a person's record changed: the local user's row is marked again.
    void SelectMe();
    void OnRowDoubleClick(const PlayerInfo* person) override { OnPersonDblClick(person); }

    CTablePersonListImp m_personList;
};
