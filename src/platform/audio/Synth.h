#pragma once
// The synthesiser that makes the game's sounds from recipes (assets/Audio/Clips.json).
// A recipe is a length and a list of layers mixed together:
//
//   { "seconds": 2.6, "peak": 0.8, "loop": "crossfade",
//     "layers": [ { "wave": "saw", "hz": [[0, 182], [2.6, 179]], "lowpass": 1400,
//                   "env": [[0, 0], [0.2, 1], [2.3, 1], [2.6, 0]] } ] }
//
// Layer fields (times in seconds from the layer's start, curves are a number or
// [[time, value], ...] joined by straight lines):
//   wave      sine, triangle, saw, square, noise (white), pink, brown, crackle
//   hz        pitch curve of the tones; partials [[ratio, gain(, decay s)], ...]
//             sum sines at multiples of it instead of the wave
//   notes     [[beat, beats, "C#4"(, gain)], ...] at the recipe's "tempo"
//             (beats per minute), each shaped by "adsr" [attack, decay, sustain, release]
//   transpose semitones added to every note
//   at, length, gain, env, decay (exponential, s), repeat [count, every s]
//   vibrato   [rate Hz, depth semitones]; tremolo [rate Hz, depth 0..1];
//   wobble    [rate Hz, depth 0..1], a slow random swell
//   lowpass, highpass, bandpass: cutoff curves in Hz; q: resonance (0.707)
//   density   impulses per second of crackle (rain on a deck)
//   seed      of the layer's noise (each layer has its own by default)
// Recipe fields: seconds, peak (the clip is scaled so its largest sample is this),
// tempo, loop: "wrap" (tails after the end are mixed into the start: music) or
// "crossfade" (the end blends into the start: noise beds), layers.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace bm::synth {

// The recipe's length, or a message naming what is wrong with it.
bool ReadSeconds(const Json& recipe, float& seconds, std::string& error);

// The samples of a recipe at `sampleRate`, -1 to 1. A malformed layer is skipped
// and named in `error`. `cancelled`, when given, is asked between notes; once it
// answers true the render stops and returns nothing (the game is closing).
std::vector<float> Render(const Json& recipe, int sampleRate, unsigned seed, std::string& error,
                          const std::function<bool()>& cancelled = {});

// "A4" = 440 Hz, "C#3", "Bb2"; 0 for a name that is not a note.
float NoteHz(const std::string& name);

}  // namespace bm::synth
