// A process-wide registry holding one object per game type, made on first request. Only Gobang is
// served; every other type gets null and leaves nothing behind.
#pragma once

#include <map>
#include <memory>

#include "model/SingletonGameParas.h"

template <class TBase, class TGobang>
class CGameTypeRegistry {
public:
    CGameTypeRegistry(const CGameTypeRegistry&) = delete;
    CGameTypeRegistry& operator=(const CGameTypeRegistry&) = delete;

    // The object of the game type; the registry keeps it until DeleteAll or DestroyInstance.
    static TBase* Lookup(short gameType) {
        if (s_pInstance == nullptr) {
            s_pInstance = new CGameTypeRegistry;
        }
        auto& map = s_pInstance->m_map;
        auto found = map.find(gameType);
        if (found != map.end()) {
            return found->second.get();
        }
        if (gameType != GAMETYPE_GOBANG) {
            return nullptr;
        }
        return map.emplace(gameType, std::make_unique<TGobang>()).first->second.get();
    }

    static void DeleteAll() {
        if (s_pInstance != nullptr) {
            s_pInstance->m_map.clear();
        }
    }

    static void DestroyInstance() {
        delete s_pInstance;
        s_pInstance = nullptr;
    }

protected:
    CGameTypeRegistry() = default;
    ~CGameTypeRegistry() = default;

private:
    std::map<short, std::unique_ptr<TBase>> m_map;

    static inline CGameTypeRegistry* s_pInstance = nullptr;
};
