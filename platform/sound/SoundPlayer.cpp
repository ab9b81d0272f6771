/*
 * Plays sounds on one worker thread: Play leaves the newest sound in m_next and wakes Run, which
 * hands it to PlayOn. The mutex guards the request and the flags but is released while the output
 * works, so Play does not wait for the device.
 */
#include "platform/sound/SoundPlayer.h"

#include <algorithm>

#include "platform/sound/AlsaOutput.h"

namespace {

// Between two pieces the worker looks for a newer sound.
constexpr int kPiecesPerSecond = 50;

}  // namespace

CSoundPlayer& CSoundPlayer::Instance() {
    static CSoundPlayer player;
    return player;
}

// The thread starts here because m_thread is declared last: the mutex, conditions and flags exist
// before Run uses them.
CSoundPlayer::CSoundPlayer() : m_output(std::make_unique<CAlsaOutput>()), m_thread([this] { Run(); }) {}

CSoundPlayer::~CSoundPlayer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CSoundPlayer::SetOutput(std::unique_ptr<CSoundOutput> output) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_next = nullptr;
    m_requested = true;
    m_wake.notify_all();
    // With both flags clear the worker has taken the empty request and left PlayOn, so the old
    // output can be destroyed.
    m_idle.wait(lock, [this] { return !m_busy && !m_requested; });
    m_output = std::move(output);
}

void CSoundPlayer::Play(std::shared_ptr<const CWaveSound> sound) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_next = std::move(sound);
        m_requested = true;
    }
    m_wake.notify_all();
}

void CSoundPlayer::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_requested; });
        if (m_quit) {
            return;
        }
        const std::shared_ptr<const CWaveSound> sound = std::move(m_next);
        m_next = nullptr;
        // Cleared before playing, so that a flag set from here on means a newer request.
        m_requested = false;
        CSoundOutput* output = m_output.get();
        if (sound != nullptr && output != nullptr) {
            m_busy = true;
            lock.unlock();
            PlayOn(*output, *sound);
            lock.lock();
            m_busy = false;
        }
        m_idle.notify_all();
    }
}

void CSoundPlayer::PlayOn(CSoundOutput& output, const CWaveSound& sound) {
    if (!output.Begin(sound)) {
        return;
    }
    const std::size_t frames = sound.FrameCount();
    // At 22050 Hz a piece is 441 frames, 20 ms; the minimum of 1 keeps the loop advancing.
    const std::size_t piece =
        std::max<std::size_t>(1, static_cast<std::size_t>(sound.SampleRate() / kPiecesPerSecond));
    const std::size_t frameBytes = static_cast<std::size_t>(sound.FrameBytes());
    for (std::size_t done = 0; done < frames; done += piece) {
        if (Interrupted() ||
            !output.Write(sound.Samples().data() + done * frameBytes, std::min(piece, frames - done))) {
            output.End(true);
            return;
        }
    }
    // The tail still in the device plays out unless a newer sound comes first.
    const unsigned pending = output.PendingMs();
    bool cut = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // True when a request or the end came first, false when the time ran out; m_requested
        // stays set for Run to take.
        cut = m_wake.wait_for(lock, std::chrono::milliseconds(pending),
                              [this] { return m_quit || m_requested; });
    }
    output.End(cut);
}

bool CSoundPlayer::Interrupted() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_quit || m_requested;
}
