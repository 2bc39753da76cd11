#pragma once
// The sky renderer: hour and date, clouds, atmosphere, and from them the sun,
// the moon and the light the whole scene is lit with. The weather sets the
// clouds and the atmosphere; the hour moves on when the time component lets it
// (SkyTime); the clouds drift with the cloud animation's wind (SkyAnimation).
// The sun's path is that of SkyModel.h.
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/SkyModel.h"

namespace bm {

class SkyAnimation;

class SkyDome : public Component {
  BM_COMPONENT(SkyDome)
 public:
  static inline Ref<SkyDome> instance;

  // Hour of the day (0 to 24) and the date.
  float hour = 12;
  int day = 21;
  int month = 6;
  int year = 2024;
  // Clouds: size (1 fair-weather cumulus, larger grows the shapes), coverage and
  // opacity 0 to 1. Atmosphere brightness: 1 clear air, lower darkens sky and light.
  float cloudSize = 1;
  float cloudCoverage = 0.5f;
  float cloudOpacity = 0.5f;
  float atmosphereBrightness = 1;
  // The cloud animation in use (the scene's, registered by the game at set-up).
  Ref<SkyAnimation> animation;

  template <class V>
  void VisitFields(V& v) {
    v("hour", hour, Range{0, 24});
    v("day", day, Range{1, 31});
    v("month", month, Range{1, 12});
    v("year", year, Range{1, 9999});
    v("cloudSize", cloudSize, Range{0, 1000});
    v("cloudCoverage", cloudCoverage, Range{0, 1, OutOfRange::Clamp});
    v("cloudOpacity", cloudOpacity, Range{0, 1, OutOfRange::Clamp});
    v("atmosphereBrightness", atmosphereBrightness, Range{0, 100});
  }

  // Pictures and checks can pin the start hour: every later SetHour sets this
  // hour instead (the clock then runs on from it as usual).
  static inline std::optional<float> hourOverride;

  // Sets the hour (wrapped into 0..24, whole days moving the date).
  void SetHour(float h);
  // Moves the clock on by `hours` (which may pass midnight and change the date).
  void AddHours(double hours);
  // The whole hour of the current time, 0..23.
  int WholeHour() const;
  int DayOfYear() const;

  bool IsDay() const { return SunDirection().y > 0; }
  Vec3 SunDirection() const;   // unit vector towards the sun
  Vec3 MoonDirection() const;

  // Everything the renderer needs: the state, with the clouds' drift.
  SkyState State() const;
  SkyLight Lighting() const { return SkyLighting(State()); }
  Vec2 cloudDrift{0, 0};  // metres the clouds have moved

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace bm
