#!/usr/bin/env python3
"""Makes every sound of the game: python3 make_sounds.py [folder] writes the WAV files (22050 Hz,
mono, 16-bit) beside it. Standard library only; the same run always writes the same bytes."""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note_hz(name):
    """'C4', 'F#5', 'Bb3' to hertz (A4 = 440)."""
    steps = {'C': -9, 'D': -7, 'E': -5, 'F': -4, 'G': -2, 'A': 0, 'B': 2}[name[0]]
    rest = name[1:]
    if rest[0] == '#':
        steps, rest = steps + 1, rest[1:]
    elif rest[0] == 'b':
        steps, rest = steps - 1, rest[1:]
    return 440.0 * 2.0 ** ((steps + 12 * (int(rest) - 4)) / 12.0)


def add(into, sound, at, gain=1.0, wrap=False):
    start = int(at * RATE)
    for i, value in enumerate(sound):
        j = start + i
        if wrap:
            j %= len(into)
        elif j >= len(into):
            break
        into[j] += value * gain


def envelope(n, attack, decay):
    """Linear attack of `attack` seconds, then exponential decay to -60 dB over `decay` seconds."""
    a = max(1, int(attack * RATE))
    k = math.log(1000.0) / max(decay * RATE, 1.0)
    return [i / a if i < a else math.exp(-(i - a) * k) for i in range(n)]


def fade_ends(samples, seconds=0.004):
    n = min(len(samples) // 2, int(seconds * RATE))
    for i in range(n):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def tone(hz, seconds, partials=((1, 1.0),), attack=0.005, decay=None, glide=1.0):
    """Additive tone; `partials` are (multiple, gain); glide multiplies the pitch by the end."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay if decay else seconds)
    out = []
    phase = 0.0
    for i in range(n):
        f = hz * glide ** (i / n)
        phase += TAU * f / RATE
        out.append(env[i] * sum(g * math.sin(m * phase) for m, g in partials))
    return fade_ends(out)


def noise(seconds, rng, cutoff=2000.0, highpass=0.0, poles=1):
    """White noise through `poles` one-pole low-passes (and an optional one-pole high-pass)."""
    n = int(seconds * RATE)
    lp = 1.0 - math.exp(-TAU * cutoff / RATE)
    hp = 1.0 - math.exp(-TAU * highpass / RATE) if highpass else 0.0
    lows = [0.0] * poles
    base = 0.0
    out = []
    for _ in range(n):
        value = rng.uniform(-1.0, 1.0)
        for k in range(poles):
            lows[k] += lp * (value - lows[k])
            value = lows[k]
        base += hp * (value - base)
        out.append(value - base if highpass else value)
    return out


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def loop_crossfade(samples, seconds):
    """A seamless loop: the tail is faded over the head and cut off."""
    n = int(seconds * RATE)
    body = samples[:-n]
    for i in range(n):
        t = i / n
        body[i] = body[i] * t + samples[len(samples) - n + i] * (1.0 - t)
    return body


def write(folder, name, samples):
    with wave.open(str(folder / name), 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b''.join(struct.pack('<h', int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


# A bright, mallet-like timbre for melodies and jingles.
MALLET = ((1, 1.0), (2, 0.25), (3, 0.12), (4.0, 0.05))
BELL = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))


def music(rng):
    """Four bars at 120 beats a minute in C major (C, G, A minor, F), a mallet tune over a round bass,
    soft kick and shaker. Every note's tail wraps to the start, so the loop has no seam."""
    beat = 0.5
    out = silence(16 * beat)
    chords = [('C3', 'E4', 'G4'), ('G2', 'D4', 'B4'), ('A2', 'C4', 'E4'), ('F2', 'A3', 'C4')]
    tune = ['E5', 'G5', 'C6', 'G5', 'D5', 'G5', 'B5', 'G5', 'C5', 'E5', 'A5', 'E5', 'F5', 'A5', 'C6', 'A5']
    answer = {3: 'E6', 7: 'D6', 11: 'C6', 15: 'A5'}
    for bar, (root, third, fifth) in enumerate(chords):
        start = bar * 4 * beat
        for b in range(4):
            # Bass: root on the beat, its fifth on the off-beat.
            add(out, tone(note_hz(root), 0.42, ((1, 1.0), (2, 0.3)), attack=0.01, decay=0.5), start + b * beat, 0.26, wrap=True)
            add(out, tone(note_hz(root) * 1.5, 0.2, ((1, 1.0), (2, 0.2)), attack=0.01, decay=0.25), start + b * beat + beat / 2, 0.16, wrap=True)
            # Kick on every beat, shaker on every eighth.
            add(out, tone(110.0, 0.12, attack=0.002, decay=0.12, glide=0.4), start + b * beat, 0.15, wrap=True)
            for half in range(2):
                add(out, normalise(noise(0.05, rng, cutoff=9000.0, highpass=4000.0), 1.0), start + b * beat + half * beat / 2,
                    0.05 if half == 0 else 0.08, wrap=True)
        for chord_note in (third, fifth):
            add(out, tone(note_hz(chord_note), 4 * beat, ((1, 1.0), (2, 0.1)), attack=0.08, decay=3.0), start, 0.06, wrap=True)
        for step in range(4):
            index = bar * 4 + step
            add(out, tone(note_hz(tune[index]), 0.45, MALLET, attack=0.004, decay=0.35), start + step * beat, 0.28, wrap=True)
            if index in answer:
                add(out, tone(note_hz(answer[index]), 0.3, MALLET, attack=0.004, decay=0.2), start + step * beat + beat / 2,
                    0.12, wrap=True)
    return normalise(out, 0.7)


def dig(rng):
    """A soft gravelly scrape that loops: low noise pulsing eight times a second."""
    seconds = 1.1
    body = noise(seconds, rng, cutoff=500.0, highpass=80.0, poles=3)
    body = [s * (0.55 + 0.45 * math.sin(TAU * 8.0 * i / RATE) ** 2) for i, s in enumerate(body)]
    return normalise(loop_crossfade(body, 0.1), 0.6)


def land(rng):
    """A small soft thud: a dropping tone with a touch of grit."""
    # Pitched high enough for a phone's small speaker, with overtones that carry the knock.
    thud = tone(280.0, 0.14, ((1, 1.0), (2, 0.45), (3, 0.2)), attack=0.002, decay=0.1, glide=0.6)
    grit = noise(0.14, rng, cutoff=2000.0, poles=2)
    env = envelope(len(grit), 0.001, 0.04)
    return normalise([t + 0.5 * g * e for t, g, e in zip(thud, grit, env)], 0.7)


def unload(rng):
    """A hollow wooden knock, two of them close together, as a piece drops on a pad."""
    knock = tone(330.0, 0.12, ((1, 1.0), (1.5, 0.4), (2.3, 0.15)), attack=0.001, decay=0.08)
    out = silence(0.2)
    add(out, knock, 0.0, 1.0)
    add(out, tone(392.0, 0.12, ((1, 1.0), (1.5, 0.4), (2.3, 0.15)), attack=0.001, decay=0.07), 0.06, 0.6)
    return normalise(fade_ends(out), 0.7)


def crusher(rng):
    """A short crunching grind: mid noise chopped at 22 Hz over a low rumble."""
    seconds = 0.55
    grind = noise(seconds, rng, cutoff=2500.0, highpass=300.0, poles=2)
    rumble = tone(55.0, seconds, ((1, 1.0), (2, 0.5), (3, 0.25)), attack=0.02, decay=0.9)
    env = envelope(len(grind), 0.02, 0.5)
    out = [(1.6 * g * (0.3 + 0.7 * abs(math.sin(TAU * 11.0 * i / RATE))) + 0.3 * r) * e
           for i, (g, r, e) in enumerate(zip(grind, rumble, env))]
    return normalise(fade_ends(out, 0.02), 0.65)


def mixer(rng):
    """The mixer's drum turning: a wobbling hum and a slosh of noise, rising and falling."""
    seconds = 0.8
    n = int(seconds * RATE)
    hum = []
    phase = 0.0
    for i in range(n):
        phase += TAU * (150.0 + 10.0 * math.sin(TAU * 3.0 * i / RATE)) / RATE
        hum.append(0.6 * math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.3 * math.sin(3 * phase))
    slosh = noise(seconds, rng, cutoff=900.0, highpass=200.0, poles=2)
    out = [(0.4 * h + 2.0 * s) * math.sin(math.pi * i / n) for i, (h, s) in enumerate(zip(hum, slosh))]
    return normalise(out, 0.6)


def jingle(notes, gap, length, timbre, gain_step=0.0, chord_at=None):
    out = silence(length)
    for k, name in enumerate(notes):
        add(out, tone(note_hz(name), length - k * gap, timbre, attack=0.004, decay=0.5), k * gap, 1.0 + gain_step * k)
    if chord_at is not None:
        for name in chord_at[1]:
            add(out, tone(note_hz(name), length - chord_at[0], timbre, attack=0.01, decay=1.0), chord_at[0], 0.5)
    return out


def road():
    """The road is paved: a bright rising arpeggio that rings out."""
    return normalise(fade_ends(jingle(['C5', 'E5', 'G5', 'C6'], 0.09, 1.0, BELL), 0.05), 0.7)


def horn():
    """A friendly two-note car horn (a major third), reedy and short."""
    n = int(0.32 * RATE)
    reed = ((1, 1.0), (2, 0.45), (3, 0.3), (4, 0.15), (5, 0.08))
    a = tone(392.0, 0.32, reed, attack=0.01, decay=2.0)
    b = tone(494.0, 0.32, reed, attack=0.01, decay=2.0)
    out = [x + y for x, y in zip(a, b)]
    return normalise(fade_ends(out[:n], 0.03), 0.6)


def coin():
    """The coin: two quick bright notes, the second ringing."""
    out = silence(0.3)
    add(out, tone(note_hz('B5'), 0.07, MALLET, attack=0.002, decay=0.07), 0.0, 0.8)
    add(out, tone(note_hz('E6'), 0.25, MALLET, attack=0.002, decay=0.22), 0.06, 1.0)
    return normalise(fade_ends(out), 0.7)


def upgrade():
    """An upgrade: a quick climb up the major chord with a shimmer on top."""
    out = jingle(['G4', 'C5', 'E5', 'G5', 'C6'], 0.06, 0.7, MALLET, gain_step=0.05)
    add(out, tone(note_hz('E7'), 0.3, BELL, attack=0.002, decay=0.25), 0.3, 0.25)
    return normalise(fade_ends(out, 0.03), 0.7)


def reward():
    """The level's reward: a little fanfare, an arpeggio into a held major chord."""
    out = jingle(['C5', 'E5', 'G5', 'E5', 'G5'], 0.11, 1.6, MALLET, chord_at=(0.55, ['C5', 'E5', 'G5', 'C6']))
    return normalise(fade_ends(out, 0.08), 0.7)


def click():
    """A UI tap: a very short soft tick."""
    return normalise(tone(1800.0, 0.03, ((1, 1.0), (2.1, 0.2)), attack=0.001, decay=0.02), 0.5)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    rng = random.Random(7)
    sounds = {
        'music.wav': music(rng), 'dig.wav': dig(rng), 'land.wav': land(rng), 'unload.wav': unload(rng),
        'crusher.wav': crusher(rng), 'mixer.wav': mixer(rng), 'road.wav': road(), 'horn.wav': horn(),
        'coin.wav': coin(), 'upgrade.wav': upgrade(), 'reward.wav': reward(), 'click.wav': click(),
    }
    for name, samples in sounds.items():
        write(folder, name, samples)


if __name__ == '__main__':
    main()
