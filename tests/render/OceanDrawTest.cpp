// The drawn sea against the CPU height query (read back as DrawnSea.h does),
// and the waypoint marker on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DrawnSea.h"
#include "GlTestContext.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraView.h"
#include "platform/render/GraphicsLevels.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/SkyModel.h"
#include "platform/render/Texture.h"

namespace bm {
namespace {

class OceanDrawTest : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ocean_ = OceanSurface::Create();
    ASSERT_TRUE(ocean_);
  }

  // Draws the sea into `target` from a camera straight above `centre`.
  CameraView DrawFromAbove(RenderTarget& target, const Material& material, Vec3 centre, float height, float time) {
    CameraView camera;
    camera.position = centre + Vec3(0, height, 0);
    camera.rotation = Euler(90, 0, 0);  // looking straight down, +z at the top of the picture
    camera.fieldOfView = 50;
    camera.nearClip = 5;
    camera.farClip = 400;
    camera.aspect = static_cast<float>(target.Width()) / static_cast<float>(target.Height());
    SkyState noon;
    WriteSkyGlobals(noon, SkyLighting(noon), renderer().Globals());
    renderer().SetTime(time);
    renderer().SetCamera(camera);
    target.Bind();
    renderer().BeginFrame(target.Width(), target.Height(), Vec4(0, 0, 0, 1), /*keepTarget=*/true);
    ocean_->Draw(renderer(), camera, material);
    EXPECT_TRUE(Renderer::CheckGlErrors("ocean draw"));
    return camera;
  }

  std::unique_ptr<OceanSurface> ocean_;
};

TEST_F(OceanDrawTest, DrawnSurfaceHeightMatchesTheHeightQuery) {
  // A rough sea with a mirrored (negative) world scale, ten waves, the later
  // ones with gains of their own, and a clock well past zero; written by the
  // wave field itself into its surface's material.
  Engine engine;
  auto* field = CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
  WaveSet sea;
  sea.worldScale = -200;
  sea.speedMultiplier = 0.05f;
  sea.waves = {Wave{{1, 0}, 1.5f, 1.0f, 40}, Wave{{-1, -2}, 1.5f, 0.5f, 40}, Wave{{1, -1}, 0.3f, 2.5f, 0.5f},
               Wave{{0.3f, 1}, 0.6f, 0.35f, 20}};
  for (int i = 4; i < 10; ++i)
    sea.waves.push_back(Wave{{std::cos(i * 0.7f), std::sin(i * 0.7f)}, 0.15f, 0.12f + 0.03f * i, 6.0f + i});
  field->SetSeaState(sea);
  for (int i = 0; i < 1117; ++i) engine.Frame(1.0 / 30);  // a clock well past zero

  const test::SeaMatch m = test::MatchDrawnSea(renderer(), *ocean_, *field, Vec3(130.5f, 0, -47.25f));
  RecordProperty("worst_cm", std::to_string(m.worst * 100));
  RecordProperty("mean_cm", std::to_string(m.mean * 100));
  std::printf("height match over %d samples: worst %.2f cm, mean %.2f cm (waves up to %.2f m)\n", m.samples,
              m.worst * 100, m.mean * 100, m.tallest);
  EXPECT_GT(m.samples, 200);
  EXPECT_GT(m.tallest, 1.0) << "the test sea should have real waves";
  EXPECT_LT(m.worst, 0.04) << "drawn height differs from the height query";
}

// Reads a sea picture taken from above the waypoint.
// Far out the sea is drawn flat, a fan from each patch's middle, where the
// grid could not show a wave anyway; where those patches meet the waved ones
// and each other no gap may open to the sky behind. Every pixel whose view ray
// goes down to the water within the far plane shows sea, with the grid of
// every graphics level.
TEST_F(OceanDrawTest, TheSeaReachesTheHorizonWithoutGaps) {
  Engine engine;
  auto* field = CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
  WaveSet storm;
  storm.worldScale = -200;
  storm.speedMultiplier = 0.05f;
  storm.waves = {Wave{{1, 0}, 1.5f, 1.0f, 40}, Wave{{-1, -2}, 1.5f, 0.5f, 40}, Wave{{1, -1}, 0.3f, 2.5f, 0.5f}};
  field->SetSeaState(storm);
  for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 30);
  Material material = *field->mat;
  ocean_->Prepare(material);

  constexpr int kWidth = 480, kHeight = 240;
  auto target = RenderTarget::Create(kWidth, kHeight);
  ASSERT_TRUE(target);
  SkyState noon;
  WriteSkyGlobals(noon, SkyLighting(noon), renderer().Globals());
  renderer().SetTime(Time::time());
  // With the grid of every graphics level.
  for (const GraphicsLevel& level : CurrentGraphicsLevels().levels)
  for (const float yaw : {0.0f, 37.0f, 131.0f, 250.0f}) {
    ocean_->SetGrid(level.seaGridSize, level.seaGridCells, level.seaCoarseFrom);
    ASSERT_LT(FirstFlatLevel(ocean_->Settings(), LongestWaveOf(material)), ocean_->Settings().levels)
        << "the storm's far sea should be drawn flat";
    CameraView camera;
    camera.position = Vec3(37.3f, 30, -12.1f);
    camera.rotation = Euler(4, yaw, 0);
    camera.fieldOfView = 60;
    camera.aspect = 2;
    camera.farClip = 40000;
    renderer().SetCamera(camera);
    target->Bind();
    renderer().BeginFrame(kWidth, kHeight, Vec4(0, 0, 0, 1), /*keepTarget=*/true);
    ocean_->Draw(renderer(), camera, material);
    ASSERT_TRUE(Renderer::CheckGlErrors("ocean draw"));
    const std::vector<float> depth = target->ReadDepth();
    RenderTarget::BindDefault();
    const Mat4 unproject = glm::inverse(camera.ViewProjection());
    int water = 0, gaps = 0;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        const Vec2 ndc((px + 0.5f) / kWidth * 2 - 1, (py + 0.5f) / kHeight * 2 - 1);
        const Vec4 far = unproject * Vec4(ndc, 1, 1);
        const Vec3 ray = glm::normalize(Vec3(far) / far.w - camera.position);
        // Down to the lowest trough well inside the far plane.
        if (!(ray.y < -(camera.position.y + 15) / 30000)) continue;
        ++water;
        if (!(depth[static_cast<std::size_t>(py) * kWidth + px] < 1.0f)) ++gaps;
      }
    }
    EXPECT_GT(water, kWidth * kHeight / 3) << "yaw " << yaw;
    EXPECT_EQ(gaps, 0) << "pixels of sky through the sea at yaw " << yaw << " at " << level.name;
  }
}

class WaypointMarkerTest : public OceanDrawTest {
 protected:
  static constexpr int kSize = 160;
  static constexpr float kMarkerSize = 60;
  const Vec3 waypoint_{100, 0, -40};

  void SetUp() override {
    OceanDrawTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    target_ = RenderTarget::Create(kSize, kSize);
    ASSERT_TRUE(target_);
    material_ = ocean_->MakeMaterial();  // a calm, flat sea: pixels map exactly to positions
    material_.SetFloat("_WaypointPosX", -waypoint_.x);
    material_.SetFloat("_WaypointPosZ", -waypoint_.z);
    material_.SetFloat("_WaypointSize", kMarkerSize);
    material_.SetFloat("_WaypointFill", 0);
    material_.SetFloat("_ShowWaypoint", 1);
  }

  std::vector<std::uint8_t> Draw(const Material& m) {
    camera_ = DrawFromAbove(*target_, m, waypoint_, 110, 12);
    auto image = target_->ReadColor();
    RenderTarget::BindDefault();
    return image;
  }

  // Pixel colour at a world offset (x, z) from the waypoint.
  test::Rgba At(const std::vector<std::uint8_t>& image, float dx, float dz) const {
    const Vec3 v = camera_.WorldToViewport(waypoint_ + Vec3(dx, 0, dz));
    const int x = std::clamp(static_cast<int>(v.x * kSize), 0, kSize - 1);
    const int y = std::clamp(static_cast<int>(v.y * kSize), 0, kSize - 1);
    return test::PixelAt(image, kSize, x, y);
  }

  // Whether the marker changed the water at an offset, compared with a picture without it.
  bool Marked(const std::vector<std::uint8_t>& with, const std::vector<std::uint8_t>& without, float dx,
              float dz) const {
    return At(with, dx, dz).DistanceTo(At(without, dx, dz)) > 60;
  }

  Material Hidden() const {
    Material m = material_;
    m.SetFloat("_ShowWaypoint", 0);
    return m;
  }

  std::unique_ptr<RenderTarget> target_;
  Material material_;
  CameraView camera_;
};

TEST_F(WaypointMarkerTest, RingSitsAtTheNegatedPositionAndHidesWithShowWaypointZero) {
  const auto shown = Draw(material_);
  const auto hidden = Draw(Hidden());
  const float ring = 0.42f * kMarkerSize;  // middle of the default ring
  for (float angle : {20.0f, 110.0f, 200.0f, 290.0f}) {
    const float dx = ring * std::sin(angle * kDeg2Rad), dz = ring * std::cos(angle * kDeg2Rad);
    EXPECT_TRUE(Marked(shown, hidden, dx, dz)) << "no ring at " << angle << " degrees";
  }
  // Inside and well outside the ring the water is untouched (the fill is empty).
  EXPECT_FALSE(Marked(shown, hidden, 0, 0));
  EXPECT_FALSE(Marked(shown, hidden, kMarkerSize * 0.8f, 0));
  // Hidden means no trace anywhere: identical pictures.
  const auto emptySea = Draw([&] {
    Material m = ocean_->MakeMaterial();
    return m;
  }());
  EXPECT_EQ(hidden, emptySea);
}

TEST_F(WaypointMarkerTest, AngleTurnsThePictureLikeAHeading) {
  // A picture with one dot near its top edge (v = 0.8).
  Pixels dot{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 0)};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (std::hypot(x + 0.5f - 32, y + 0.5f - 51.2f) < 6) {
        std::uint8_t* p = &dot.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
  material_.SetTexture("_TexWaypoint", Texture::FromPixels(64, 64, dot.rgba));
  const auto hidden = Draw(Hidden());
  const float r = 0.3f * kMarkerSize;
  struct Case { float angle; Vec2 expected; };
  const Case cases[] = {{0, {0, r}}, {90, {r, 0}}, {180, {0, -r}}, {270, {-r, 0}}, {-90, {-r, 0}}};
  for (const Case& c : cases) {
    material_.SetFloat("_WaypointAngle", c.angle);
    const auto shown = Draw(material_);
    for (Vec2 spot : {Vec2(0, r), Vec2(r, 0), Vec2(0, -r), Vec2(-r, 0)}) {
      const bool expected = glm::length(spot - c.expected) < 1;
      EXPECT_EQ(Marked(shown, hidden, spot.x, spot.y), expected)
          << "angle " << c.angle << ", spot " << spot.x << "," << spot.y;
    }
  }
}

TEST_F(WaypointMarkerTest, FillIsASectorThatShrinksClockwiseFromTheTop) {
  const auto hidden = Draw(Hidden());
  const float r = 0.25f * kMarkerSize;
  // Directions clockwise from the top of the marker, seen from above.
  const float directions[] = {45, 135, 225, 315};
  struct Case { float fill; int filledSectors; };
  for (const Case& c : {Case{1, 4}, Case{0.6f, 2}, Case{0.3f, 1}, Case{0, 0}}) {
    material_.SetFloat("_WaypointFill", c.fill);
    const auto shown = Draw(material_);
    for (int i = 0; i < 4; ++i) {
      const float a = directions[i] * kDeg2Rad;
      EXPECT_EQ(Marked(shown, hidden, r * std::sin(a), r * std::cos(a)), i < c.filledSectors)
          << "fill " << c.fill << " at " << directions[i] << " degrees";
    }
  }
}

}  // namespace
}  // namespace bm
