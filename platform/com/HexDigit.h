// Hexadecimal digits as the GUID texts and the transport's byte arguments write them.
#pragma once

// The digit's value, of either case; -1 for any other character.
int HexDigit(char c);
