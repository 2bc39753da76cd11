#!/usr/bin/env python3
"""Writes the recipes of the game's sounds (assets/Audio/Clips.json).

Every sound is synthesised by the game from these recipes (layers of tones and
noises with pitch curves, envelopes and filters; the format is described in
src/platform/audio/Synth.h). `brinmoor clips --out DIR` writes each one as a
WAV file to listen to.

Run from the repository root after changing the tables: tools/gen_clips.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# --- music -------------------------------------------------------------------

CHORDS = {  # pad voicing (around middle C), bass root
    "D": (["A3", "D4", "F#4"], "D2"), "A": (["A3", "C#4", "E4"], "A2"), "Bm": (["B3", "D4", "F#4"], "B2"),
    "G": (["G3", "B3", "D4"], "G2"), "Em": (["G3", "B3", "E4"], "E2"), "C": (["G3", "C4", "E4"], "C2"),
    "F": (["A3", "C4", "F4"], "F2"), "Dm": (["A3", "D4", "F4"], "D2"), "Bb": (["Bb3", "D4", "F4"], "Bb1"),
}
ARPEGGIO = {  # chord tones an octave up, for the harp
    "D": ["D4", "A4", "D5", "F#5"], "A": ["A3", "E4", "A4", "C#5"], "Bm": ["B3", "F#4", "B4", "D5"],
    "G": ["G3", "D4", "G4", "B4"], "Em": ["E4", "B4", "E5", "G5"], "C": ["C4", "G4", "C5", "E5"],
}

# The sailing tune: sixteen bars in D major, a melody over a harp, a soft pad and
# a bass; the last bar leads back to the first, so it loops.
TUNE_BARS = ["D", "A", "Bm", "G", "D", "A", "G", "A", "Bm", "G", "D", "A", "G", "D", "Em", "A"]
TUNE = [
    [(0, 1.5, "F#4"), (1.5, 0.5, "E4"), (2, 1, "D4"), (3, 1, "A4")],
    [(0, 2, "E4"), (2, 1, "C#4"), (3, 1, "E4")],
    [(0, 1.5, "F#4"), (1.5, 0.5, "A4"), (2, 2, "B4")],
    [(0, 1, "A4"), (1, 1, "G4"), (2, 2, "D4")],
    [(0, 1.5, "F#4"), (1.5, 0.5, "E4"), (2, 1, "D4"), (3, 1, "A4")],
    [(0, 1, "C#5"), (1, 1, "B4"), (2, 2, "A4")],
    [(0, 1, "B4"), (1, 1, "A4"), (2, 1, "G4"), (3, 1, "B4")],
    [(0, 3, "A4"), (3, 1, "E4")],
    [(0, 1, "D5"), (1, 1, "C#5"), (2, 2, "B4")],
    [(0, 1, "B4"), (1, 1, "A4"), (2, 2, "G4")],
    [(0, 1, "F#4"), (1, 1, "A4"), (2, 1, "D5"), (3, 1, "F#5")],
    [(0, 2, "E5"), (2, 1, "C#5"), (3, 1, "A4")],
    [(0, 1.5, "B4"), (1.5, 0.5, "A4"), (2, 2, "G4")],
    [(0, 1.5, "F#4"), (1.5, 0.5, "G4"), (2, 2, "A4")],
    [(0, 1, "G4"), (1, 1, "F#4"), (2, 2, "E4")],
    [(0, 2, "E4"), (2, 1, "C#4"), (3, 1, "E4")],
]
TEMPO = 84

FLUTE = {"wave": "triangle", "lowpass": 2600, "vibrato": [5, 0.12], "adsr": [0.05, 0.25, 0.75, 0.3]}
HARP = {"partials": [[1, 1, 0.8], [2, 0.35, 0.4], [3, 0.12, 0.25], [4, 0.05, 0.15]],
        "adsr": [0.004, 0.5, 0.0, 0.4]}
PAD = {"wave": "saw", "lowpass": 850, "vibrato": [0.3, 0.08], "adsr": [0.9, 0.5, 0.8, 1.4]}
BASS = {"wave": "triangle", "lowpass": 500, "adsr": [0.01, 0.5, 0.55, 0.25]}
BRASS = {"wave": "saw", "lowpass": [[0, 900], [0.25, 2600]], "q": 0.9, "vibrato": [5.5, 0.1],
         "adsr": [0.04, 0.25, 0.8, 0.45]}
TIMPANI = {"partials": [[1, 1, 0.5], [1.5, 0.4, 0.3], [2, 0.2, 0.2]], "adsr": [0.003, 0.8, 0.0, 0.5]}


def layer(instrument, notes, gain, **extra):
    out = dict(instrument)
    out["notes"] = [list(n) for n in notes]
    out["gain"] = gain
    out.update(extra)
    return out


def chord_layers(bars, beats_per_bar=4, pad_gain=0.07, bass_gain=0.32):
    pad, bass = [], []
    beat = 0
    for item in bars:
        name, length = item if isinstance(item, tuple) else (item, beats_per_bar)
        voicing, root = CHORDS[name]
        pad += [(beat, length, n) for n in voicing]
        half = length / 2 if length >= 4 else length
        bass += [(beat, half, root)] + ([(beat + half, length - half, root)] if half < length else [])
        beat += length
    return [layer(PAD, pad, pad_gain), layer(BASS, bass, bass_gain)]


def sailing_tune():
    melody, harp, shaker = [], [], []
    for bar, (name, notes) in enumerate(zip(TUNE_BARS, TUNE)):
        start = bar * 4
        melody += [(start + b, n, note) for b, n, note in notes]
        tones = ARPEGGIO[name]
        for i, idx in enumerate([0, 1, 2, 3, 2, 1, 2, 1]):
            harp.append((start + i * 0.5, 0.5, tones[idx], 1.0 if i % 2 == 0 else 0.7))
        shaker += [(start + i + 0.5, 0.25, "C4") for i in range(4)]
    beats = 4 * len(TUNE_BARS)
    return {
        "seconds": round(beats * 60 / TEMPO, 4), "tempo": TEMPO, "loop": "wrap", "peak": 0.7,
        "layers": [layer(FLUTE, melody, 0.34), layer(HARP, harp, 0.16)] + chord_layers(TUNE_BARS) + [
            layer({"wave": "noise", "highpass": 6500, "adsr": [0.002, 0.05, 0.0, 0.03]}, shaker, 0.035)],
    }


def stinger(seconds, tempo, bars, melody, instrument, peak=0.8, extra=()):
    return {"seconds": seconds, "tempo": tempo, "peak": peak,
            "layers": [layer(instrument, melody, 0.4)] + chord_layers(bars, pad_gain=0.09) + list(extra)}


def mission_complete_first():
    fanfare = [(0, 0.33, "G4"), (0.33, 0.33, "G4"), (0.67, 0.33, "G4"), (1, 1, "C5"), (2, 0.5, "G4"),
               (2.5, 0.5, "C5"), (3, 3, "E5")]
    lower = [(3, 3, "C5"), (3, 3, "G4")]
    return stinger(4.6, 120, [("C", 3), ("C", 3)], fanfare, BRASS, extra=[
        layer(BRASS, lower, 0.25), layer(TIMPANI, [(1, 1, "C2"), (3, 2, "C2")], 0.6)])


def mission_complete_second():
    melody = [(0, 1, "A4"), (1, 1, "C5"), (2, 1, "B4"), (3, 1, "D5"), (4, 4, "C5")]
    harp = [(4 + i * 0.25, 0.5, n) for i, n in enumerate(["C4", "E4", "G4", "C5", "E5", "G5", "C6", "E6"])]
    return stinger(7.2, 90, [("F", 2), ("G", 2), ("C", 4)], melody, FLUTE, extra=[
        layer(HARP, harp, 0.18), layer(TIMPANI, [(4, 2, "C2")], 0.45)])


def mission_failed():
    melody = [(0, 1, "A4"), (1, 1, "G4"), (2, 1, "F4"), (3, 1, "E4"), (4, 3, "D4")]
    return stinger(6.8, 66, [("Dm", 2), ("Bb", 2), ("Dm", 3)], melody,
                   dict(FLUTE, lowpass=1500, vibrato=[4.5, 0.18]), peak=0.7, extra=[
                       layer(TIMPANI, [(0, 2, "D2"), (4, 3, "D2")], 0.5)])


def reward():
    notes = [(i * 0.5, 1.5, n) for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"])]
    return {"seconds": 2.8, "tempo": 200, "peak": 0.75, "layers": [
        layer(HARP, notes, 0.5),
        layer(HARP, [(2.5, 3, "C5"), (2.5, 3, "E5"), (2.5, 3, "G5")], 0.3),
        {"wave": "noise", "highpass": 7000, "at": 0.6, "length": 1.6, "wobble": [14, 0.9],
         "env": [[0, 0], [0.3, 1], [1.6, 0]], "gain": 0.05},
    ]}


# --- effects -----------------------------------------------------------------

def gull_note(at, top, length, end):
    """One 'kyow': the pitch leaps to the top and slides down, rasped by a fast flutter."""
    return {"wave": "saw", "at": at, "length": length,
            "hz": [[0, top * 0.72], [length * 0.22, top], [length, end]],
            "vibrato": [28, 0.35], "bandpass": [[0, 1900], [length, 1500]], "q": 1.3, "lowpass": 4200,
            "env": [[0, 0], [0.03, 1], [length * 0.6, 0.8], [length, 0]]}


def seagull(calls):
    layers = [gull_note(at, top, length, end) for at, top, length, end in calls]
    return {"seconds": round(max(a + l for a, _, l, _ in calls) + 0.2, 3), "peak": 0.7, "layers": layers}


def bell_strike(at, gain=1.0):
    # A brass bell's partials: hum, prime, minor third, fifth, nominal and upper
    # partials, the high ones dying first; a click of the clapper on top.
    return [{"hz": 880, "at": at, "gain": gain,
             "partials": [[0.5, 0.45, 2.4], [1, 1, 1.7], [1.19, 0.55, 1.1], [1.5, 0.35, 0.9], [2, 0.5, 0.7],
                          [2.51, 0.22, 0.45], [2.66, 0.18, 0.4], [3.01, 0.14, 0.3], [4.11, 0.08, 0.18]],
             "env": [[0, 0], [0.002, 1]]},
            {"wave": "noise", "at": at, "length": 0.05, "highpass": 3500, "decay": 0.008, "gain": 0.5 * gain}]


def ship_bell():
    layers = []
    for at in (0.0, 0.38, 1.35, 1.73):  # two pairs of strikes: two bells
        layers += bell_strike(at)
    return {"seconds": 4.2, "peak": 0.8, "layers": layers}


def horn(hz, seconds, chord=(1.0,), lowpass=1500):
    """A ship's whistle: a reed-rich tone that swells in, wavers a little and dies."""
    layers = []
    for ratio in chord:
        f = hz * ratio
        layers.append({"wave": "saw", "hz": [[0, f * 0.94], [0.18, f], [seconds, f * 0.995]],
                       "vibrato": [4.5, 0.06], "lowpass": lowpass, "q": 1.1, "gain": 1 / len(chord),
                       "env": [[0, 0], [0.16, 1], [seconds - 0.45, 0.95], [seconds, 0]]})
    layers.append({"wave": "pink", "bandpass": hz * 4, "q": 2, "gain": 0.12,
                   "env": [[0, 0], [0.1, 1], [seconds - 0.4, 0.8], [seconds, 0]]})
    return {"seconds": seconds, "peak": 0.85, "layers": layers}


def chime():
    tone = [[1, 1, 0.9], [2, 0.25, 0.5], [3, 0.08, 0.3], [4.2, 0.04, 0.2]]
    return {"seconds": 1.8, "peak": 0.7, "layers": [
        {"hz": 784, "partials": tone, "env": [[0, 0], [0.004, 1]]},
        {"hz": 1047, "at": 0.16, "partials": tone, "env": [[0, 0], [0.004, 1]]}]}


def impact():
    return {"seconds": 1.3, "peak": 0.9, "layers": [
        {"hz": [[0, 90], [0.4, 45]], "decay": 0.28, "env": [[0, 0], [0.004, 1]]},
        {"wave": "brown", "lowpass": 380, "decay": 0.3, "gain": 0.9, "env": [[0, 0], [0.003, 1]]},
        {"wave": "noise", "bandpass": 1400, "q": 0.8, "decay": 0.06, "gain": 0.5},
        {"wave": "crackle", "density": 120, "bandpass": 2200, "q": 1.5, "at": 0.02, "length": 0.5,
         "env": [[0, 1], [0.5, 0]], "gain": 2.5}]}


def klaxon():
    # The first alarm: a two-tone siren, high and low in turn.
    layers = []
    for i in range(6):
        hz = 950 if i % 2 == 0 else 720
        layers.append({"wave": "square", "hz": hz, "at": i * 0.45, "length": 0.45, "lowpass": 2600,
                       "env": [[0, 0], [0.02, 1], [0.42, 1], [0.45, 0]], "gain": 0.5})
    return {"seconds": 2.8, "peak": 0.45, "layers": layers}


def general_alarm():
    # The second alarm, looped: an electric bell rung fast, then a breath.
    return {"seconds": 2.0, "peak": 0.75, "layers": [
        {"hz": 1250, "length": 1.4, "tremolo": [19, 0.95],
         "partials": [[1, 1], [2.76, 0.5], [5.4, 0.25], [8.9, 0.1]],
         "env": [[0, 0], [0.02, 1], [1.35, 1], [1.4, 0]]}]}


def click(hz, decay, noise=0.3):
    return {"seconds": 0.09, "peak": 0.6, "layers": [
        {"hz": [[0, hz * 1.15], [0.02, hz]], "decay": decay, "env": [[0, 0], [0.001, 1]]},
        {"wave": "noise", "highpass": 4000, "decay": 0.003, "gain": noise}]}


def thunder(seconds, crack_at, rumbles, seed):
    layers = [{"wave": "noise", "at": crack_at, "length": 1.2, "lowpass": [[0, 7000], [0.35, 900]],
               "decay": 0.25, "gain": 0.8, "seed": seed, "env": [[0, 0], [0.01, 1]]}]
    for i, (at, length, gain) in enumerate(rumbles):
        layers.append({"wave": "brown", "at": at, "length": length, "lowpass": [[0, 700], [length, 250]],
                       "wobble": [5 + i, 0.75], "gain": gain, "seed": seed + i + 1,
                       "env": [[0, 0], [0.25, 1], [length * 0.4, 0.7], [length, 0]]})
    return {"seconds": seconds, "peak": 0.9, "layers": layers}


# --- ambience and weather loops ----------------------------------------------

def sea(seconds, body_cutoff, swell, wash_gain, wind=None):
    """Water around the hull: a low body, the hiss of small waves breaking in slow
    swells, and the lap of wavelets against the side."""
    layers = [
        {"wave": "brown", "lowpass": body_cutoff, "wobble": [swell, 0.6], "gain": 0.6},
        {"wave": "pink", "bandpass": 700, "q": 0.5, "wobble": [swell * 1.4, 0.9], "gain": wash_gain},
        {"wave": "pink", "bandpass": 2000, "q": 0.7, "wobble": [swell * 2.3, 0.95], "gain": wash_gain * 0.4},
        {"wave": "pink", "highpass": 4000, "gain": 0.06},
    ]
    if wind:
        layers += wind
    return {"seconds": seconds, "loop": "crossfade", "peak": 0.6, "layers": layers}


def wind(seconds, sweep, q, gain, gust):
    return {"wave": "pink", "bandpass": sweep, "q": q, "wobble": [gust, 0.7], "gain": gain,
            "length": seconds + 1}


def rain(seconds, density, gain=1.0):
    return [{"wave": "crackle", "density": density, "bandpass": 3200, "q": 0.9, "gain": 3.0 * gain},
            {"wave": "crackle", "density": density / 12, "bandpass": 1300, "q": 2.5, "gain": 4.0 * gain},
            {"wave": "pink", "highpass": 2200, "gain": 0.25 * gain, "wobble": [0.4, 0.3]}]


def engine(hz, firing, seconds=4.0):
    """A diesel at its working speed: the hum of its revolutions, the beat of its
    cylinders firing, and the rumble and rattle of the machinery."""
    return {"seconds": seconds, "loop": "crossfade", "peak": 0.6, "layers": [
        {"wave": "saw", "hz": hz, "lowpass": 600, "q": 1.0, "tremolo": [firing, 0.5], "gain": 0.7},
        {"wave": "square", "hz": hz * 2, "lowpass": 400, "gain": 0.25},
        {"wave": "brown", "lowpass": 900, "tremolo": [firing, 0.7], "gain": 0.8},
        {"wave": "pink", "bandpass": 2400, "q": 1.5, "tremolo": [firing * 2, 0.4], "gain": 0.05}]}


def airplane_engine(seconds=4.0):
    """Two piston engines and their propellers, slightly out of step (they beat)."""
    return {"seconds": seconds, "loop": "crossfade", "peak": 0.6, "layers": [
        {"wave": "saw", "hz": 92, "lowpass": 900, "tremolo": [30, 0.35], "gain": 0.6},
        {"wave": "saw", "hz": 94.5, "lowpass": 900, "tremolo": [31.5, 0.35], "gain": 0.6},
        {"wave": "brown", "lowpass": 600, "tremolo": [46, 0.5], "gain": 0.6},
        {"wave": "pink", "bandpass": 700, "q": 0.8, "gain": 0.15}]}


def clips():
    return {
        "Music/Sailing": sailing_tune(),
        "Music/MissionComplete": mission_complete_first(),
        "Music/MissionResult": mission_complete_second(),
        "Music/MissionFailed": mission_failed(),
        "Ambience/Calm": sea(20, 400, 0.22, 0.9),
        "Ambience/Storm": sea(20, 650, 0.35, 1.2, wind=[
            wind(20, [[0, 420], [5, 900], [9, 520], [14, 1150], [20, 420]], 3.0, 0.9, 0.45)]),
        "Weather/Storm": {"seconds": 16, "loop": "crossfade", "peak": 0.6, "layers": [
            wind(16, [[0, 650], [4, 1300], [8, 800], [12, 1500], [16, 650]], 6.0, 1.0, 0.6),
            wind(16, [[0, 300], [6, 500], [11, 350], [16, 300]], 2.0, 0.8, 0.3)] + rain(16, 900, 0.6)},
        "Weather/SnowWind": {"seconds": 16, "loop": "crossfade", "peak": 0.45, "layers": [
            wind(16, [[0, 520], [5, 760], [10, 600], [16, 520]], 4.0, 1.0, 0.35),
            wind(16, [[0, 1600], [7, 2100], [16, 1600]], 8.0, 0.25, 0.5)]},
        "Weather/Rain": {"seconds": 12, "loop": "crossfade", "peak": 0.5, "layers": rain(12, 700)},
        "Weather/Thunder1": thunder(6.0, 0.0, [(0.1, 3.5, 1.0), (1.8, 4.0, 0.7)], 11),
        "Weather/Thunder2": thunder(7.5, 0.3, [(0.2, 2.5, 0.8), (1.2, 3.0, 1.0), (3.0, 4.5, 0.6)], 23),
        "Weather/Thunder3": thunder(5.0, 0.0, [(0.05, 4.8, 1.0)], 37),
        "Effects/Seagull1": seagull([(0.0, 1500, 0.32, 1050), (0.42, 1450, 0.3, 1000), (0.84, 1400, 0.3, 980),
                                     (1.3, 1300, 0.42, 900)]),
        "Effects/Seagull2": seagull([(0.0, 1250, 0.55, 800), (0.75, 1650, 0.18, 1350), (1.0, 1600, 0.18, 1300),
                                     (1.25, 1550, 0.18, 1250), (1.5, 1500, 0.2, 1200)]),
        "Effects/ShipBell": ship_bell(),
        "Effects/Waypoint": chime(),
        "Effects/Impact": impact(),
        "Effects/HornA": horn(185, 2.6),
        "Effects/HornB": horn(220, 2.2, chord=(1.0, 1.26)),
        "Effects/DeepHorn": horn(87, 3.6, chord=(1.0, 1.5), lowpass=900),
        "Effects/Reward": reward(),
        "Effects/Alarm1": klaxon(),
        "Effects/Alarm2": general_alarm(),
        "UI/Click1": click(1800, 0.012),
        "UI/Click2": click(1100, 0.018, noise=0.2),
        "UI/Click3": click(2600, 0.008, noise=0.4),
        "Engine/ShipDiesel": engine(70, 17.5),
        "Engine/Airplane": airplane_engine(),
    }


def main():
    path = os.path.join(ROOT, "assets", "Audio", "Clips.json")
    with open(path, "w") as f:
        json.dump({"clips": clips()}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
