// Playing the program's WAVE resources: PlaySound(data, NULL, SND_MEMORY | SND_ASYNC) returns at once
// and plays the RIFF WAVE (PCM) at data on the sound worker; a new call cuts off the sound playing.
#pragma once

#include <cstddef>

#include "platform/base/WinTypes.h"

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u

// sound NULL only stops the sound playing (TRUE). Data that is no PCM WAVE plays nothing and gives
// FALSE; so do flags other than SND_MEMORY | SND_ASYNC (with or without SND_NODEFAULT).
BOOL PlaySound(LPCSTR sound, HMODULE module, DWORD flags);

// How the resource table tells a WAVE resource by its address: its id and its size in bytes. The
// size bounds the reading; an address it does not know is read as far as its RIFF header says.
using WaveResourceLookup = bool (*)(const void* data, int* id, std::size_t* size);
void SetWaveResourceLookup(WaveResourceLookup lookup);
