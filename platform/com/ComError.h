// _com_error: the error the wrappers of hosted controls and COM objects raise for a failed call;
// E_POINTER when there is no interface to call.
#pragma once

#include "platform/base/String.h"
#include "platform/com/Hresult.h"

class _com_error {
public:
    explicit _com_error(HRESULT hr);
    _com_error(HRESULT hr, const char* source, const char* description);

    HRESULT Error() const { return m_hr; }
    // The text of the code, "Unknown error 0x80001234" for codes without one.
    const char* ErrorMessage() const { return m_message; }
    CString Source() const { return m_source; }
    CString Description() const { return m_description; }

private:
    HRESULT m_hr;
    CString m_message;
    CString m_source;
    CString m_description;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
