// The person-list control's interface as the person-list panel calls it, and the events it
// raises. Texts are GBK; every call and every event happens on the user-interface thread. The
// panel hosts the control by its class id (window name "Rostra.RostraList") and takes this
// interface by its id. The slot of each method in the control's original table is given for
// reference.
//
// A row is read from the person's 372-byte record when it is added and kept as a copy keyed by
// user id; the record's address is kept only to hand it back with the row's double click.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/gdi/Gdi.h"

// The table's person record and the server's avatar record; the control reads them as bytes.
struct PlayerInfo;
struct AvatarRecord;

inline constexpr CLSID CLSID_PersonListControl{
    0x54601238, 0x63BC, 0x47E4, {0x83, 0x89, 0x4E, 0x02, 0x0D, 0x21, 0x94, 0xA9}};
inline constexpr IID IID_IPersonListControl{
    0xDBF4AD6A, 0x4A4B, 0x4E77, {0x97, 0x85, 0x8D, 0x89, 0x33, 0x21, 0xBA, 0x99}};

// One column as AddColumn takes it.
struct ColumnRecord {
    const char* title;
    int number;
};

// What the control reports; the sink is the person-list panel (or a test).
class IPersonListEvents {
public:
    // Event 4: a row was double-clicked; the address last given to AddRow for it.
    virtual void OnRowDoubleClick(const PlayerInfo* person) = 0;

protected:
    ~IPersonListEvents() = default;
};

class IPersonListControl : public IUnknown {
public:
    static constexpr int kAvatarRecordSize = 176;

    // Where the events go; nullptr drops them.
    virtual void SetEventSink(IPersonListEvents* sink) = 0;

    // 7: heads (16 x 16, by head picture number) and a second list, which is kept and not drawn.
    virtual HRESULT SetImageLists(HIMAGELIST heads, HIMAGELIST second) = 0;
    // 8: a row from the record; the row of a user id already listed is replaced.
    virtual HRESULT AddRow(const PlayerInfo* person) = 0;
    // 9, 10: the list's background and that of the local user's row.
    virtual HRESULT SetBackColor(COLORREF colour) = 0;
    virtual HRESULT SetSelfRowBackColor(COLORREF colour) = 0;
    // 11, 12: the marks at the start of the seated players' and of the watchers' rows.
    virtual HRESULT SetPlayerMarkColor(COLORREF colour) = 0;
    virtual HRESULT SetWatcherMarkColor(COLORREF colour) = 0;
    // 13, 14, 15: the clicked row's background and text, and the text of the other rows.
    virtual HRESULT SetSelectedBackColor(COLORREF colour) = 0;
    virtual HRESULT SetSelectedTextColor(COLORREF colour) = 0;
    virtual HRESULT SetTextColor(COLORREF colour) = 0;
    // 16: the set-up is done; the list is drawn again.
    virtual HRESULT CompleteSetup() = 0;
    // 21: the local user, whose row takes the own-row background.
    virtual HRESULT SetSelectedPerson(const PlayerInfo* person) = 0;
    // 23: removes that person's row (by user id); S_FALSE when none was listed.
    virtual HRESULT RemoveRow(const PlayerInfo* person) = 0;
    // 24: a column 0-7; a number seen before renames it. 25: forgets the columns.
    virtual HRESULT AddColumn(const ColumnRecord* column) = 0;
    virtual HRESULT PrepareColumns() = 0;
    // 26.
    virtual HRESULT ClearRows() = 0;
    // 28: a picture under the rows; only 0 (none) is taken, anything else is E_NOTIMPL.
    virtual HRESULT SetBackgroundImage(HBITMAP bitmap) = 0;
    // 30: once after creation; E_INVALIDARG for any value but 5.
    virtual HRESULT Setup(int value) = 0;
    // 35: the avatar record of the person it names (user id at its start), kept per user; size
    // must be kAvatarRecordSize.
    virtual HRESULT SetAvatarRecord(const AvatarRecord* record, int size) = 0;
};

// Makes the person-list control known by its class id, so that a window can host it.
void RegisterPersonListControl();
