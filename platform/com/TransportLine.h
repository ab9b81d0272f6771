// The lines of the local-server transport. Every request is one line, every line gets one answer
// line, fields are separated by one blank, numbers are decimal, and a line ends in "\n":
//
//   create                              -> ok <object>         a new object of the served class
//   advise <object>                     -> ok <cookie>         a sink on its default source
//   unadvise <object> <cookie>          -> ok
//   call <object> <dispid> [<arg> ...]  -> ok                  arguments first to last
//   release <object>                    -> ok
//   anything refused or failed          -> error <HRESULT as 8 hex digits>
//
// An argument is tagged with its kind: "i2:<n>" (short), "i4:<n>" (long), "pi2:<n>" or "pi2:null"
// (a pointer to a short), "rec:<hex>" or "rec:null" (a record by pointer, its bytes as two hex
// digits each, exactly the record's size). The server sends each event of an advised sink to the
// connection that advised it, between answers: "event <cookie> <dispid> [<arg> ...]".
// Lines are at most kMaxLine bytes with their "\n".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Dispatch.h"

namespace TransportLine {

inline constexpr std::size_t kMaxLine = 4096;

// An argument read from a line, with the storage its variant points into.
struct Argument {
    VARIANT v{};
    SHORT nShort = 0;
    bool bNull = false;
    std::vector<BYTE> bytes;
};

// The token of a variant of a kind the transport carries; nullopt for another kind.
std::optional<std::string> Token(const VARIANT& v);
// Arguments from tokens, in the same order; false for a token that is not well formed. The
// variants point into the arguments, which must not move afterwards.
bool ReadArguments(const std::vector<std::string_view>& tokens, std::vector<Argument>& args);

std::string HexOf(const void* bytes, std::size_t size);
std::string ErrorLine(HRESULT hr);
// The fields of a line, split at single blanks; empty fields make the line malformed (nullopt).
std::optional<std::vector<std::string_view>> Split(std::string_view line);
// A decimal number within [low, high], all of the field.
std::optional<long long> Number(std::string_view field, long long low, long long high);

}  // namespace TransportLine
