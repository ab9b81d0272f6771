/*
 * Maps user ids to borrowed person records and turns comma-separated INI values into rectangles,
 * sizes, points and integers. The ReadIni functions share ReadFields and differ in buffer room and
 * field count. The local user is held as an id, so GetMySelf looks him up in the map AddPlayer
 * fills and follows a replaced record.
 */
#include "show/BaseTool.h"

#include <cstdlib>
#include <string_view>

#include "app/DecimalValue.h"
#include "app/LobbyInstall.h"
#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/PrivateProfile.h"

namespace {

// The value buffers, terminator included.
constexpr DWORD kRectRoom = 25;
constexpr DWORD kPairRoom = 12;
constexpr DWORD kIntRoom = 10;


// The value of the key, at most room - 1 characters, split into count fields by the comma rule.
void ReadFields(LPCTSTR section, LPCTSTR key, LPCTSTR file, DWORD room, int* fields, int count) {
    // Sized for the largest room, so no caller may pass a room above kRectRoom.
    char buffer[kRectRoom] = {};
    GetPrivateProfileString(section, key, "", buffer, room, file);
    std::string_view rest(buffer);
    for (int i = 0; i < count - 1; ++i) {
        // With four fields "3,4" gives 3, 0, 0, 4: the first comma ends the 3, the next two fields
        // find none, and the last takes the remaining 4.
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            fields[i] = 0;
            continue;
        }
        fields[i] = DecimalValue(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    fields[count - 1] = DecimalValue(rest);
}

bool IsFolder(LPCTSTR path) {
    const DWORD attributes = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // separately.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool CBaseTool::GetAppPath(char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return false;
    }
    return ReadLobbyFolder(buffer, static_cast<DWORD>(size));
}

void CBaseTool::setMySelf(PlayerInfo* pPlayer) {
    if (pPlayer == nullptr) {
        return;
    }
    AddPlayer(pPlayer);
    m_nMySelfId = static_cast<std::int32_t>(pPlayer->id);
}

std::int32_t CBaseTool::GetMySelfId() {
    if (m_nMySelfId == 0 && !m_bToldNoMySelf) {
        // Set before the box opens: the box runs a message loop, and a paint handled there would
        // ask again.
        m_bToldNoMySelf = true;
        AfxMessageBox("动作管理器没有调用setMySelf!");
    }
    return m_nMySelfId;
}

PlayerInfo* CBaseTool::GetMySelf() const {
    return m_nMySelfId == 0 ? nullptr : FindPlayer(m_nMySelfId);
}

void CBaseTool::AddPlayer(PlayerInfo* pPlayer) {
    if (pPlayer != nullptr) {
        m_mapPlayers[static_cast<std::int32_t>(pPlayer->id)] = pPlayer;
    }
}

PlayerInfo* CBaseTool::FindPlayer(std::int32_t nUserId) const {
    const auto found = m_mapPlayers.find(nUserId);
    return found != m_mapPlayers.end() ? found->second : nullptr;
}

bool CBaseTool::MakeDirectory(LPCTSTR path) const {
    if (path == nullptr || *path == '\0') {
        return false;
    }
    if (IsFolder(path)) {
        return true;
    }
    const std::string_view text(path);
    bool first = true;
    // Steps by whole GBK characters, because the second byte of one can equal a backslash.
    for (std::size_t i = 0; i < text.size(); i += Gbk::CharLength(text, i)) {
        if (text[i] != '\\') {
            continue;
        }
        if (first) {
            first = false;
            continue;
        }
        // For "C:\a\b" the backslash after the drive is skipped, the second one makes "C:\a", and
        // the whole path is made after the loop.
        const std::string prefix(text.substr(0, i));
        if (CreateDirectory(prefix.c_str(), nullptr)) {
            SetFileAttributes(prefix.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    // The whole path is the last prefix, unless it ends in a backslash and was made above.
    if (!first && text.back() != '\\' && CreateDirectory(path, nullptr)) {
        SetFileAttributes(path, FILE_ATTRIBUTE_NORMAL);
    }
    // Failed creations above are ignored, since an existing prefix fails too; this check alone
    // decides the result.
    return IsFolder(path);
}

int CBaseTool::ReadIniRect(LPCTSTR section, LPCTSTR key, RECT& rect, LPCTSTR file) {
    int ltrb[4];
    ReadFields(section, key, file, kRectRoom, ltrb, 4);
    rect = RECT{ltrb[0], ltrb[1], ltrb[2], ltrb[3]};
    return 1;
}

int CBaseTool::ReadIniSize(LPCTSTR section, LPCTSTR key, SIZE& size, LPCTSTR file) {
    int pair[2];
    ReadFields(section, key, file, kPairRoom, pair, 2);
    size = SIZE{pair[0], pair[1]};
    return 1;
}

int CBaseTool::ReadIniPoint(LPCTSTR section, LPCTSTR key, POINT& point, LPCTSTR file) {
    int pair[2];
    ReadFields(section, key, file, kPairRoom, pair, 2);
    point = POINT{pair[0], pair[1]};
    return 1;
}

int CBaseTool::ReadIniInt(LPCTSTR section, LPCTSTR key, int& value, LPCTSTR file) {
    ReadFields(section, key, file, kIntRoom, &value, 1);
    return 1;
}
