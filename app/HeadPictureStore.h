// The users' head pictures: the icons of the head-picture library that the platform's lobby
// installs in its folder. A user's head picture is the icon at the index of his head picture
// number. The library and its icons stay loaded until the process ends; a load that failed is
// tried again at the next EnsureHeadPictures.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class HeadPictureStore {
public:
    // Loads the head pictures when no library is loaded yet.
    void EnsureHeadPictures();
    // Reads the lobby's folder (without one it says so in a message box), opens the library there
    // and appends its icons "IDI_0" ... "IDI_<n - 1>", n from its string 1, an icon missing from it
    // as NULL. False when there is no folder or no library.
    bool LoadHeadPictures();
    // The head picture of that number, NULL when the library has none of it.
    HICON GetHeadPicture(int headPicId) const;

    std::vector<HICON> m_icons;
    // Nothing fills it; the person list builds its second image list from it.
    std::vector<HICON> m_secondIcons;
    std::vector<HMODULE> m_libraries;
};
