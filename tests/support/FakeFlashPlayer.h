// A Flash player for tests, registered under the player's ProgID with or without its interface.
// It records every movie it is given, across instances, until it is registered again.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/ShockwaveFlash.h"

class CFakeFlashPlayer : public CRefCounted<IShockwaveFlash> {
public:
    static constexpr CLSID kClsid{
        0x7C0F4F2E, 0x52A1, 0x4B8D, {0x9B, 0x61, 0x3E, 0x27, 0x88, 0x10, 0x5D, 0xC4}};

    static void Register(bool withInterface);
    static void Unregister();
    // GBK paths, in the order given.
    static const std::vector<std::string>& Movies();
    // Objects made and not yet released.
    static int Alive();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT put_Movie(BSTR path) override;

private:
    explicit CFakeFlashPlayer(bool withInterface);
    ~CFakeFlashPlayer() override;

    bool m_bWithInterface;
};
