#!/usr/bin/env python3
"""Synthesizes the game's sound effects and music loop into WAV files.

Deterministic (a fixed-seed generator for noise, no time stamps in the
files), so running it again gives the committed bytes. Python stdlib only.

    python3 tools/gen_sounds.py [--out DIR]     (default: assets/Sounds)
"""

import argparse
import math
import os
import struct
import wave

import generated_manifest

RATE = 22050
TAU = 2.0 * math.pi


class Noise:
    """A small linear congruential generator: same numbers on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0  # [-1, 1)

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() + 1.0) * 0.5


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


def envelope(t, attack, decay):
    """Linear attack, exponential decay (decay = time constant in seconds)."""
    if t < 0:
        return 0.0
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def add_tone(buf, start, length, freq, amp, attack=0.004, decay=0.1, partials=((1, 1.0),),
             bend=0.0, vibrato=0.0, wrap=False):
    """Adds a tone of summed partials; `bend` is the relative pitch change per second."""
    n0 = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    size = len(buf)
    for i in range(count):
        t = i / RATE
        f = freq * (1.0 + bend * t)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * t)
        phase += TAU * f / RATE
        s = 0.0
        for mult, weight in partials:
            s += weight * math.sin(phase * mult)
        # A short fade at the end avoids a click where the tone is cut.
        tail = min(1.0, (count - i) / (0.004 * RATE))
        v = amp * envelope(t, attack, decay) * tail * s
        j = n0 + i
        if wrap:
            buf[j % size] += v
        elif 0 <= j < size:
            buf[j] += v


def add_noise(buf, start, length, amp, rng, attack=0.002, decay=0.05, lowpass=1.0, highpass=0.0):
    """Filtered noise burst; lowpass / highpass are one-pole coefficients in (0, 1]."""
    n0 = int(start * RATE)
    count = int(length * RATE)
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    for i in range(count):
        t = i / RATE
        x = rng.next()
        lp += lowpass * (x - lp)
        y = lp
        if highpass > 0.0:
            hp = highpass * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        tail = min(1.0, (count - i) / (0.004 * RATE))
        j = n0 + i
        if 0 <= j < len(buf):
            buf[j] += amp * envelope(t, attack, decay) * tail * y


def finish(buf, peak=0.8):
    """Soft clip, then scale so the loudest sample sits at `peak`."""
    out = [math.tanh(1.2 * s) for s in buf]
    top = max(1e-9, max(abs(s) for s in out))
    k = peak / top
    return [s * k for s in out]


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
SOFT_SQUARE = ((1, 1.0), (3, 0.28), (5, 0.12), (7, 0.05))
BRASS = ((1, 1.0), (2, 0.5), (3, 0.32), (4, 0.18), (5, 0.1))


def sound_pass():
    b = buffer(0.24)
    add_tone(b, 0.0, 0.24, 660.0, 0.6, attack=0.002, decay=0.07, partials=((1, 1.0), (1.5, 0.45), (3, 0.12)), bend=0.6)
    return b


def sound_splash(rng):
    b = buffer(0.22)
    add_tone(b, 0.0, 0.22, 300.0, 0.9, attack=0.002, decay=0.06, bend=-2.6)
    add_noise(b, 0.0, 0.06, 0.35, rng, decay=0.015, lowpass=0.25)
    return b


def sound_death(rng):
    b = buffer(0.8)
    add_tone(b, 0.0, 0.8, 440.0, 0.55, attack=0.01, decay=0.35, partials=SOFT_SQUARE, bend=-0.95, vibrato=0.025)
    add_tone(b, 0.0, 0.25, 90.0, 0.8, attack=0.002, decay=0.08, bend=-0.8)
    add_noise(b, 0.0, 0.12, 0.3, rng, decay=0.04, lowpass=0.2)
    return b


def sound_coin():
    b = buffer(0.42)
    add_tone(b, 0.0, 0.08, note_hz("B5"), 0.5, attack=0.002, decay=0.2, partials=SOFT_SQUARE)
    add_tone(b, 0.07, 0.35, note_hz("E6"), 0.55, attack=0.002, decay=0.12, partials=SOFT_SQUARE)
    return b


def sound_diamond():
    b = buffer(0.75)
    for k, name in enumerate(("C6", "E6", "G6", "C7")):
        add_tone(b, k * 0.045, 0.75 - k * 0.045, note_hz(name), 0.42, attack=0.002, decay=0.16, partials=BELL)
    return b


def sound_crown():
    b = buffer(0.9)
    for name in ("C5", "E5", "G5"):
        add_tone(b, 0.0, 0.16, note_hz(name), 0.3, attack=0.01, decay=0.3, partials=BRASS)
    for name in ("C5", "G5", "C6"):
        add_tone(b, 0.15, 0.75, note_hz(name), 0.3, attack=0.012, decay=0.28, partials=BRASS, vibrato=0.004)
    return b


def sound_win():
    b = buffer(1.8)
    notes = ("G4", "C5", "E5", "G5", "C6")
    for k, name in enumerate(notes):
        add_tone(b, k * 0.1, 0.3, note_hz(name), 0.4, attack=0.004, decay=0.12, partials=BRASS)
    start = len(notes) * 0.1
    for name in ("C5", "E5", "G5", "C6"):
        add_tone(b, start, 1.8 - start, note_hz(name), 0.26, attack=0.02, decay=0.45, partials=BRASS, vibrato=0.005)
    return b


def sound_glass_break(rng):
    b = buffer(0.65)
    add_noise(b, 0.0, 0.2, 0.5, rng, decay=0.05, lowpass=1.0, highpass=0.6)
    for _ in range(18):
        start = rng.uniform(0.0, 0.3)
        freq = rng.uniform(2200.0, 6200.0)
        add_tone(b, start, 0.3, freq, rng.uniform(0.08, 0.2), attack=0.001, decay=rng.uniform(0.03, 0.09),
                 partials=((1, 1.0), (2.3, 0.3)))
    return b


def sound_break(rng):
    b = buffer(0.4)
    add_noise(b, 0.0, 0.35, 0.8, rng, decay=0.07, lowpass=0.18)
    add_tone(b, 0.0, 0.3, 110.0, 0.7, attack=0.002, decay=0.07, bend=-1.2)
    for _ in range(6):
        add_noise(b, rng.uniform(0.02, 0.2), 0.03, 0.35, rng, decay=0.008, lowpass=0.5)
    return b


def sound_fireworks(rng):
    b = buffer(1.7)
    add_tone(b, 0.0, 0.55, 900.0, 0.18, attack=0.05, decay=1.0, bend=2.4, partials=((1, 1.0), (2, 0.15)))
    add_noise(b, 0.0, 0.55, 0.05, rng, attack=0.1, decay=1.0, lowpass=0.6, highpass=0.5)
    add_noise(b, 0.55, 0.5, 1.0, rng, attack=0.001, decay=0.1, lowpass=0.15)
    add_tone(b, 0.55, 0.4, 70.0, 0.8, attack=0.001, decay=0.12, bend=-0.8)
    for _ in range(40):
        add_noise(b, rng.uniform(0.65, 1.55), 0.012, rng.uniform(0.1, 0.35), rng, attack=0.0005, decay=0.003,
                  lowpass=0.9, highpass=0.4)
    return b


def sound_click():
    b = buffer(0.07)
    add_tone(b, 0.0, 0.07, 1500.0, 0.6, attack=0.0008, decay=0.018, partials=((1, 1.0), (2, 0.2)), bend=-1.5)
    return b


def sound_charge(rng):
    """The ball is charged: a quick rising sweep with a bright shimmer on top."""
    b = buffer(0.42)
    add_tone(b, 0.0, 0.42, 330.0, 0.45, attack=0.03, decay=0.3, partials=((1, 1.0), (2, 0.4), (3, 0.2)), bend=2.2)
    add_tone(b, 0.12, 0.3, 1320.0, 0.18, attack=0.01, decay=0.12, partials=BELL, vibrato=0.02)
    add_noise(b, 0.0, 0.3, 0.08, rng, attack=0.08, decay=0.2, lowpass=0.7, highpass=0.5)
    return b


def sound_revive():
    """A revive: a rising, hopeful arpeggio ending on a held chord."""
    b = buffer(0.9)
    for k, name in enumerate(("C5", "G5", "C6", "E6")):
        add_tone(b, k * 0.07, 0.9 - k * 0.07, note_hz(name), 0.32, attack=0.004, decay=0.22 + k * 0.05, partials=BELL)
    add_tone(b, 0.0, 0.5, note_hz("C4"), 0.3, attack=0.05, decay=0.2, partials=((1, 1.0), (2, 0.3)), bend=0.3)
    return b


def sound_finish():
    """The finish screen: a soft, wide major chord with a sparkle."""
    b = buffer(1.2)
    for name in ("F4", "A4", "C5", "F5"):
        add_tone(b, 0.0, 1.2, note_hz(name), 0.2, attack=0.06, decay=0.5, partials=BRASS, vibrato=0.004)
    for k, name in enumerate(("C6", "F6", "A6")):
        add_tone(b, 0.1 + k * 0.08, 0.6, note_hz(name), 0.12, attack=0.002, decay=0.12, partials=BELL)
    return b


def sound_boost(rng):
    """The boost pickup: a whoosh that speeds up."""
    b = buffer(0.5)
    add_noise(b, 0.0, 0.5, 0.55, rng, attack=0.12, decay=0.15, lowpass=0.35, highpass=0.2)
    add_tone(b, 0.0, 0.5, 180.0, 0.4, attack=0.05, decay=0.2, partials=((1, 1.0), (2, 0.5)), bend=3.0)
    return b


def sound_flash():
    """The flash pickup: an electric zap falling in pitch."""
    b = buffer(0.35)
    add_tone(b, 0.0, 0.35, 1800.0, 0.35, attack=0.001, decay=0.1, partials=SOFT_SQUARE, bend=-2.4, vibrato=0.08)
    add_tone(b, 0.0, 0.2, 900.0, 0.25, attack=0.001, decay=0.06, partials=((1, 1.0), (3, 0.5)), bend=-2.0)
    return b


def sound_start():
    """Tap to play: two quick rising notes."""
    b = buffer(0.26)
    add_tone(b, 0.0, 0.1, note_hz("G5"), 0.45, attack=0.002, decay=0.05, partials=SOFT_SQUARE)
    add_tone(b, 0.08, 0.18, note_hz("D6"), 0.5, attack=0.002, decay=0.07, partials=SOFT_SQUARE)
    return b


def sound_panel_open(rng):
    """A panel opens: a short soft swoosh upwards."""
    b = buffer(0.16)
    add_noise(b, 0.0, 0.16, 0.3, rng, attack=0.05, decay=0.05, lowpass=0.3, highpass=0.3)
    add_tone(b, 0.0, 0.16, 500.0, 0.25, attack=0.02, decay=0.06, bend=2.0)
    return b


def sound_panel_close(rng):
    """A panel closes: the same swoosh downwards."""
    b = buffer(0.16)
    add_noise(b, 0.0, 0.16, 0.3, rng, attack=0.02, decay=0.05, lowpass=0.3, highpass=0.3)
    add_tone(b, 0.0, 0.16, 800.0, 0.25, attack=0.01, decay=0.06, bend=-2.5)
    return b


def music_loop(rng):
    """Eight seconds at 120 beats a minute: C, Am, F, G, one bar each; seamless."""
    beat = 0.5
    b = buffer(16 * beat)
    chords = (("C3", ("C4", "E4", "G4")), ("A2", ("A3", "C4", "E4")), ("F2", ("F3", "A3", "C4")),
              ("G2", ("G3", "B3", "D4")))
    for bar, (root, triad) in enumerate(chords):
        t0 = bar * 4 * beat
        for name in triad:  # a soft pad
            add_tone(b, t0, 4 * beat, note_hz(name), 0.07, attack=0.3, decay=2.5, partials=((1, 1.0), (2, 0.2)),
                     wrap=True)
        for k in range(4):  # bass on every beat, the off-beats an octave up
            freq = note_hz(root) * (2.0 if k % 2 else 1.0)
            add_tone(b, t0 + k * beat, beat * 0.9, freq, 0.22, attack=0.005, decay=0.18,
                     partials=((1, 1.0), (2, 0.3), (3, 0.1)), wrap=True)
    melody = ("E5", "G5", "C6", "G5", "E5", "D5", "C5", "E5",
              "E5", "A5", "C6", "A5", "E5", "C5", "A4", "C5",
              "F5", "A5", "C6", "A5", "F5", "E5", "C5", "A4",
              "D5", "G5", "B5", "D6", "B5", "G5", "D5", "B4")
    for k, name in enumerate(melody):
        if k % 8 == 7 and k != len(melody) - 1:
            continue  # a breath at the end of each bar
        add_tone(b, k * beat / 2, beat * 0.9, note_hz(name), 0.12, attack=0.003, decay=0.14, partials=BELL, wrap=True)
    for k in range(32):  # light hi-hat on the off-beat eighths
        if k % 2 == 1:
            add_noise(b, k * beat / 2, 0.05, 0.05, rng, decay=0.012, lowpass=1.0, highpass=0.7)
    return b


def all_sounds():
    rng = Noise(20240611)
    return {
        "pass": sound_pass(),
        "splash": sound_splash(rng),
        "death": sound_death(rng),
        "coin": sound_coin(),
        "diamond": sound_diamond(),
        "crown": sound_crown(),
        "win": sound_win(),
        "glass_break": sound_glass_break(rng),
        "break": sound_break(rng),
        "fireworks": sound_fireworks(rng),
        "click": sound_click(),
        "music": music_loop(rng),
        "charge": sound_charge(rng),
        "revive": sound_revive(),
        "finish": sound_finish(),
        "boost": sound_boost(rng),
        "flash": sound_flash(),
        "start": sound_start(),
        "panel_open": sound_panel_open(rng),
        "panel_close": sound_panel_close(rng),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = []
    for name, samples in all_sounds().items():
        peak = 0.6 if name == "music" else 0.8
        written.append(os.path.join(args.out, name + ".wav"))
        write_wav(written[-1], finish(samples, peak))
    # The committed sounds are checked against this record (tools/check_generated.py).
    if generated_manifest.is_committed_folder(args.out, "assets/Sounds"):
        generated_manifest.write("sounds", os.path.abspath(__file__), written)
    print("wrote %d sounds to %s" % (len(written), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
