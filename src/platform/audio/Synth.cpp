/*
 * Turns a JSON recipe into mono samples: each layer is parsed, sounded into one shared mix buffer,
 * and the finished mix is folded for looping or faded, then scaled to its peak. Render is the
 * entry and catches what RenderRecipe throws. For each layer, RenderRecipe builds a LayerRenderer,
 * whose constructor reads every field and lists the soundings, and then calls MixInto to add them
 * to the mix. Because reading comes first, a layer with a malformed field is dropped before it has
 * added a sample. Scaling comes last, since layers simply add up and may pass 1 on the way.
 */
#include "platform/audio/Synth.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

namespace bm::synth {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A number, or straight lines through [[time, value], ...].
struct Curve {
  // Sorted by time and never empty once ReadCurve has returned; At relies on both, as it reads
  // front() without a check.
  std::vector<std::pair<float, float>> keys;
  float At(float t) const {
    if (keys.size() == 1 || t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The first key later than t, so the key before it is at or before t. With keys (0, 182) and
    // (2.6, 179), t = 1.3 lies halfway and gives 180.5. The early returns above guarantee that
    // both neighbours exist.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.first; });
    auto lo = hi - 1;
    const float span = hi->first - lo->first;
    const float f = span > 0 ? (t - lo->first) / span : 1;
    return lo->second + (hi->second - lo->second) * f;
  }
};

// A plain number becomes a single key, which At returns for every time. A missing field arrives as
// null and, like an empty array, yields the fallback; any other shape throws and costs the layer.
Curve ReadCurve(const Json& j, float fallback) {
  Curve c;
  if (j.is_number()) {
    c.keys.emplace_back(0.0f, j.get<float>());
  } else if (j.is_array()) {
    for (const Json& k : j)
      if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
        c.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
      else
        throw std::runtime_error("a curve is a number or [[time, value], ...]");
    std::sort(c.keys.begin(), c.keys.end());
  } else if (!j.is_null()) {
    throw std::runtime_error("a curve is a number or [[time, value], ...]");
  }
  if (c.keys.empty()) c.keys.emplace_back(0.0f, fallback);
  return c;
}

// The values a recipe's number may take. Times, rates and counts decide how much
// is laid out and computed, so a number outside its range refuses the layer.
struct Limits {
  float lo = -1e6f, hi = 1e6f;
};
constexpr Limits kSeconds{0, 600};     // within the longest clip
constexpr Limits kRate{0, 1000};       // Hz of a vibrato, tremolo or wobble: the wobble keeps one point per cycle
constexpr Limits kRepeats{0, 1000};    // copies of a layer
constexpr Limits kBeats{0, 100000};

float Checked(const Json& value, const char* name, Limits limits) {
  if (!value.is_number()) throw std::runtime_error(std::string("\"") + name + "\" is not a number");
  const float v = value.get<float>();
  // Written as a negated "inside" test so that NaN, which fails every comparison, is refused too.
  if (!(v >= limits.lo && v <= limits.hi))
    throw std::runtime_error(Str("\"", name, "\" ", v, " outside ", limits.lo, " to ", limits.hi));
  return v;
}

// Only a value present in the recipe is range-checked; the fallback is returned as it is. The
// default for "length" can therefore be negative, which Sound clamps to zero.
float Number(const Json& layer, const char* name, float fallback, Limits limits = {}) {
  auto it = layer.find(name);
  if (it == layer.end()) return fallback;
  return Checked(*it, name, limits);
}

std::pair<float, float> Pair(const Json& layer, const char* name, Limits first = {}, Limits second = {}) {
  auto it = layer.find(name);
  // A missing pair reads as rate 0, which Sound takes as the effect being off.
  if (it == layer.end()) return {0, 0};
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw std::runtime_error(std::string("\"") + name + "\" is not a pair of numbers");
  return {Checked((*it)[0], name, first), Checked((*it)[1], name, second)};
}

// Zavalishin's trapezoidal state-variable filter: stable when its cutoff moves.
struct Svf {
  // The two integrator states. They carry the signal's history from sample to sample, so each
  // sounding and each filter needs its own Svf.
  float ic1 = 0, ic2 = 0;
  float cutoff = -1, k = 0, a1 = 0, a2 = 0, a3 = 0;  // coefficients for the last cutoff
  // Returns {low, band, high}.
  std::array<float, 3> Step(float x, float fc, float q, float rate) {
    // The tangent is costly, so coefficients are redone only when the cutoff moves. A change of q
    // alone would go unnoticed; this works because a layer's q is constant.
    if (fc != cutoff) {
      cutoff = fc;
      // The tangent runs to infinity at half the sample rate, so the cutoff is held to 0.45 of the
      // rate, and to at least 10 Hz.
      const float g = std::tan(std::numbers::pi_v<float> * std::clamp(fc, 10.0f, 0.45f * rate) / rate);
      k = 1 / std::max(q, 0.05f);
      a1 = 1 / (1 + g * (g + k));
      a2 = g * a1;
      a3 = g * a2;
    }
    // Band (v1) and low (v2) must both be computed from the old states before these are updated.
    // High is what remains of the input: low + k * band + high = x.
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
  }
};

enum class Wave { Sine, Triangle, Saw, Square, White, Pink, Brown, Crackle };

Wave ReadWave(const Json& layer) {
  static constexpr std::pair<const char*, Wave> names[] = {
      {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"saw", Wave::Saw},     {"square", Wave::Square},
      {"noise", Wave::White}, {"pink", Wave::Pink},         {"brown", Wave::Brown}, {"crackle", Wave::Crackle}};
  const std::string w = layer.value("wave", std::string("sine"));
  for (const auto& [n, v] : names)
    if (w == n) return v;
  throw std::runtime_error("unknown wave \"" + w + "\"");
}

// Band-limits a step of a saw or square at phase t (PolyBLEP), so high notes do
// not fold back as whistles.
float PolyBlep(float t, float dt) {
  // dt is the phase advance per sample, so only the samples next to the jump are altered. At t = 0
  // the result is -1: a saw there would be -1 and becomes -1 + 1 = 0, the middle of its jump. Just
  // before the wrap the result nears +1 and brings the saw from 1 towards 0 as well.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// ratio multiplies the layer's pitch and need not be whole; decay is the seconds to fall to 1/e,
// with 0 for no decay.
struct Partial {
  float ratio, gain, decay;
};

// One sounding of a layer: a note, a repeat, or the layer itself.
struct Instance {
  double start;     // seconds into the clip
  float duration;   // seconds it sounds (envelope time)
  float baseHz;     // 0: the layer's hz curve
  float gain;
  float sustainEnd; // notes: where the release begins; < 0 for plain layers
};

// Holds one parsed layer and the running state of its sources. Phase, filters and decays start
// afresh for each sounding, while the random generator and the pink and brown noise run on, so
// repeats of a noise layer differ. Soundings must keep their order for a seed to give the same
// samples again.
class LayerRenderer {
 public:
  LayerRenderer(const Json& layer, int rate, unsigned seed, float clipSeconds, float tempo)
      : rate_(static_cast<float>(rate)), rng_(seed) {
    wave_ = ReadWave(layer);
    hz_ = ReadCurve(layer.value("hz", Json()), 220);
    env_ = ReadCurve(layer.value("env", Json()), 1);
    gain_ = Number(layer, "gain", 1);
    decay_ = Number(layer, "decay", 0, kSeconds);
    q_ = Number(layer, "q", 0.707f);
    density_ = Number(layer, "density", 20);
    vibrato_ = Pair(layer, "vibrato", kRate);
    tremolo_ = Pair(layer, "tremolo", kRate);
    wobble_ = Pair(layer, "wobble", kRate);
    // Filters run in series in this fixed order, whatever their order in the recipe. The first
    // letter is kept as the kind, which Sound uses to pick the output.
    for (const char* f : {"lowpass", "highpass", "bandpass"})
      if (layer.contains(f)) filters_.emplace_back(f[0], ReadCurve(layer[f], 1000));
    if (auto it = layer.find("partials"); it != layer.end())
      for (const Json& p : *it) {
        if (!p.is_array() || p.size() < 2) throw std::runtime_error("a partial is [ratio, gain(, decay)]");
        partials_.push_back({p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.0f});
      }
    const float at = Number(layer, "at", 0, kSeconds);
    if (auto it = layer.find("notes"); it != layer.end()) {
      // At tempo 120 a beat is 0.5 s. A note [2, 1, "A4"] then starts 1 s after "at", is held for
      // 0.5 s and, with the default release of 0.3 s, sounds for 0.8 s.
      const float beat = 60 / std::max(tempo, 1.0f);
      const float transpose = Number(layer, "transpose", 0);
      const auto adsr = layer.value("adsr", std::vector<float>{0.01f, 0.1f, 0.7f, 0.3f});
      if (adsr.size() != 4) throw std::runtime_error("\"adsr\" is [attack, decay, sustain, release]");
      adsr_ = {adsr[0], adsr[1], adsr[2], adsr[3]};
      for (const Json& n : *it) {
        if (!n.is_array() || n.size() < 3 || !n[2].is_string())
          throw std::runtime_error("a note is [beat, beats, \"name\"(, gain)]");
        const float hz = NoteHz(n[2].get<std::string>());
        // Refusing 0 here also keeps baseHz above 0 for notes; Sound reads 0 as "follow the hz
        // curve".
        if (hz <= 0) throw std::runtime_error("unknown note \"" + n[2].get<std::string>() + "\"");
        const float held = Checked(n[1], "beats", kBeats) * beat;
        instances_.push_back({at + Checked(n[0], "beat", kBeats) * beat, held + adsr_[3],
                              hz * std::pow(2.0f, transpose / 12), n.size() > 3 ? n[3].get<float>() : 1.0f, held});
      }
    } else {
      // A repeat of [3, 0.5] with "at" 1 starts at 1, 1.5 and 2 s. The count is cut to a whole
      // number, and 0 leaves the layer silent. Repeats may overlap, as each keeps the full length.
      const auto [count, every] =
          layer.contains("repeat") ? Pair(layer, "repeat", kRepeats, kSeconds) : std::pair{1.0f, 0.0f};
      const float length = Number(layer, "length", clipSeconds - at, kSeconds);
      for (int k = 0; k < static_cast<int>(count); ++k) instances_.push_back({at + k * every, length, 0, 1, -1});
    }
  }

  // False when cancelled on the way.
  bool MixInto(std::vector<float>& out, const std::function<bool()>& cancelled) {
    for (const Instance& inst : instances_) {
      // Stopping here leaves the buffer partly mixed, so the caller must discard it.
      if (cancelled && cancelled()) return false;
      Sound(inst, out);
    }
    return true;
  }

 private:
  float Envelope(const Instance& inst, float t) const {
    float a = env_.At(t);
    // Notes multiply the env curve by their ADSR shape; plain layers carry -1 and skip it.
    if (inst.sustainEnd >= 0) {
      const auto [att, dec, sus, rel] = adsr_;
      float e;
      if (t < att) e = t / std::max(att, 1e-4f);
      else if (t < att + dec) e = 1 - (1 - sus) * (t - att) / std::max(dec, 1e-4f);
      else e = sus;
      // The release scales the level instead of replacing it, so a note let go during its attack
      // does not jump. With the default adsr and a hold of 0.5 s, t = 0.65 gives 0.7 * (1 - 0.15 /
      // 0.3) = 0.35.
      if (t > inst.sustainEnd) e *= std::max(0.0f, 1 - (t - inst.sustainEnd) / std::max(rel, 1e-4f));
      a *= e;
    }
    return a;
  }

  // Smooth random 0..1 at `rate` points a second (cosine between points).
  float Wobble(float t) {
    // Points are drawn when first reached and then kept. As t counts from the start of the
    // sounding, every repeat or note of the layer swells alike. At 4 Hz, t = 0.6 gives x = 2.4:
    // points 2 and 3 are blended with f of about 0.35.
    const float x = t * wobble_.first;
    const auto i = static_cast<std::size_t>(x);
    while (wobblePoints_.size() < i + 2) wobblePoints_.push_back(uniform_(rng_) * 0.5f + 0.5f);
    const float f = 0.5f - 0.5f * std::cos((x - static_cast<float>(i)) * std::numbers::pi_v<float>);
    return wobblePoints_[i] + (wobblePoints_[i + 1] - wobblePoints_[i]) * f;
  }

  // Phase is summed step by step, not computed as hz * t, so a gliding pitch or vibrato bends the
  // wave without breaking it.
  float Source(float hz) {
    const float dt = hz / rate_;
    float s = 0;
    if (!partials_.empty()) {
      // Handled by the caller (each partial has its own decay).
    } else {
      switch (wave_) {
        case Wave::Sine: s = std::sin(kTwoPi * phase_); break;
        case Wave::Triangle: s = 1 - 4 * std::fabs(phase_ - 0.5f); break;
        case Wave::Saw: s = 2 * phase_ - 1 - PolyBlep(phase_, dt); break;
        case Wave::Square: {
          // The rise at phase 0 is smoothed by the first term; the fall at 0.5 by the same
          // correction moved half a cycle and subtracted.
          s = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(std::fmod(phase_ + 0.5f, 1.0f), dt);
          break;
        }
        case Wave::White: s = uniform_(rng_); break;
        case Wave::Pink: {
          // Paul Kellet's economy filter.
          const float w = uniform_(rng_);
          pink_[0] = 0.99765f * pink_[0] + w * 0.0990460f;
          pink_[1] = 0.96300f * pink_[1] + w * 0.2965164f;
          pink_[2] = 0.57000f * pink_[2] + w * 1.0526913f;
          s = (pink_[0] + pink_[1] + pink_[2] + w * 0.1848f) * 0.25f;
          break;
        }
        case Wave::Brown: {
          // Integrated white noise, with the rumble below hearing (which only
          // takes headroom) taken out by a gentle high-pass.
          brown_ = (brown_ + 0.02f * uniform_(rng_)) * 0.998f;
          // One-pole high-pass: it needs the previous input and output, so both are stored only
          // after this line.
          const float hp = brownCut_ * (brownHigh_ + brown_ - brownLast_);
          brownLast_ = brown_;
          brownHigh_ = hp;
          s = hp * 3.5f;
          break;
        }
        case Wave::Crackle:
          // The first draw decides whether this sample is an impulse, with chance density / rate:
          // 20 at 44100 Hz averages 20 a second. The second draw gives its height and sign.
          s = (uniform_(rng_) * 0.5f + 0.5f) < density_ / rate_ ? uniform_(rng_) : 0.0f;
          break;
      }
    }
    phase_ += dt;
    // floor brings the phase back into 0..1 even when a step is longer than a cycle.
    phase_ -= std::floor(phase_);
    return s;
  }

  void Sound(const Instance& inst, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::lround(inst.start * rate_));
    // Clamping before the cast matters: a negative duration cannot become an unsigned count. The
    // loop below also stops at the buffer's end, cutting off late notes.
    const float seconds = std::clamp(inst.duration, 0.0f, static_cast<float>(out.size()) / rate_);
    const auto count = static_cast<std::size_t>(seconds * rate_);
    phase_ = 0;
    // Exponential decays run as products, one factor a sample.
    std::vector<float> partialPhase(partials_.size(), 0.0f), partialGain(partials_.size()),
        partialFactor(partials_.size());
    for (std::size_t p = 0; p < partials_.size(); ++p) {
      partialGain[p] = partials_[p].gain;
      // After `decay` seconds the product of these factors is 1/e, about 0.37.
      partialFactor[p] = partials_[p].decay > 0 ? std::exp(-1 / (partials_[p].decay * rate_)) : 1.0f;
    }
    float decay = 1;
    const float decayFactor = decay_ > 0 ? std::exp(-1 / (decay_ * rate_)) : 1.0f;
    std::vector<Svf> svf(filters_.size());
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float t = static_cast<float>(i) / rate_;
      float hz = inst.baseHz > 0 ? inst.baseHz : hz_.At(t);
      // Depth is in semitones: 12 swings an octave up and down, 1 multiplies the pitch by at most
      // about 1.06.
      if (vibrato_.first > 0) hz *= std::exp2(vibrato_.second / 12 * std::sin(kTwoPi * vibrato_.first * t));
      float s;
      if (partials_.empty()) {
        s = Source(hz);
      } else {
        s = 0;
        const float step = hz / rate_;
        // Each partial wraps its own phase; with a ratio such as 2.7, one shared wrapped phase
        // would make it jump at every cycle.
        for (std::size_t p = 0; p < partials_.size(); ++p) {
          s += partialGain[p] * std::sin(kTwoPi * partialPhase[p]);
          partialGain[p] *= partialFactor[p];
          partialPhase[p] += step * partials_[p].ratio;
          partialPhase[p] -= std::floor(partialPhase[p]);
        }
      }
      for (std::size_t f = 0; f < filters_.size(); ++f) {
        const auto& [kind, curve] = filters_[f];
        const auto lbh = svf[f].Step(s, curve.At(t), q_, rate_);
        s = kind == 'l' ? lbh[0] : kind == 'b' ? lbh[1] : lbh[2];
      }
      float a = gain_ * inst.gain * Envelope(inst, t) * decay;
      decay *= decayFactor;
      // Starts at full level and dips to 1 - depth half a period later: depth 0.4 moves between 1
      // and 0.6. Wobble below keeps the same range but follows random points.
      if (tremolo_.first > 0) a *= 1 - tremolo_.second * (0.5f - 0.5f * std::cos(kTwoPi * tremolo_.first * t));
      if (wobble_.first > 0) a *= 1 - wobble_.second + wobble_.second * Wobble(t);
      out[first + i] += a * s;
    }
  }

  float rate_;
  std::mt19937 rng_;
  std::uniform_real_distribution<float> uniform_{-1.0f, 1.0f};
  Wave wave_ = Wave::Sine;
  Curve hz_, env_;
  float gain_ = 1, decay_ = 0, q_ = 0.707f, density_ = 20;
  std::pair<float, float> vibrato_, tremolo_, wobble_;
  std::vector<std::pair<char, Curve>> filters_;
  std::vector<Partial> partials_;
  std::array<float, 4> adsr_{};
  std::vector<Instance> instances_;
  float phase_ = 0, brown_ = 0, brownLast_ = 0, brownHigh_ = 0;
  // Uses rate_, so rate_ must stay declared above it: members are initialised in order of
  // declaration.
  float brownCut_ = std::exp(-kTwoPi * 35 / rate_);
  std::array<float, 3> pink_{};
  std::vector<float> wobblePoints_;
};

// Loops: the end must run into the start without a click.
constexpr float kWrapTail = 3.0f;       // s of note tails folded back into a music loop
constexpr float kCrossfade = 0.75f;     // s over which a noise bed's end blends into its start

}  // namespace

// `seconds` is written only on success. The upper bound also limits the buffer that RenderRecipe
// allocates.
bool ReadSeconds(const Json& recipe, float& seconds, std::string& error) {
  if (!recipe.is_object()) {
    error = "a clip's recipe is an object";
    return false;
  }
  auto it = recipe.find("seconds");
  if (it == recipe.end() || !it->is_number() || it->get<float>() <= 0 || it->get<float>() > 600) {
    error = "\"seconds\" must be a number above 0 and at most 600";
    return false;
  }
  seconds = it->get<float>();
  return true;
}

namespace {

std::vector<float> RenderRecipe(const Json& recipe, int sampleRate, unsigned seed, std::string& error,
                                const std::function<bool()>& cancelled) {
  float seconds = 0;
  if (!ReadSeconds(recipe, seconds, error)) return {};
  const std::string loop = recipe.value("loop", std::string());
  const float extra = loop == "wrap" ? kWrapTail : loop == "crossfade" ? kCrossfade : 0.0f;
  // n is the length that is returned; the mix also holds the tail to be folded back. A 2 s
  // crossfade clip at 44100 Hz has n = 88200 and a tail of 33075 samples.
  const auto n = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> mix(n + static_cast<std::size_t>(extra * static_cast<float>(sampleRate)), 0.0f);
  const float tempo = Number(recipe, "tempo", 120, Limits{1, 1000});
  const Json layers = recipe.value("layers", Json::array());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    try {
      // The index goes into the seed so that two equal noise layers do not produce the same
      // samples. The layer is given the tail as well, so one without a "length" sounds on through
      // it; the crossfade needs that material.
      LayerRenderer layer(layers[i], sampleRate,
                          seed * 7919u + static_cast<unsigned>(i) * 104729u + layers[i].value("seed", 0u),
                          seconds + extra, tempo);
      if (!layer.MixInto(mix, cancelled)) return {};
    } catch (const std::exception& e) {
      if (!error.empty()) error += "; ";
      error += "layer " + std::to_string(i) + ": " + e.what();
    }
  }
  std::vector<float> out(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(n));
  const std::size_t tail = mix.size() - n;
  if (loop == "wrap") {
    for (std::size_t i = 0; i < tail && i < n; ++i) out[i] += mix[n + i];
  } else if (loop == "crossfade") {
    // Equal power: two unrelated noises keep their loudness through the blend.
    for (std::size_t i = 0; i < tail && i < n; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(tail) * std::numbers::pi_v<float> / 2;
      // At i = 0 the start is wholly mix[n], the sample that followed the last one returned, so
      // the seam runs on unbroken. Halfway both weights are about 0.707, and their squares always
      // add to 1.
      out[i] = out[i] * std::sin(f) + mix[n + i] * std::cos(f);
    }
  }
  if (loop.empty()) {
    // A one-shot ends in silence, whatever its last layer did: no click at its end.
    const std::size_t fade = std::min(n / 10, static_cast<std::size_t>(0.02 * sampleRate));
    // Counts back from the end: the very last sample is multiplied by 0. A clip too short for a
    // fade skips the loop, and with it the division by zero.
    for (std::size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  // Measured after folding and fading, which both change the peak. Quiet mixes are raised as well
  // as loud ones lowered; a silent one is left alone to avoid dividing by zero.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  const float target = Number(recipe, "peak", 0.9f, Limits{0, 1});
  if (peak > 0)
    for (float& s : out) s *= target / peak;
  return out;
}

}  // namespace

std::vector<float> Render(const Json& recipe, int sampleRate, unsigned seed, std::string& error,
                          const std::function<bool()>& cancelled) {
  // Clips are made on a worker thread: a fault of the recipe is an error, never an escape.
  try {
    return RenderRecipe(recipe, sampleRate, seed, error, cancelled);
  } catch (const std::exception& e) {
    // Reached by faults outside a layer, such as a tempo out of range. Messages already gathered
    // from layers are kept.
    if (!error.empty()) error += "; ";
    error += e.what();
    return {};
  }
}

float NoteHz(const std::string& name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  // Semitones above C, since octave numbers change at C. "Cb4" gives -1 and so lands on the B of
  // octave 3 without special care.
  int semis = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') semis += 1, ++i;
  else if (name[i] == 'b') semis -= 1, ++i;
  if (i >= name.size()) return 0;
  int octave = 0;
  bool negative = name[i] == '-';
  if (negative) ++i;
  // Exactly one digit must remain, so "A10" and "A-" are refused.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
  octave = (name[i] - '0') * (negative ? -1 : 1);
  // A is 9 semitones above C. "C#3" gives 1 - 9 - 12 = -20, about 138.6 Hz.
  const int fromA4 = semis - 9 + (octave - 4) * 12;
  return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12);
}

}  // namespace bm::synth
