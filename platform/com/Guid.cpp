#include "platform/com/Guid.h"

#include <cstdio>

#include "platform/com/HexDigit.h"

std::string GuidToText(REFGUID guid) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

bool GuidFromText(std::string_view text, GUID* guid) {
    constexpr std::string_view kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (guid == nullptr || text.size() != kShape.size()) {
        return false;
    }
    BYTE bytes[16];
    int n = 0;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != 'X') {
            if (text[i] != kShape[i]) {
                return false;
            }
            continue;
        }
        const int d = HexDigit(text[i]);
        if (d < 0) {
            return false;
        }
        if (n % 2 == 0) {
            bytes[n / 2] = static_cast<BYTE>(d << 4);
        } else {
            bytes[n / 2] |= static_cast<BYTE>(d);
        }
        ++n;
    }
    guid->Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
    guid->Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid->Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) {
        guid->Data4[i] = bytes[8 + i];
    }
    return true;
}
