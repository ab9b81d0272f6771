/*
 * Turns an HRESULT into a _com_error and throws it. The text is looked up once on construction and
 * stored, so the pointer from ErrorMessage lasts as long as the object.
 */
#include "platform/com/ComError.h"

namespace {

CString MessageOf(HRESULT hr) {
    switch (hr) {
        case S_OK:
            return "No error";
        case E_NOTIMPL:
            return "Not implemented";
        case E_NOINTERFACE:
            return "No such interface supported";
        case E_POINTER:
            return "Invalid pointer";
        case E_FAIL:
            return "Unspecified error";
        case E_OUTOFMEMORY:
            return "Out of memory";
        case E_INVALIDARG:
            return "The parameter is incorrect";
        case REGDB_E_CLASSNOTREG:
            return "Class not registered";
        case CO_E_CLASSSTRING:
            return "Invalid class string";
        default: {
            CString text;
            // Unsigned, so that -2147483647 prints as 0x80000001.
            text.Format("Unknown error 0x%08X", static_cast<unsigned>(hr));
            return text;
        }
    }
}

}  // namespace

_com_error::_com_error(HRESULT hr) : m_hr(hr), m_message(MessageOf(hr)) {}

// A NULL source or description is stored as an empty string.
_com_error::_com_error(HRESULT hr, const char* source, const char* description)
    : m_hr(hr), m_message(MessageOf(hr)), m_source(source), m_description(description) {}

void _com_issue_error(HRESULT hr) {
    // The type has no std::exception base, so only a handler for _com_error or a catch-all gets
    // it.
    throw _com_error(hr);
}
