// The sea stays out of the hulls: the game booted as a player boots it, a cargo
// ship turning hard at sea in a storm's swell, drawn from close by. Each
// sampled frame is drawn twice, with the sea and without it; wherever the sea
// was drawn in front of what the view meets without it, the sea's own point is
// unprojected and set in the hull's frame. None may lie inside the hull, and
// every pixel where the deck shows without the sea shows it with the sea too,
// unless a crest outside the hull stands between it and the eye. The same run
// with the boat's water mask switched off shows the sea inside the hull, so the
// storm does put the deck under the crests. A ferry hard over at speed is drawn
// leaning out of her turn, and the mask is checked on her hull as drawn.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GlTestContext.h"
#include "app/GameRunner.h"
#include "app/StartOverrides.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WaterMask.h"
#include "platform/store/Store.h"
#include "scene/VoyageChoice.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

constexpr int kSize = 64;  // the shared test window

struct Picture {
  std::vector<std::uint8_t> rgba;
  std::vector<float> depth;
};

struct HullCount {
  int deck = 0;         // pixels where the deck or what stands on it shows without the sea
  int deckCovered = 0;  // of those, covered by sea drawn inside the hull
  int seaInside = 0;    // pixels whose drawn sea lies inside the hull
  float heel = 0;       // degrees: the most her model was drawn heeled out of the turn
};

class SeaOutOfHulls : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetStore(KeyValueStore::InMemory());
    Random::Seed(11);
  }
  void TearDown() override {
    if (render_) render_->Detach();
    ResetStore();
  }

  Picture Draw() {
    render_->Render();
    Picture p{std::vector<std::uint8_t>(kSize * kSize * 4), std::vector<float>(kSize * kSize)};
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    glReadPixels(0, 0, kSize, kSize, GL_DEPTH_COMPONENT, GL_FLOAT, p.depth.data());
    EXPECT_TRUE(Renderer::CheckGlErrors("hull frame"));
    return p;
  }

  // How long a vessel sails full ahead before the helm goes over, and with it.
  struct Voyage {
    const char* vessel;
    int framesAhead, framesTurning;
  };

  // Sails the ship in a storm; at each sampled frame puts the eye off her
  // quarter, 14 m above the sea, looking at the deck, and counts as HullCount says.
  HullCount SailAndCount(const Voyage& voyage, bool masked) {
    Engine engine;
    render_ = &engine.System<RenderSystem>();
    EXPECT_TRUE(render_->Attach(kSize, kSize));
    LaunchOptions options;
    options.weather = "STORMY";
    options.underWay = true;
    EXPECT_EQ(StoreVoyage(VoyageChoice{"Ocean_Europe", std::nullopt, voyage.vessel}), "");
    const StartOverrides overrides(options);
    overrides.BeforeScene();
    EXPECT_TRUE(StartFirstScene(engine, kSeaScene));
    LaunchOptions run;
    // Full ahead from the set-up on, the helm hard over: she heels into the turn
    // and meets the seas on every side.
    run.frames = voyage.framesAhead;
    RunHeadlessFrames(engine, run, &overrides);
    if (ShipController* helm = ShipController::instance.get()) helm->ChangeHeading(+1);  // hard to starboard
    run.frames = voyage.framesTurning;
    RunHeadlessFrames(engine, run, &overrides);

    HullCount count;
    ShipController* ship = ShipController::instance.get();
    Camera* camera = Camera::main();
    EXPECT_TRUE(ship && camera);
    if (!ship || !camera) return count;
    WaterMask* mask = ship->gameObject().GetComponentInChildren<WaterMask>();
    EXPECT_TRUE(mask) << "the vessel's model brings its water mask";
    if (!mask) return count;
    mask->SetEnabled(masked);
    OceanRenderer* sea = OceanRenderer::instance.get();
    EXPECT_TRUE(sea);
    if (!sea) return count;

    for (int sample = 0; sample < 12; ++sample) {
      run.frames = 15;
      RunHeadlessFrames(engine, run, &overrides);
      const Vec3 starboard = mask->transform().localRotation() * Vec3(1, 0, 0);
      count.heel = std::max(count.heel, std::abs(std::asin(Clamp(starboard.y, -1.0f, 1.0f))) * kRad2Deg);
      const Mat4 hull = render_->DrawnMatrix(mask->gameObject());
      const Vec3 centre(hull * Vec4(0, 0, 0, 1));
      const Vec3 eye = centre + Vec3(hull * Vec4(mask->beam * 3, 0, -mask->length * 0.6f, 0)) * 0.7f + Vec3(0, 14, 0);
      Transform& view = camera->transform();
      view.SetPosition(eye);
      view.SetRotation(LookRotation(centre + Vec3(0, 1, 0) - eye, Vec3(0, 1, 0)));
      camera->follows = {};

      sea->SetEnabled(true);
      const Picture withSea = Draw();
      sea->SetEnabled(false);
      const Picture without = Draw();
      sea->SetEnabled(true);

      const CameraView cv = [&] {
        CameraView v = camera->View();
        v.aspect = 1;
        return v;
      }();
      const Mat4 unproject = glm::inverse(cv.ViewProjection());
      const Mat4 toHull = glm::inverse(hull);
      const auto hullPoint = [&](int px, int py, float depth) {
        const Vec4 ndc((px + 0.5f) / kSize * 2 - 1, (py + 0.5f) / kSize * 2 - 1, depth * 2 - 1, 1);
        const Vec4 w = unproject * ndc;
        return Vec3(toHull * Vec4(Vec3(w) / w.w, 1));
      };
      // Amidships, well inside the sides and above the waterline: no doubt the
      // point is in the hull (the bow and the stern narrow).
      const auto inside = [&](Vec3 p) {
        return std::abs(p.x) < mask->beam * 0.4f && std::abs(p.z) < mask->length * 0.25f && p.y > mask->keel &&
               p.y > 0 && p.y < mask->top;
      };
      for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
          const std::size_t i = static_cast<std::size_t>(py) * kSize + px;
          const float bare = without.depth[i], drawn = withSea.depth[i];
          const bool deck = bare < 1 && inside(hullPoint(px, py, bare)) && hullPoint(px, py, bare).y > 0.3f;
          const bool seaInFront = drawn < bare - 1e-5f;
          const bool seaInside = seaInFront && inside(hullPoint(px, py, drawn));
          count.deck += deck;
          count.deckCovered += deck && seaInside;
          count.seaInside += seaInside;
        }
    }
    render_->Detach();
    render_ = nullptr;
    return count;
  }

  RenderSystem* render_ = nullptr;
};

TEST_F(SeaOutOfHulls, ShipTurningInAStormShowsItsDeckNotTheSea) {
  const Voyage cargoShip{"aa_veta", 100, 300};
  const HullCount unmasked = SailAndCount(cargoShip, false);
  const HullCount masked = SailAndCount(cargoShip, true);
  std::printf("deck pixels %d / %d; sea drawn inside the hull: unmasked %d (over the deck %d), masked %d\n",
              unmasked.deck, masked.deck, unmasked.seaInside, unmasked.deckCovered, masked.seaInside);
  ASSERT_GT(masked.deck, 200) << "the deck is in view";
  ASSERT_GT(unmasked.deckCovered, 10) << "the storm's crests stand over the deck somewhere, or this test shows nothing";
  EXPECT_EQ(masked.seaInside, 0) << "the sea is drawn inside the hull";
  EXPECT_EQ(masked.deckCovered, 0);
}

// A large ship hard over at speed is drawn leaning out of her turn: the sea is
// kept out of the hull as she is drawn, heeled, not as her upright body floats.
TEST_F(SeaOutOfHulls, AFerryHeeledInHerTurnShowsHerDeckNotTheSea) {
  const Voyage ferry{"isar_way", 1500, 450};
  const HullCount masked = SailAndCount(ferry, true);
  std::printf("ferry: deck pixels %d, sea drawn inside the hull %d, drawn heel up to %.1f deg\n", masked.deck,
              masked.seaInside, masked.heel);
  EXPECT_GT(masked.heel, 2.0f) << "she leans out of her turn";
  ASSERT_GT(masked.deck, 200) << "the deck is in view";
  EXPECT_EQ(masked.seaInside, 0) << "the sea is drawn inside the heeled hull";
  EXPECT_EQ(masked.deckCovered, 0);
}

}  // namespace
}  // namespace bm
