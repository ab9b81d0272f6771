#include "tests/support/FakeFlashPlayer.h"

#include "platform/com/ClassRegistry.h"

namespace {

std::vector<std::string> g_movies;
int g_alive = 0;

}  // namespace

void CFakeFlashPlayer::Register(bool withInterface) {
    g_movies.clear();
    CClassRegistry::Instance().Register(kClsid, kShockwaveFlashProgId,
                                        [withInterface] { return new CFakeFlashPlayer(withInterface); });
}

void CFakeFlashPlayer::Unregister() {
    CClassRegistry::Instance().Unregister(kClsid);
}

const std::vector<std::string>& CFakeFlashPlayer::Movies() {
    return g_movies;
}

int CFakeFlashPlayer::Alive() {
    return g_alive;
}

CFakeFlashPlayer::CFakeFlashPlayer(bool withInterface) : m_bWithInterface(withInterface) {
    ++g_alive;
}

CFakeFlashPlayer::~CFakeFlashPlayer() {
    --g_alive;
}

HRESULT CFakeFlashPlayer::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || (iid == IID_IShockwaveFlash && m_bWithInterface)) {
        AddRef();
        *object = static_cast<IShockwaveFlash*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CFakeFlashPlayer::put_Movie(BSTR path) {
    if (path == nullptr) {
        return E_POINTER;
    }
    g_movies.push_back(static_cast<const char*>(_bstr_t(static_cast<const OLECHAR*>(path))));
    return S_OK;
}
