// The person-list control: a header of the columns, then one row a person with the head picture
// and the person's cells, scrolled with its scroll bar, the wheel and the arrow and page keys. The
// local user's row has its own background; a clicked row is selected, in the selected colours; a
// double click reports the row's record address.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/controls/HostedControl.h"
#include "platform/controls/PersonList.h"
#include "platform/mfc/controls/ScrollBarPart.h"

// Keeps the list's whole state in one object: the columns, the rows read from the persons'
// records, the avatar records and the colours. The list calls come in through the overridden
// interface methods and the window messages through Handle, both working on the same fields. The
// local user and the selection are held as ids, and IndexOf turns an id into a position in m_rows.
class CPersonListControl : public CHostedControl<IPersonListControl> {
public:
    static constexpr int kColumns = 8;

    CPersonListControl();

    // No reference is taken here, so the caller has to keep the sink alive for as long as the
    // control may report to it.
    void SetEventSink(IPersonListEvents* sink) override { m_pSink = sink; }
    HRESULT SetImageLists(HIMAGELIST heads, HIMAGELIST second) override;
    HRESULT AddRow(const PlayerInfo* person) override;
    HRESULT SetBackColor(COLORREF colour) override { return SetColour(m_crBack, colour); }
    HRESULT SetSelfRowBackColor(COLORREF colour) override { return SetColour(m_crSelfBack, colour); }
    HRESULT SetPlayerMarkColor(COLORREF colour) override { return SetColour(m_crPlayerMark, colour); }
    HRESULT SetWatcherMarkColor(COLORREF colour) override { return SetColour(m_crWatcherMark, colour); }
    HRESULT SetSelectedBackColor(COLORREF colour) override { return SetColour(m_crSelectedBack, colour); }
    HRESULT SetSelectedTextColor(COLORREF colour) override { return SetColour(m_crSelectedText, colour); }
    HRESULT SetTextColor(COLORREF colour) override { return SetColour(m_crText, colour); }
    HRESULT CompleteSetup() override;
    HRESULT SetSelectedPerson(const PlayerInfo* person) override;
    HRESULT RemoveRow(const PlayerInfo* person) override;
    HRESULT AddColumn(const ColumnRecord* column) override;
    HRESULT PrepareColumns() override;
    HRESULT ClearRows() override;
    HRESULT SetBackgroundImage(HBITMAP bitmap) override;
    HRESULT Setup(int value) override;
    HRESULT SetAvatarRecord(const AvatarRecord* record, int size) override;

protected:
    ~CPersonListControl() override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The cells are strings the row owns, while address is a bare pointer that does not keep the
    // person's record alive.
    struct Row {
        std::uint32_t id;
        const PlayerInfo* address;
        short head;
        bool seated;
        bool watching;
        std::array<std::string, kColumns> cells;
    };

    static Row ReadRow(const PlayerInfo* person);
    // Takes the field by reference, so the seven colour setters share this one path.
    HRESULT SetColour(COLORREF& field, COLORREF colour);
    int RowAt(CPoint point) const;
    int HeaderHeight() const;
    int RowHeight() const;
    int VisibleRows() const;
    int IndexOf(std::uint32_t id) const;
    void RowsChanged();
    void ScrollTo(int first);
    void Select(int row);
    void Paint();

    IPersonListEvents* m_pSink = nullptr;
    HFONT m_hFont;
    HIMAGELIST m_hHeads = nullptr;
    HIMAGELIST m_hSecond = nullptr;
    // Ordered by key, so a walk goes in ascending key order whatever the order of adding.
    std::map<int, std::string> m_columns;
    std::vector<Row> m_rows;
    // Held by id apart from m_rows, each record as its own array of bytes.
    std::map<std::uint32_t, std::array<BYTE, kAvatarRecordSize>> m_avatars;
    bool m_bHasSelf = false;
    std::uint32_t m_nSelfId = 0;
    // The flag says whether m_nSelectedId counts, so 0 need not stand for no selection. An id also
    // stays right when rows before it go, where an index would shift.
    bool m_bHasSelected = false;
    std::uint32_t m_nSelectedId = 0;
    CScrollBarPart m_scroll;

    // The colours have no initialisers here, nor has m_hFont, so the constructor has to set them
    // before anything reads them.
    COLORREF m_crBack;
    COLORREF m_crSelfBack;
    COLORREF m_crPlayerMark;
    COLORREF m_crWatcherMark;
    COLORREF m_crSelectedBack;
    COLORREF m_crSelectedText;
    COLORREF m_crText;
};
