/*
 * Plays wave sounds through one ALSA device, opened by the first Begin and kept until destruction.
 * Begin sets the device up for its sound and stores the frame size and rate that Write and
 * PendingMs use, so these and End may be called only after a Begin that succeeded.
 */
#include "platform/sound/AlsaOutput.h"

#include <alsa/asoundlib.h>

#include <utility>

namespace {

// ALSA reports its failures on standard error; a missing device is normal here.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The device's buffer; a sound that is cut stops at most this late.
constexpr unsigned kLatencyUs = 50000;

}  // namespace

CAlsaOutput::CAlsaOutput(std::string device) : m_device(std::move(device)) {}

CAlsaOutput::~CAlsaOutput() {
    if (m_pcm != nullptr) {
        snd_pcm_close(m_pcm);
    }
}

bool CAlsaOutput::Begin(const CWaveSound& sound) {
    if (m_unavailable) {
        return false;
    }
    if (m_pcm == nullptr) {
        snd_lib_error_set_handler(IgnoreAlsaError);
        if (snd_pcm_open(&m_pcm, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) {
            m_pcm = nullptr;
            // A failed open is remembered, so later sounds are refused at once and the device is
            // not tried again.
            m_unavailable = true;
            return false;
        }
    }
    const snd_pcm_format_t format = sound.BitsPerSample() == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(m_pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(sound.Channels()), static_cast<unsigned>(sound.SampleRate()),
                           1, kLatencyUs) < 0) {
        return false;
    }
    m_frameBytes = sound.FrameBytes();
    m_sampleRate = sound.SampleRate();
    return true;
}

bool CAlsaOutput::Write(const BYTE* frames, std::size_t count) {
    while (count > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, frames, count);
        if (written < 0) {
            // Recovers from an underrun or a suspend; frames and count have not moved, so the same
            // data is then written again.
            if (snd_pcm_recover(m_pcm, static_cast<int>(written), 1) < 0) {
                return false;
            }
            continue;
        }
        frames += static_cast<std::size_t>(written) * static_cast<std::size_t>(m_frameBytes);
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

unsigned CAlsaOutput::PendingMs() {
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(m_pcm, &delay) < 0 || delay <= 0 || m_sampleRate <= 0) {
        return 0;
    }
    // Turns frames into milliseconds: 2205 frames at 44100 Hz give 50.
    return static_cast<unsigned>(delay * 1000 / m_sampleRate);
}

void CAlsaOutput::End(bool cut) {
    // Drop discards what is still queued; drain blocks until it has played.
    if (cut) {
        snd_pcm_drop(m_pcm);
    } else {
        snd_pcm_drain(m_pcm);
    }
}
