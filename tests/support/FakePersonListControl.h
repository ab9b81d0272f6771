// A person-list control for tests, registered under the person-list control's class id in place
// of the real one. It records every call as one line of text, in order, and raises its event when
// a test asks. Colours read "r,g,b"; a record reads as its user id.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/PersonList.h"

class CFakePersonListControl : public CRefCounted<IPersonListControl> {
public:
    static void Register(bool withInterface = true);
    static void Unregister();
    static CFakePersonListControl* Last();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    void SetEventSink(IPersonListEvents* sink) override { m_pSink = sink; }
    HRESULT SetImageLists(HIMAGELIST heads, HIMAGELIST second) override;
    HRESULT AddRow(const PlayerInfo* person) override;
    HRESULT SetBackColor(COLORREF colour) override { return Colour("SetBackColor", colour); }
    HRESULT SetSelfRowBackColor(COLORREF colour) override { return Colour("SetSelfRowBackColor", colour); }
    HRESULT SetPlayerMarkColor(COLORREF colour) override { return Colour("SetPlayerMarkColor", colour); }
    HRESULT SetWatcherMarkColor(COLORREF colour) override { return Colour("SetWatcherMarkColor", colour); }
    HRESULT SetSelectedBackColor(COLORREF colour) override { return Colour("SetSelectedBackColor", colour); }
    HRESULT SetSelectedTextColor(COLORREF colour) override { return Colour("SetSelectedTextColor", colour); }
    HRESULT SetTextColor(COLORREF colour) override { return Colour("SetTextColor", colour); }
    HRESULT CompleteSetup() override { return Call("CompleteSetup()"); }
    HRESULT SetSelectedPerson(const PlayerInfo* person) override;
    HRESULT RemoveRow(const PlayerInfo* person) override;
    HRESULT AddColumn(const ColumnRecord* column) override;
    HRESULT PrepareColumns() override { return Call("PrepareColumns()"); }
    HRESULT ClearRows() override { return Call("ClearRows()"); }
    HRESULT SetBackgroundImage(HBITMAP bitmap) override;
    HRESULT Setup(int value) override { return Call("Setup(" + std::to_string(value) + ")"); }
    HRESULT SetAvatarRecord(const AvatarRecord* record, int size) override;

    // The answer every method gives from now on (S_OK at first).
    void FailWith(HRESULT result) { m_nResult = result; }
    void RaiseDoubleClick(const PlayerInfo* person);

    std::vector<std::string> calls;
    // The addresses AddRow was given, in order.
    std::vector<const PlayerInfo*> added;
    // The avatar records, as given.
    std::vector<std::vector<BYTE>> avatars;

private:
    explicit CFakePersonListControl(bool withInterface);
    ~CFakePersonListControl() override;
    HRESULT Call(std::string line);
    HRESULT Colour(const char* name, COLORREF colour);
    static std::string Person(const void* record);

    bool m_bWithInterface;
    IPersonListEvents* m_pSink = nullptr;
    HRESULT m_nResult = S_OK;
};
