/*
 * Keeps one process-wide list of class ids, ProgIDs and factories, searched from the front.
 * CLSIDFromProgID turns a UTF-16 ProgID into the class id that Create needs to run the factory.
 * The list must not be changed while another thread uses it.
 */
#include "platform/com/ClassRegistry.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

#include "platform/base/Gbk.h"

CClassRegistry& CClassRegistry::Instance() {
    // Never destroyed: objects may still be made or released while the program exits.
    static auto* registry = new CClassRegistry;
    return *registry;
}

void CClassRegistry::Register(REFCLSID clsid, const char* progId, Factory factory) {
    // Removing first keeps at most one entry for a class id.
    Unregister(clsid);
    m_entries.push_back(Entry{clsid, progId != nullptr ? progId : "", std::move(factory)});
}

void CClassRegistry::Unregister(REFCLSID clsid) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.clsid == clsid; });
}

IUnknown* CClassRegistry::Create(REFCLSID clsid) const {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.clsid == clsid; });
    return it != m_entries.end() ? it->factory() : nullptr;
}

bool CClassRegistry::FindProgId(const char* progId, CLSID* clsid) const {
    for (const Entry& e : m_entries) {
        // Entries without a ProgID are skipped, so an empty name finds nothing. Case is ignored,
        // and of two equal ProgIDs the earlier entry wins.
        if (!e.progId.empty() && strcasecmp(e.progId.c_str(), progId) == 0) {
            *clsid = e.clsid;
            return true;
        }
    }
    return false;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
    if (progId == nullptr || clsid == nullptr) {
        return E_INVALIDARG;
    }
    std::string name = Gbk::FromUtf16(std::u16string_view(progId));
    if (!CClassRegistry::Instance().FindProgId(name.c_str(), clsid)) {
        *clsid = GUID_NULL;
        return CO_E_CLASSSTRING;
    }
    return S_OK;
}
