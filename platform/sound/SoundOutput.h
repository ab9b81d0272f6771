// Where the sound worker sends the samples: ALSA in the program, a fake in tests.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/sound/WaveSound.h"

class CSoundOutput {
public:
    virtual ~CSoundOutput() = default;

    // Gets ready for the sound's format; false when nothing can play it (no device).
    virtual bool Begin(const CWaveSound& sound) = 0;
    // Queues count frames, waiting while the device's buffer is full; false when the device failed.
    virtual bool Write(const BYTE* frames, std::size_t count) = 0;
    // Milliseconds of queued sound not heard yet.
    virtual unsigned PendingMs() = 0;
    // Ends the sound: what is still queued is dropped when cut, else played out.
    virtual void End(bool cut) = 0;
};
