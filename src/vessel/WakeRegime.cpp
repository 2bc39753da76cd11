/*
 * Runs the slow, fast and rest tests in that order on one armed flag, so an earlier test can
 * disarm or re-arm the later ones within the same frame.
 */
#include "vessel/WakeRegime.h"

namespace bm {

AppliedRegimes WakeRegimeState::Step(float s, bool anchored) {
  AppliedRegimes out;
  auto apply = [&](WakeRegime r) {
    canChangeParticle = false;
    lastApplied = r;
    out.Add(r);
  };
  auto rearmAbove = [&](WakeRegime r, bool inBand) {
    if (inBand && !canChangeParticle && lastApplied == r) canChangeParticle = true;
  };

  // At 11 m/s after slow, this re-arms and fast applies at once.
  if (s >= 1 && s <= 10 && canChangeParticle) apply(WakeRegime::SLOW);
  else rearmAbove(WakeRegime::SLOW, s > 10 && s < 12);

  if (s >= 11 && s <= 18 && canChangeParticle) apply(WakeRegime::FAST);
  else rearmAbove(WakeRegime::FAST, s > 18 && s < 20);

  if ((s >= 0 && s < 1 && canChangeParticle) || anchored) apply(WakeRegime::REST);
  else rearmAbove(WakeRegime::REST, s >= 1 && s < 2);
  return out;
}

}  // namespace bm
