#pragma once
// A flashing light's brightness, for lightning: a burst is a few short flashes
// with dark gaps between them, each flash dying away quickly. The light that
// sits on the same object reads intensity() every frame.
//
//   { "type": "LightFlash", "peakIntensity": 8, "flashSeconds": 0.05, "gapSeconds": 0.1 }
//
// Showing the object flashes once (flashOnEnable), so code that shows and hides
// the light object for each flash gets a bright light while it is shown. Runs
// on scaled time: a paused game holds the flash.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class LightFlash : public Component {
  BM_COMPONENT(LightFlash)
 public:
  float peakIntensity = 8;    // brightness at the height of a flash
  float flashSeconds = 0.05f; // full brightness of one flash
  float fadeSeconds = 0.08f;  // dying away after it
  float gapSeconds = 0.1f;    // dark time between the flashes of a burst
  bool flashOnEnable = true;
  Vec4 color{0.85f, 0.9f, 1, 1};

  template <class V>
  void VisitFields(V& v) {
    v("peakIntensity", peakIntensity, Range{0, 1000});
    v("flashSeconds", flashSeconds, Range{0, 3600});
    v("fadeSeconds", fadeSeconds, Range{0, 3600});
    v("gapSeconds", gapSeconds, Range{0, 3600});
    v("flashOnEnable", flashOnEnable);
    v("color", color, Range{0, 1, OutOfRange::Clamp});
  }

  // Starts a burst of `flashes` flashes now (replacing one under way).
  void Burst(int flashes);
  float intensity() const;
  bool isFlashing() const { return flashesLeft_ > 0; }

  void OnEnable() override;
  void Update() override;

 private:
  float Period() const;
  int flashesLeft_ = 0;  // including the one under way
  float clock_ = 0;      // seconds into the current flash's period
};

}  // namespace bm
