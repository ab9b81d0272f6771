#include "tests/support/FakePersonListControl.h"

#include <cstdint>
#include <cstring>

#include "platform/com/ClassRegistry.h"

namespace {

CFakePersonListControl* g_last = nullptr;

}  // namespace

void CFakePersonListControl::Register(bool withInterface) {
    CClassRegistry::Instance().Register(CLSID_PersonListControl, nullptr, [withInterface] {
        return new CFakePersonListControl(withInterface);
    });
}

void CFakePersonListControl::Unregister() {
    CClassRegistry::Instance().Unregister(CLSID_PersonListControl);
}

CFakePersonListControl* CFakePersonListControl::Last() {
    return g_last;
}

CFakePersonListControl::CFakePersonListControl(bool withInterface) : m_bWithInterface(withInterface) {
    g_last = this;
}

CFakePersonListControl::~CFakePersonListControl() {
    if (g_last == this) {
        g_last = nullptr;
    }
}

HRESULT CFakePersonListControl::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || (iid == IID_IPersonListControl && m_bWithInterface)) {
        AddRef();
        *object = static_cast<IPersonListControl*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::string CFakePersonListControl::Person(const void* record) {
    if (record == nullptr) {
        return "null";
    }
    std::uint32_t id = 0;
    std::memcpy(&id, record, sizeof id);
    return std::to_string(id);
}

HRESULT CFakePersonListControl::Call(std::string line) {
    calls.push_back(std::move(line));
    return m_nResult;
}

HRESULT CFakePersonListControl::Colour(const char* name, COLORREF colour) {
    return Call(std::string(name) + "(" + std::to_string(GetRValue(colour)) + "," +
                std::to_string(GetGValue(colour)) + "," + std::to_string(GetBValue(colour)) + ")");
}

HRESULT CFakePersonListControl::SetImageLists(HIMAGELIST heads, HIMAGELIST second) {
    auto count = [](HIMAGELIST list) { return list != nullptr ? ImageList_GetImageCount(list) : -1; };
    return Call("SetImageLists(" + std::to_string(count(heads)) + "," + std::to_string(count(second)) + ")");
}

HRESULT CFakePersonListControl::AddRow(const PlayerInfo* person) {
    added.push_back(person);
    return Call("AddRow(" + Person(person) + ")");
}

HRESULT CFakePersonListControl::SetSelectedPerson(const PlayerInfo* person) {
    return Call("SetSelectedPerson(" + Person(person) + ")");
}

HRESULT CFakePersonListControl::RemoveRow(const PlayerInfo* person) {
    return Call("RemoveRow(" + Person(person) + ")");
}

HRESULT CFakePersonListControl::AddColumn(const ColumnRecord* column) {
    if (column == nullptr) {
        return Call("AddColumn(null)");
    }
    return Call("AddColumn(" + std::to_string(column->number) + "," +
                (column->title != nullptr ? column->title : "") + ")");
}

HRESULT CFakePersonListControl::SetBackgroundImage(HBITMAP bitmap) {
    return Call(bitmap == nullptr ? "SetBackgroundImage(0)" : "SetBackgroundImage(bitmap)");
}

HRESULT CFakePersonListControl::SetAvatarRecord(const AvatarRecord* record, int size) {
    if (record != nullptr && size > 0) {
        const auto* bytes = reinterpret_cast<const BYTE*>(record);
        avatars.emplace_back(bytes, bytes + size);
    }
    return Call("SetAvatarRecord(" + Person(record) + "," + std::to_string(size) + ")");
}

void CFakePersonListControl::RaiseDoubleClick(const PlayerInfo* person) {
    if (m_pSink != nullptr) {
        m_pSink->OnRowDoubleClick(person);
    }
}
