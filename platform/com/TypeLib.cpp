#include "platform/com/TypeLib.h"

#include <charconv>
#include <map>
#include <memory>
#include <sstream>

#include "platform/base/Gbk.h"
#include "platform/registry/Registry.h"
#include "platform/res/Resources.h"

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ReadNumber(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

// "short num, GAMESTR* str" into parameters; false on an unknown type or a missing name.
bool ReadParams(const std::string& text, const std::vector<std::pair<std::string, ULONG>>& records,
                std::vector<TypeParam>& params) {
    std::string rest = Trim(text);
    if (rest.empty()) {
        return true;
    }
    std::stringstream list(rest);
    std::string item;
    while (std::getline(list, item, ',')) {
        std::istringstream words(item);
        std::string type;
        TypeParam param;
        std::string extra;
        if (!(words >> type >> param.name) || (words >> extra)) {
            return false;
        }
        if (type == "short") {
            param.vt = VT_I2;
        } else if (type == "long") {
            param.vt = VT_I4;
        } else if (type == "short*") {
            param.vt = VT_BYREF | VT_I2;
        } else if (type.size() > 1 && type.back() == '*') {
            const std::string name = type.substr(0, type.size() - 1);
            bool found = false;
            for (const auto& [record, size] : records) {
                if (record == name) {
                    param.vt = VT_RECORD;
                    param.record = name;
                    param.cbRecord = size;
                    found = true;
                }
            }
            if (!found) {
                return false;
            }
        } else {
            return false;
        }
        params.push_back(std::move(param));
    }
    return true;
}

}  // namespace

const TypeMethod* TypeInterface::Find(DISPID dispid) const {
    for (const TypeMethod& m : methods) {
        if (m.dispid == dispid) {
            return &m;
        }
    }
    return nullptr;
}

const TypeMethod* TypeInterface::Find(const std::string& wanted) const {
    for (const TypeMethod& m : methods) {
        if (m.name == wanted) {
            return &m;
        }
    }
    return nullptr;
}

const CTypeLib* CTypeLib::FromResource(UINT id) {
    static std::map<UINT, std::unique_ptr<CTypeLib>> loaded;
    auto it = loaded.find(id);
    if (it == loaded.end()) {
        std::unique_ptr<CTypeLib> library;
        if (HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), "TYPELIB")) {
            const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
            if (bytes != nullptr) {
                int bad = 0;
                if (auto parsed = Parse(std::string(bytes, SizeofResource(nullptr, resource)), &bad)) {
                    library = std::make_unique<CTypeLib>(std::move(*parsed));
                }
            }
        }
        it = loaded.emplace(id, std::move(library)).first;
    }
    return it->second.get();
}

std::optional<CTypeLib> CTypeLib::Parse(const std::string& text, int* badLine) {
    CTypeLib library;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&] {
        if (badLine != nullptr) {
            *badLine = number;
        }
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        std::istringstream fields(rest);
        if (keyword == "library") {
            std::string guid;
            if (!(fields >> library.m_name >> library.m_version >> guid) ||
                !GuidFromText(guid, &library.m_libid)) {
                return fail();
            }
            std::getline(fields, library.m_helpText);
            library.m_helpText = Trim(library.m_helpText);
        } else if (keyword == "record") {
            std::string name;
            std::string size;
            long long value = 0;
            if (!(fields >> name >> size) || !ReadNumber(size, value) || value <= 0 || value > 65536) {
                return fail();
            }
            library.m_records.emplace_back(name, static_cast<ULONG>(value));
        } else if (keyword == "interface" || keyword == "dispinterface") {
            TypeInterface type;
            std::string guid;
            if (!(fields >> type.name >> guid) || !GuidFromText(guid, &type.iid)) {
                return fail();
            }
            library.m_interfaces.push_back(std::move(type));
        } else if (keyword == "method") {
            TypeMethod method;
            std::string id;
            long long value = 0;
            if (library.m_interfaces.empty() || !(fields >> id >> method.name) || !ReadNumber(id, value) ||
                value < 1 || value > 0x7FFFFFFF) {
                return fail();
            }
            method.dispid = static_cast<DISPID>(value);
            std::string params;
            std::getline(fields, params);
            TypeInterface& owner = library.m_interfaces.back();
            if (!ReadParams(params, library.m_records, method.params) ||
                owner.Find(method.dispid) != nullptr) {
                return fail();
            }
            owner.methods.push_back(std::move(method));
        } else if (keyword == "coclass") {
            TypeCoclass coclass;
            std::string guid;
            if (!(fields >> coclass.name >> guid) || !GuidFromText(guid, &coclass.clsid)) {
                return fail();
            }
            std::getline(fields, coclass.description);
            coclass.description = Trim(coclass.description);
            library.m_coclasses.push_back(std::move(coclass));
        } else if (keyword == "implements" || keyword == "source") {
            std::string name;
            if (library.m_coclasses.empty() || !(fields >> name) || library.FindInterface(name) == nullptr) {
                return fail();
            }
            (keyword == "implements" ? library.m_coclasses.back().defaultInterface
                                     : library.m_coclasses.back().source) = name;
        } else {
            return fail();
        }
    }
    return library;
}

const TypeInterface* CTypeLib::FindInterface(const std::string& name) const {
    for (const TypeInterface& t : m_interfaces) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

const TypeInterface* CTypeLib::FindInterface(REFIID iid) const {
    for (const TypeInterface& t : m_interfaces) {
        if (t.iid == iid) {
            return &t;
        }
    }
    return nullptr;
}

HRESULT CTypeLib::CheckCall(const TypeInterface& type, DISPID dispid, REFIID riid, WORD flags,
                            const DISPPARAMS* params, std::vector<const VARIANT*>& args, UINT* argErr) {
    args.clear();
    if (riid != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    const TypeMethod* method = type.Find(dispid);
    if ((flags & DISPATCH_METHOD) == 0 || method == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (params == nullptr) {
        return E_INVALIDARG;
    }
    if (params->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    const std::size_t count = method->params.size();
    if (params->cArgs != count) {
        return DISP_E_BADPARAMCOUNT;
    }
    if (count > 0 && params->rgvarg == nullptr) {
        return E_INVALIDARG;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t place = count - 1 - i;
        const VARIANT& v = params->rgvarg[place];
        const TypeParam& p = method->params[i];
        const bool fits =
            v.vt == p.vt && (v.vt != VT_RECORD || v.pvRecord == nullptr || v.cbRecord == p.cbRecord);
        if (!fits) {
            args.clear();
            if (argErr != nullptr) {
                *argErr = static_cast<UINT>(place);
            }
            return DISP_E_TYPEMISMATCH;
        }
        args.push_back(&v);
    }
    return S_OK;
}

namespace {

// The key below HKEY_CLASSES_ROOT made, with its default text and one more text value when named.
bool WriteKey(const std::string& name, const std::string& text, const char* valueName = nullptr,
              const std::string& value = "") {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool written = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    if (written && valueName != nullptr) {
        written = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return written;
}

}  // namespace

HRESULT CTypeLib::Register(const std::string& modulePath) const {
    const std::string libid = GuidToText(m_libid);
    const std::string version = "TypeLib\\" + libid + "\\" + m_version;
    const std::size_t slash = Gbk::ReverseFindBackslash(modulePath);
    const std::string folder = slash != std::string::npos ? modulePath.substr(0, slash + 1) : "";
    bool written = WriteKey(version, m_helpText) && WriteKey(version + "\\0\\win32", modulePath) &&
                   WriteKey(version + "\\FLAGS", "0") && WriteKey(version + "\\HELPDIR", folder);
    for (const TypeInterface& type : m_interfaces) {
        const std::string key = "Interface\\" + GuidToText(type.iid);
        written =
            written && WriteKey(key, type.name) && WriteKey(key + "\\TypeLib", libid, "Version", m_version);
    }
    return written ? S_OK : E_FAIL;
}

HRESULT CTypeLib::Unregister() const {
    RegDeleteKey(HKEY_CLASSES_ROOT, ("TypeLib\\" + GuidToText(m_libid)).c_str());
    for (const TypeInterface& type : m_interfaces) {
        RegDeleteKey(HKEY_CLASSES_ROOT, ("Interface\\" + GuidToText(type.iid)).c_str());
    }
    return S_OK;
}
