// Numbers in the INI files of the settings, the skin and the lobby.
#pragma once

#include <string_view>

// Leading white space, an optional sign, the digits up to the first other character; 0 without
// digits, and the nearest int for a number out of its range.
int DecimalValue(std::string_view text);
