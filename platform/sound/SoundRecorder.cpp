/*
 * Keeps the list and its switch in file-wide state behind one mutex, so that the static Record
 * reaches them without a recorder object.
 */
#include "platform/sound/SoundRecorder.h"

#include <mutex>

namespace {

std::mutex g_mutex;
bool g_recording = false;
std::vector<RecordedSound> g_sounds;

}  // namespace

CSoundRecorder::CSoundRecorder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recording = true;
    g_sounds.clear();
}

CSoundRecorder::~CSoundRecorder() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recording = false;
    g_sounds.clear();
}

std::vector<RecordedSound> CSoundRecorder::Sounds() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The copy is made under the lock, so the caller can read it while further sounds are being
    // recorded.
    return g_sounds;
}

std::vector<int> CSoundRecorder::Ids() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<int> ids;
    for (const RecordedSound& sound : g_sounds) {
        ids.push_back(sound.id);
    }
    return ids;
}

void CSoundRecorder::Record(const void* address, int id) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_recording) {
        g_sounds.push_back({id, address});
    }
}
