// The harbour's lamps from the world data: by night the quay lamps glow steadily
// and the lighthouse flashes on its period; by day every lamp is out.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "world/WorldShape.h"
#include "visuals/WorldShapeModel.h"

namespace bm {
namespace {

// A port under a sky set to one hour, with its lamps gathered for the tests. The engine is the
// first member, so it exists before the constructor creates any object and is destroyed last.
struct Harbour {
  Engine engine;
  SkyDome* sky = nullptr;
  std::vector<WorldShape*> lamps;
  WorldShape* lighthouse = nullptr;

  explicit Harbour(float hour) {
    sky = CreateGameObject("Sky")->AddComponent<SkyDome>();
    sky->SetHour(hour);
    const auto t = Resources::LoadTemplate("Ports/Europe/Default");
    // Leaves lighthouse null, which both tests assert on before they use it.
    if (!t) return;
    GameObject* port = Instantiate(*t);
    for (WorldShape* s : port->GetComponentsInChildren<WorldShape>()) {
      if (s->role != ShapeRole::LAMP) continue;
      lamps.push_back(s);
      // A positive period marks the lighthouse; were there several, the last found would win.
      if (s->flashPeriod > 0) lighthouse = s;
    }
  }
  static float Glow(const WorldShape* s) {
    return s->gameObject().GetComponent<MeshRenderer>()->material.GetFloat("_EmissionStrength", 1);
  }
  // Needs all of it at once: a light that is present, active, brighter than zero and lit at the
  // given time.
  static bool Shows(const WorldShape* s, double now) {
    const Light* l = s->gameObject().GetComponent<Light>();
    return l && l->isActiveAndEnabled() && l->intensity > 0 && l->LitAt(now);
  }
};

TEST(HarbourLamps, TheLighthouseFlashesOnItsPeriodAtNightAndTheQuayLampsBurnSteadily) {
  Harbour h(2);
  ASSERT_TRUE(h.lighthouse);
  ASSERT_GE(h.lamps.size(), 10u) << "a row of quay lamps";
  const double period = h.lighthouse->flashPeriod, lit = h.lighthouse->flashOn;
  ASSERT_LT(lit, period);
  // Three periods at 30 frames a second: when the lamp comes on, and for how long.
  std::vector<double> onsets;
  int litFrames = 0, frames = 0;
  bool wasLit = false;
  for (; h.engine.time() < 3 * period; ++frames) {
    h.engine.Frame(1.0 / 30);
    const double now = h.engine.time();
    const bool on = Harbour::Shows(h.lighthouse, now);
    EXPECT_EQ(Harbour::Glow(h.lighthouse) > 0.9f, on) << "lantern and glow flash together, at " << now << " s";
    if (on) ++litFrames;
    // Takes only the change from dark to lit, so a flash lasting many frames gives one onset.
    if (on && !wasLit) onsets.push_back(now);
    wasLit = on;
    for (const WorldShape* s : h.lamps) {
      if (s == h.lighthouse) continue;
      EXPECT_TRUE(Harbour::Shows(s, now)) << s->gameObject().name;
      EXPECT_GT(Harbour::Glow(s), 0.9f) << s->gameObject().name;
    }
  }
  ASSERT_GE(onsets.size(), 2u);
  // Onsets are seen only on frames, so an interval can be off by up to one frame, 0.033 s; the
  // tolerance is 0.05 s.
  for (size_t i = 1; i < onsets.size(); ++i) EXPECT_NEAR(onsets[i] - onsets[i - 1], period, 1.5 / 30);
  // The tolerance comes to 6 / frames, two frames for each of the three periods: at 450 frames,
  // about 0.013.
  EXPECT_NEAR(litFrames / static_cast<double>(frames), lit / period, 2.0 / frames * 3);
  EXPECT_GT(frames - litFrames, litFrames) << "dark most of the period: a flash, not a steady light";
}

TEST(HarbourLamps, AllOutByDay) {
  Harbour h(9);
  ASSERT_TRUE(h.lighthouse);
  // 200 frames cover about 6.7 s, so the lamps are checked over time and not at one instant.
  for (int i = 0; i < 200; ++i) {
    h.engine.Frame(1.0 / 30);
    for (const WorldShape* s : h.lamps) {
      EXPECT_FALSE(Harbour::Shows(s, h.engine.time())) << s->gameObject().name << " at " << h.engine.time() << " s";
      EXPECT_EQ(Harbour::Glow(s), 0) << s->gameObject().name;
    }
  }
}

}  // namespace
}  // namespace bm
