// Sound through an ALSA device, opened when the first sound begins. A device that does not open
// leaves the output silent for good, without a word to the user.
#pragma once

#include <string>

#include "platform/sound/SoundOutput.h"

struct _snd_pcm;

class CAlsaOutput : public CSoundOutput {
public:
    explicit CAlsaOutput(std::string device = "default");
    ~CAlsaOutput() override;
    CAlsaOutput(const CAlsaOutput&) = delete;
    CAlsaOutput& operator=(const CAlsaOutput&) = delete;

    bool Begin(const CWaveSound& sound) override;
    bool Write(const BYTE* frames, std::size_t count) override;
    unsigned PendingMs() override;
    void End(bool cut) override;

private:
    std::string m_device;
    _snd_pcm* m_pcm = nullptr;
    bool m_unavailable = false;
    int m_frameBytes = 0;
    int m_sampleRate = 0;
};
