/*
 * Collects the icons of the lobby's library in a vector indexed by picture number.
 * EnsureHeadPictures takes a recorded library as the sign that loading is done, so
 * LoadHeadPictures records it last; calling the latter directly a second time appends another set
 * behind the first.
 */
#include "app/HeadPictureStore.h"

#include <cstdlib>

#include "app/LobbyInstall.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceLibrary.h"
#include "platform/res/Resources.h"

namespace {

// The folder as the lobby records it, and the count as the library holds it (4 digits at most).
constexpr DWORD kFolderRoom = 200;
constexpr int kCountRoom = 5;
constexpr UINT kCountString = 1;

}  // namespace

void HeadPictureStore::EnsureHeadPictures() {
    if (m_libraries.empty()) {
        LoadHeadPictures();
    }
}

bool HeadPictureStore::LoadHeadPictures() {
    char folder[kFolderRoom];
    if (!ReadLobbyFolder(folder, sizeof folder)) {
        AfxMessageBox("没有游戏安装大厅，不能单独运行该程序");
        return false;
    }
    HMODULE library = LoadLibrary(CString(folder) + kLobbyHeadPictures);
    if (library == nullptr) {
        return false;
    }
    char count[kCountRoom] = {};
    // Without the string the zeroed buffer gives a count of 0: no icons, yet the library counts as
    // loaded.
    LoadString(library, kCountString, count, sizeof count);
    const int n = std::atoi(count);
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format("IDI_%d", i);
        // A NULL is kept as well, since leaving it out would shift the numbers of the icons after
        // it.
        m_icons.push_back(LoadIcon(library, name));
    }
    m_libraries.push_back(library);
    return true;
}

HICON HeadPictureStore::GetHeadPicture(int headPicId) const {
    if (headPicId < 0 || static_cast<std::size_t>(headPicId) >= m_icons.size()) {
        return nullptr;
    }
    return m_icons[static_cast<std::size_t>(headPicId)];
}
