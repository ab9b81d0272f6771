#include "app/LobbyInstall.h"

#include <cstring>
#include <string>

#include "platform/registry/Registry.h"
#include "platform/wm/Window.h"

namespace {

const char kLobbyKey[] = "SoftWare\\Veltrano";
const char kFolderValue[] = "AppPath";
const char kSiteValue[] = "WebSite";
const char kTitleValue[] = "LobbyTitle";
// Room for any title a window shows.
constexpr DWORD kTitleRoom = 256;

enum class Text { Read, Missing, Unusable };

// A text value into the buffer, terminated; a value that is not a text or does not fit is unusable.
Text QueryText(HKEY key, const char* name, char* buffer, DWORD size) {
    DWORD type = REG_NONE;
    // Goes in as the room in the buffer; a longer value makes the call fail and ends in the
    // unusable branch.
    DWORD got = size;
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &got);
    if (result == ERROR_FILE_NOT_FOUND) {
        return Text::Missing;
    }
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        // Wipes what a failed read or a value of another type may have left.
        std::memset(buffer, 0, size);
        return Text::Unusable;
    }
    return Text::Read;
}

// A value of the lobby's key, cleared first; false, the buffer empty, when it is missing, empty or
// does not fit.
bool ReadLobbyText(const char* name, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return false;
    }
    std::memset(buffer, 0, size);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kLobbyKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    const bool read = QueryText(key, name, buffer, size) == Text::Read;
    RegCloseKey(key);
    return read && buffer[0] != '\0';
}

}  // namespace

bool ReadLobbyFolder(char* buffer, DWORD size) {
    return ReadLobbyText(kFolderValue, buffer, size);
}

bool ReadLobbySite(char* buffer, DWORD size) {
    return ReadLobbyText(kSiteValue, buffer, size);
}

bool RaiseLobbyWindow() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kLobbyKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    HWND lobby = nullptr;
    // Ends at a window found or a missing number. If title 1 has no window, title 2 is not a text
    // and title 3 is missing, all three are queried and the result is false.
    for (int n = 1; lobby == nullptr; ++n) {
        char title[kTitleRoom] = {};
        const Text text = QueryText(key, (kTitleValue + std::to_string(n)).c_str(), title, sizeof title);
        if (text == Text::Missing) {
            break;
        }
        // An empty title would find any window without one.
        if (text == Text::Read && title[0] != '\0') {
            lobby = FindWindow(nullptr, title);
        }
    }
    RegCloseKey(key);
    if (lobby == nullptr) {
        return false;
    }
    ShowWindow(lobby, SW_SHOWMAXIMIZED);
    SetForegroundWindow(lobby);
    return true;
}
