// The lobby's launch file: what the lobby stand-in asks of the table, one step a line, read
// whole before anything is sent, so that a file with an error makes no call. "#" starts a comment
// outside quotes.
//
//   person <name> <field>=<value> ...   a person of the roster: PERSON's fields by name, numbers
//                                       or "quoted" texts; fields left out are 0 or empty
//   create <object>                     a new StartGame object, named for the steps below
//   advise <object>                     a sink on its events; events are printed as they come
//   call <object> <method> <arg> ...    a method of IStartGame by name, its arguments in order
//   wait-event                          waits for the next event
//   release <object>
//
// An argument for a short or long is a number (a short takes -32768 to 65535, the upper half
// meant unsigned); for a short* a number or null; for a record a "quoted" text (UTF-8 in the
// file, GBK in the record, at most the record's size), a person's name (for a PERSON), null, or
// hex:<bytes> sent as they are, whatever their number. Texts know \" and \\.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/com/TypeLib.h"

struct LaunchStep {
    enum class Kind { Create, Advise, Call, WaitEvent, Release };
    Kind kind;
    std::string object;
    // For a call: the method and its arguments as the transport's tokens.
    std::string method;
    DISPID dispid = 0;
    std::vector<std::string> tokens;
    int line = 0;
};

class CLaunchFile {
public:
    // The steps of the text; nullopt, with the line and the reason, for a file with an error.
    static std::optional<std::vector<LaunchStep>> Parse(const std::string& text, const TypeInterface& type,
                                                        std::string* problem);
};
