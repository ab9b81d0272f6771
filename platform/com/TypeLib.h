// A type library: the interfaces of the program's automation objects with their dispatch ids and
// argument kinds, and the records they take with their sizes. It is read from a text resource (type
// TYPELIB), one item a line, "#" starting a comment:
//
//   library <name> <major>.<minor> <libid> <help text>
//   record <name> <size in bytes>
//   interface <name> <iid> dual          (a dual interface, derived from IDispatch)
//   dispinterface <name> <iid>           (a dispatch interface, such as an event interface)
//   method <dispid> <name> [<type> <argument name>, ...]     (a member of the interface above)
//   coclass <name> <clsid> <description>
//   implements <interface> default | source <dispinterface> default     (of the coclass above)
//
// An argument's type is short, long, short* or a record's name followed by "*". The same
// description checks the calls Invoke takes and tells a client what to send.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/com/Dispatch.h"

struct TypeParam {
    // VT_I2, VT_I4, VT_BYREF | VT_I2, or VT_RECORD for a record passed by pointer.
    VARTYPE vt = VT_EMPTY;
    // A record's name and size.
    std::string record;
    ULONG cbRecord = 0;
    std::string name;
};

struct TypeMethod {
    DISPID dispid = 0;
    std::string name;
    std::vector<TypeParam> params;
};

struct TypeInterface {
    std::string name;
    IID iid{};
    std::vector<TypeMethod> methods;

    const TypeMethod* Find(DISPID dispid) const;
    const TypeMethod* Find(const std::string& name) const;
};

struct TypeCoclass {
    std::string name;
    CLSID clsid{};
    std::string description;
    std::string defaultInterface;
    std::string source;
};

class CTypeLib {
public:
    // The library in the program's TYPELIB resource of that id, read once; null when the resource is
    // missing or does not read as a type library.
    static const CTypeLib* FromResource(UINT id);
    // Null, with the number of the first bad line, for text that is not a type library.
    static std::optional<CTypeLib> Parse(const std::string& text, int* badLine);

    const std::string& GetName() const { return m_name; }
    const GUID& GetLibId() const { return m_libid; }
    const TypeInterface* FindInterface(const std::string& name) const;
    const TypeInterface* FindInterface(REFIID iid) const;
    const std::vector<TypeCoclass>& GetCoclasses() const { return m_coclasses; }

    // Records the library for the module (a Windows-form path) under HKEY_CLASSES_ROOT
    // "TypeLib\<libid>\<version>" (the help text; "0\win32" the module, "FLAGS" 0, "HELPDIR" its
    // folder) and each interface under "Interface\<iid>" (its name; "TypeLib" the libid with the
    // value "Version"). E_FAIL at the first key or value that cannot be written.
    HRESULT Register(const std::string& modulePath) const;
    // Deletes "TypeLib\<libid>" and the interfaces' keys; missing keys are no failure.
    HRESULT Unregister() const;

    // Checks an Invoke against the interface: the interface asked for (IID_NULL), a method call, a
    // known dispatch id, no named arguments, the argument count, and each argument's kind and (for a
    // record that is given) size. On success args holds the arguments in declared order; on a kind
    // that does not fit, argErr (when given) names the argument's place in rgvarg.
    static HRESULT CheckCall(const TypeInterface& type, DISPID dispid, REFIID riid, WORD flags,
                             const DISPPARAMS* params, std::vector<const VARIANT*>& args, UINT* argErr);

private:
    std::string m_name;
    GUID m_libid{};
    std::string m_version;
    std::string m_helpText;
    std::vector<std::pair<std::string, ULONG>> m_records;
    std::vector<TypeInterface> m_interfaces;
    std::vector<TypeCoclass> m_coclasses;
};
