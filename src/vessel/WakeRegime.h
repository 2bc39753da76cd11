#pragma once
// Which particle regime a vessel's wake, spray and smoke take at a speed: at rest
// (under 1 m/s, or at anchor), slow (1 to 10 m/s) or fast (11 to 18 m/s). A regime
// is applied once as the speed enters its band, then not again until the tests are
// re-armed: by a thrust change, or by the speed passing the hysteresis band above
// the regime last applied (10 to 12 m/s above slow, 18 to 20 above fast, 1 to 2
// above rest). Only the band above the regime last applied re-arms: the band above
// rest lies inside the slow band and the one above slow inside the fast band, so
// re-arming in any band would re-apply slow (or fast) on every frame spent there.
#include <array>
#include <cstddef>

namespace bm {

enum class WakeRegime { NONE, REST, SLOW, FAST };

// The regimes one frame applies, in the order they apply (slow or fast, then rest
// at anchor).
struct AppliedRegimes {
  std::array<WakeRegime, 2> regimes{WakeRegime::NONE, WakeRegime::NONE};
  std::size_t count = 0;
  void Add(WakeRegime r) { regimes[count++] = r; }
  bool Has(WakeRegime r) const { return (count > 0 && regimes[0] == r) || (count > 1 && regimes[1] == r); }
};

struct WakeRegimeState {
  bool canChangeParticle = true;         // armed: the next band test may apply its regime
  WakeRegime lastApplied = WakeRegime::NONE;

  // The three band tests of one frame at horizontal speed `s` (m/s), after the
  // thrust-change test has armed the state if the thrust changed.
  AppliedRegimes Step(float s, bool anchored);
};

}  // namespace bm
