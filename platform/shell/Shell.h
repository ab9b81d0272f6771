// Opening web pages and starting programs. Both start the program with an argument list, never
// through a shell, and detached: nothing waits for it, nothing is left to reap, and it inherits no
// descriptor but the standard three.
#pragma once

#include <string>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define SW_SHOWNORMAL 1

// ShellExecute's results up to 32 are failures; ERROR_FILE_NOT_FOUND and ERROR_BAD_FORMAT also occur.
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// Only the verb "open" (or none) of "IExplore.exe", with an http or https address as the
// parameters: the address goes to the browser that TARVIK_BROWSER names (a path, or a name looked up
// on PATH), xdg-open by default. Other files and verbs are refused with SE_ERR_NOASSOC, other
// addresses with SE_ERR_ACCESSDENIED. Above 32 when the browser was started.
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       INT show);

// Starts the command line `"<program path>" <rest>` without waiting: the path in Windows form, mapped
// like every path, and the rest, blanks and line breaks included, handed over unchanged as the one
// argument (`"<program path>"` alone gives none). The program finds the copy-data endpoint's address
// in TARVIK_COPYDATA (none while no endpoint is open). Above 31 when the program was started.
UINT WinExec(LPCSTR commandLine, UINT show);

// The environment variable, and the address WinExec hands over in it; empty: the variable is not set
// for the programs it starts.
inline constexpr char kCopyDataVariable[] = "TARVIK_COPYDATA";
void SetCopyDataAddress(const std::string& address);
