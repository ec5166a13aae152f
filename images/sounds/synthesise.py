#!/usr/bin/env python3
"""Writes the packaged sounds beside this file. Run it after changing a score, and commit the result."""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
PEAK = 0.7
ATTACK = 0.005
RELEASE = 0.03

# A timbre lists its partials as (multiple of the pitch, strength). High partials die away first.
BELL = [(1, 1.0), (2, 0.35), (3.01, 0.12), (4.2, 0.06)]
WOOD = [(1, 1.0), (3.9, 0.2)]
PURE = [(1, 1.0)]
REED = [(1, 1.0), (2, 0.2), (3, 0.4), (5, 0.18)]

# Each sound is a timbre and its notes as (start in seconds, MIDI pitch, length in seconds).
SCORES = {
    "SOUND_SUCCESS": (BELL, [(0, 72, 0.3), (0.09, 76, 0.3), (0.18, 79, 0.3), (0.27, 84, 0.5)]),
    "SOUND_FAILED": (REED, [(0, 58, 0.18), (0.17, 53, 0.35)]),
    "SOUND_PRESENCE_MANAGER": (BELL, [(0, 81, 0.3), (0.16, 76, 0.3), (0.5, 81, 0.3), (0.66, 76, 0.6)]),
    "SOUND_QNASTART": (WOOD, [(0, 67, 0.25), (0.13, 65, 0.25), (0.26, 74, 0.45)]),
    "USER_ENTER_EXIT": (WOOD, [(0, 55, 0.12), (0.14, 55, 0.16)]),
    # Long enough to ring calmly when an announcement loops it.
    "DING1": (BELL, [(0, 84, 1.1)]),
    "DING2": (BELL, [(0, 79, 0.4), (0.14, 86, 0.7)]),
    "OPEN_TAB": (WOOD, [(0, 76, 0.08), (0.05, 83, 0.14)]),
    "STATUS": (PURE, [(0, 88, 0.1), (0.08, 84, 0.16)]),
    "COUNTDOWN": (PURE, [(0, 81, 0.22)]),
    "PROJ": (PURE, [(0, 60, 0.9), (0.1, 67, 0.8), (0.2, 74, 0.7), (0.3, 76, 0.7)]),
}


def note(timbre, pitch, length):
    frequency = 440 * 2 ** ((pitch - 69) / 12)
    for index in range(int(length * RATE)):
        time = index / RATE
        envelope = min(1, time / ATTACK, (length - time) / RELEASE)
        yield envelope * sum(
            strength
            * math.exp(-4 * math.sqrt(multiple) * time / length)
            * math.sin(2 * math.pi * frequency * multiple * time)
            for multiple, strength in timbre
        )


def render(timbre, notes):
    samples = [0.0] * (int(max(start + length for start, _, length in notes) * RATE) + 1)
    for start, pitch, length in notes:
        for index, value in enumerate(note(timbre, pitch, length), int(start * RATE)):
            samples[index] += value
    gain = PEAK * 32767 / max(map(abs, samples))
    return struct.pack(f"<{len(samples)}h", *(round(sample * gain) for sample in samples))


for name, score in SCORES.items():
    with wave.open(str(Path(__file__).with_name(name + ".wav")), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(render(*score))
