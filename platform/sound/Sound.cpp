/*
 * Checks the flags, finds how many bytes of the data may be read, and passes a parsed copy to the
 * player, so the caller's data is not needed once PlaySound returns.
 */
#include "platform/sound/Sound.h"

#include <atomic>
#include <memory>

#include "platform/sound/SoundPlayer.h"
#include "platform/sound/SoundRecorder.h"
#include "platform/sound/WaveSound.h"

namespace {

std::atomic<WaveResourceLookup> g_lookup{nullptr};

}  // namespace

void SetWaveResourceLookup(WaveResourceLookup lookup) {
    g_lookup.store(lookup);
}

BOOL PlaySound(LPCSTR sound, HMODULE, DWORD flags) {
    if (sound == nullptr) {
        CSoundPlayer::Instance().Play(nullptr);
        return TRUE;
    }
    // SND_MEMORY | SND_ASYNC is 5, or 7 with SND_NODEFAULT; a 4 is refused and the sound playing
    // goes on.
    if ((flags & ~SND_NODEFAULT) != (SND_MEMORY | SND_ASYNC)) {
        return FALSE;
    }
    int id = 0;
    std::size_t size = 0;
    const WaveResourceLookup lookup = g_lookup.load();
    if (lookup == nullptr || !lookup(sound, &id, &size)) {
        id = 0;
        size = CWaveSound::DeclaredSize(sound);
    }
    auto wave = std::make_shared<CWaveSound>();
    if (!wave->Parse(sound, size)) {
        // Unlike refused flags, unreadable data still cuts off the sound playing.
        CSoundPlayer::Instance().Play(nullptr);
        return FALSE;
    }
    CSoundRecorder::Record(sound, id);
    CSoundPlayer::Instance().Play(std::move(wave));
    return TRUE;
}
