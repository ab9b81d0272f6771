// The sound worker: one thread that plays one sound at a time, a new sound cutting off the old.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sound/SoundOutput.h"
#include "platform/sound/WaveSound.h"

class CSoundPlayer {
public:
    static CSoundPlayer& Instance();

    // Replaces the output once the worker has let go of it; nullptr makes the player silent. The
    // program keeps the ALSA output it starts with; tests put a fake or nothing here.
    void SetOutput(std::unique_ptr<CSoundOutput> output);
    // Cuts off the sound playing and starts sound; nullptr only cuts.
    void Play(std::shared_ptr<const CWaveSound> sound);

private:
    CSoundPlayer();
    ~CSoundPlayer();
    void Run();
    void PlayOn(CSoundOutput& output, const CWaveSound& sound);
    bool Interrupted();

    std::mutex m_mutex;
    std::condition_variable m_wake;  // a request or the end
    std::condition_variable m_idle;  // the worker let go of the output
    std::unique_ptr<CSoundOutput> m_output;
    std::shared_ptr<const CWaveSound> m_next;
    bool m_requested = false;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;
};
