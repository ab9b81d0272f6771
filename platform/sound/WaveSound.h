// A PCM sound read from a RIFF WAVE in memory, every length checked against the bytes there are.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

class CWaveSound {
public:
    // The size a RIFF WAVE header at data declares for its file (8 + the RIFF size), reading its
    // first 12 bytes; 0 when they are no RIFF WAVE header or declare more than any sound of ours.
    static std::size_t DeclaredSize(const void* data);

    // Reads 8- or 16-bit PCM, one or two channels, from the size bytes at data; false for anything
    // else, a length that reaches past the bytes included. The samples are copied.
    bool Parse(const void* data, std::size_t size);

    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    int BitsPerSample() const { return m_bitsPerSample; }
    int FrameBytes() const { return m_channels * m_bitsPerSample / 8; }
    std::size_t FrameCount() const { return m_samples.size() / static_cast<std::size_t>(FrameBytes()); }
    // Whole frames only, little-endian as in the file.
    const std::vector<BYTE>& Samples() const { return m_samples; }

private:
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    std::vector<BYTE> m_samples;
};
