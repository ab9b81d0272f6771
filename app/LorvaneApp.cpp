/*
 * Passes head-picture loading on to the store and plays sounds embedded in the program.
 */
#include "app/LorvaneApp.h"

#include "platform/res/Resources.h"
#include "platform/sound/Sound.h"

bool CLorvaneApp::EnsureHeadPictures() {
    m_headPictures.EnsureHeadPictures();
    return true;
}

void CLorvaneApp::PlayWaveResource(UINT id) {
    HRSRC resource = FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE");
    if (resource == nullptr) {
        return;
    }
    // The resource's memory stays with the module, which an asynchronous sound needs after this
    // function has returned.
    PlaySound(static_cast<LPCSTR>(LockResource(LoadResource(nullptr, resource))), nullptr,
              SND_MEMORY | SND_ASYNC);
}
