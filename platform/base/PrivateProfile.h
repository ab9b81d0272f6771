// The private-profile reader for the INI files of the lobby's install folder and the action and
// avatar skins: "[section]" headers, "key=value" lines, GBK text with CR LF or LF line ends.
#pragma once

#include "platform/base/WinTypes.h"

// Copies the value of key in section, or the default (NULL counts as "") when the file, the
// section or the key is missing. Section and key names compare without regard to ASCII case; the
// blanks around "=" and one pair of quotes around the value go; lines starting with ";" are
// comments; the first matching line wins. The copy is cut to size - 1 bytes without splitting a
// double-byte character and terminated; the result is the number of bytes copied. A NULL section
// or key (the enumerating forms) is not supported and reads as missing.
DWORD GetPrivateProfileString(LPCTSTR appName, LPCTSTR keyName, LPCTSTR defaultValue, LPTSTR returnedString,
                              DWORD size, LPCTSTR fileName);
