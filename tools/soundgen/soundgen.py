#!/usr/bin/env python3
"""Generates the program's four sounds as 16-bit mono PCM WAVE files in res/sound/.

    tools/soundgen/soundgen.py [output folder]

Each sound is a few damped partials, sometimes with a short noise burst for the attack, shaped by an
envelope that starts and ends at silence so that no sound clicks at its edges. The output is the
same on every run (the noise has a fixed seed), so the committed files can be regenerated.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def partials(length_ms, tones, delay_ms=0.0):
    """Sum of sines (frequency Hz, amplitude, decay time constant ms) starting after delay_ms."""
    count = int(RATE * length_ms / 1000)
    start = int(RATE * delay_ms / 1000)
    out = [0.0] * count
    for frequency, amplitude, decay_ms in tones:
        for i in range(start, count):
            t = (i - start) / RATE
            out[i] += amplitude * math.exp(-t * 1000 / decay_ms) * math.sin(2 * math.pi * frequency * t)
    return out


def noise_burst(length_ms, burst_ms, amplitude, smoothing, seed):
    """A short burst of low-passed noise, decaying over burst_ms."""
    rng = random.Random(seed)
    count = int(RATE * length_ms / 1000)
    out = [0.0] * count
    level = 0.0
    for i in range(count):
        t_ms = i * 1000 / RATE
        level += smoothing * (rng.uniform(-1, 1) - level)
        out[i] = amplitude * level * math.exp(-t_ms / burst_ms)
    return out


def mix(*signals):
    return [sum(values) for values in zip(*signals)]


def shape(signal, peak, attack_ms=1.0, release_ms=4.0):
    """Scales to peak and fades in and out with raised cosines, so both ends are silent."""
    top = max(abs(s) for s in signal) or 1.0
    count = len(signal)
    attack = max(1, int(RATE * attack_ms / 1000))
    release = max(1, int(RATE * release_ms / 1000))
    out = []
    for i, s in enumerate(signal):
        gain = 1.0
        if i < attack:
            gain *= 0.5 - 0.5 * math.cos(math.pi * i / attack)
        if i >= count - release:
            gain *= 0.5 - 0.5 * math.cos(math.pi * (count - 1 - i) / release)
        out.append(s / top * peak * gain)
    return out


def sounds():
    return {
        # A soft wooden click: the inharmonic partials of a small wooden block.
        "move": shape(mix(partials(120, [(620, 1.0, 28), (1390, 0.55, 13), (2380, 0.3, 7)]),
                          noise_burst(120, 3, 0.5, 0.35, 501)), 0.55, release_ms=8),
        # A very short, light tick.
        "hover": shape(partials(25, [(3800, 1.0, 4), (5200, 0.5, 3)]), 0.3, attack_ms=0.5, release_ms=3),
        # A button going down: a bright click, then the lower knock of its stop.
        "press": shape(mix(partials(75, [(1800, 0.8, 5)]),
                           partials(75, [(420, 1.0, 16), (900, 0.45, 9)], delay_ms=18)), 0.5, release_ms=6),
        # A short tap on the board.
        "board_click": shape(mix(partials(50, [(950, 1.0, 9), (2100, 0.45, 5)]),
                                 noise_burst(50, 2, 0.4, 0.5, 504)), 0.45, release_ms=5),
    }


def write(path, signal):
    frames = b"".join(struct.pack("<h", int(round(s * 32767))) for s in signal)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "res", "sound")
    os.makedirs(folder, exist_ok=True)
    for name, signal in sounds().items():
        write(os.path.join(folder, name + ".wav"), signal)


if __name__ == "__main__":
    main()
