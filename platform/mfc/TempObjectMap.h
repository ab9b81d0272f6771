// Handle -> framework object, as FromHandle needs it: the object that owns a handle (permanent)
// or a temporary one made on demand that does not own it. Temporary objects are kept until
// DeleteTemps, and the ones whose handle died are dropped as the map grows. Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

template <typename Handle, typename Base>
class CTempObjectMap {
public:
    // detach makes an object forget its handle before it is deleted; alive tells a live handle.
    CTempObjectMap(void (*detach)(Base*), bool (*alive)(Handle)) : m_detach(detach), m_alive(alive) {}

    void AddPermanent(Handle h, Base* obj) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_permanent[h] = obj;
    }
    void RemovePermanent(Handle h, const Base* obj) {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == obj) {
            m_permanent.erase(it);
        }
    }

    // The owner of h when it is a T, else a temporary T from make(h).
    template <typename T, typename Make>
    T* Find(Handle h, Make make) {
        if (h == Handle{}) {
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        auto owner = m_permanent.find(h);
        if (owner != m_permanent.end()) {
            if (T* t = dynamic_cast<T*>(owner->second)) {
                return t;
            }
        }
        auto temp = m_temporary.find(h);
        if (temp != m_temporary.end()) {
            if (T* t = dynamic_cast<T*>(temp->second.get())) {
                return t;
            }
            Drop(temp);
        }
        if (m_temporary.size() >= kPruneAt) {
            for (auto it = m_temporary.begin(); it != m_temporary.end();) {
                it = m_alive(it->first) ? std::next(it) : Drop(it);
            }
        }
        T* made = make(h);
        m_temporary.emplace(h, std::unique_ptr<Base>(made));
        return made;
    }

    void DeleteTemps() {
        std::lock_guard<std::mutex> guard(m_lock);
        while (!m_temporary.empty()) {
            Drop(m_temporary.begin());
        }
    }

private:
    static constexpr std::size_t kPruneAt = 64;
    using Temps = std::unordered_map<Handle, std::unique_ptr<Base>>;

    typename Temps::iterator Drop(typename Temps::iterator it) {
        m_detach(it->second.get());
        return m_temporary.erase(it);
    }

    void (*m_detach)(Base*);
    bool (*m_alive)(Handle);
    std::mutex m_lock;
    std::unordered_map<Handle, Base*> m_permanent;
    Temps m_temporary;
};
