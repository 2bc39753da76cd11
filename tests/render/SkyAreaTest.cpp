// The part of the screen the sky is drawn over: every ray that rises (or falls
// less than the sea's far edge lies below the horizon) is inside it, the sea
// well below the horizon is not, and with the sea drawn no pixel is left as the
// frame was cleared, from level, rolled, raised and high cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GlTestContext.h"
#include "platform/render/CameraView.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/SeaSkyScene.h"
#include "platform/render/SkyArea.h"
#include "platform/render/SkyModel.h"
#include "platform/render/SkyRenderer.h"

namespace bm {
namespace {

struct Eye {
  const char* what;
  Vec3 position;
  Vec3 euler;  // pitch (negative looks up), yaw, roll; degrees
  bool skyShows;
};

constexpr float kAspect = 16.0f / 9.0f;

const Eye kEyes[] = {
    {"on a bridge", Vec3(3, 18, -7), Vec3(6, 20, 0), true},
    {"rolled hard over", Vec3(0, 12, 0), Vec3(4, 200, 25), true},
    {"looking up", Vec3(0, 20, 0), Vec3(-35, 300, 5), true},
    {"high above, looking down", Vec3(0, 400, 0), Vec3(12, 90, 0), true},
    {"low over the water", Vec3(0, 4, 0), Vec3(0, 137, -3), true},
    {"straight down", Vec3(0, 60, 0), Vec3(88, 0, 0), false},
};

CameraView CameraOf(const Eye& eye) {
  CameraView c;
  c.position = eye.position;
  c.rotation = Euler(eye.euler.x, eye.euler.y, eye.euler.z);
  c.aspect = kAspect;
  return c;
}

bool Inside(const SkyArea& area, Vec2 p) {
  for (int i = 0; i < area.count; ++i) {
    const Vec2 a = area.corners[static_cast<std::size_t>(i)];
    const Vec2 b = area.corners[static_cast<std::size_t>((i + 1) % area.count)];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-5f) return false;
  }
  return area.count >= 3;
}

TEST(SkyArea, HoldsEveryRisingRayAndLeavesOutTheSeaWellBelowTheHorizon) {
  for (const Eye& eye : kEyes) {
    const CameraView camera = CameraOf(eye);
    const Mat4 unproject = glm::inverse(camera.ViewProjection());
    const SkyArea area = SkyAreaOnScreen(unproject, camera.position);
    // The sea's far edge lies this far below the horizon, as a drop per metre out.
    const float farEdge = (camera.position.y + 15) / kSeaReach;
    int rising = 0, leftOut = 0;
    for (int y = 0; y < 36; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Vec2 ndc((x + 0.5f) / 32 - 1, (y + 0.5f) / 18 - 1);
        const Vec4 far = unproject * Vec4(ndc, 1, 1);
        const Vec3 ray = Vec3(far) / far.w - camera.position;
        const float drop = -ray.y / glm::length(Vec2(ray.x, ray.z));
        if (drop < farEdge) {
          ++rising;
          EXPECT_TRUE(Inside(area, ndc)) << eye.what << ": a ray " << drop << " below the horizon at " << ndc.x
                                         << ", " << ndc.y << " is outside the sky's part";
        } else if (drop > kSkyAreaDrop * 1.01f) {
          leftOut += !Inside(area, ndc);
          EXPECT_FALSE(Inside(area, ndc)) << eye.what << ": the sea " << drop << " below the horizon at " << ndc.x
                                          << ", " << ndc.y << " is inside the sky's part";
        }
      }
    }
    EXPECT_EQ(rising > 0, eye.skyShows) << eye.what;
    EXPECT_EQ(area.count > 0, eye.skyShows) << eye.what;
    if (eye.skyShows && eye.euler.x > 0) {
      EXPECT_GT(leftOut, 64 * 6) << eye.what << ": the sky should skip the sea";
    }
  }
}

class SkyAreaDrawTest : public test::GlTest {};

// Cleared to a colour neither draws, the picture keeps none of it: the sky
// reaches down to wherever the sea ends.
TEST_F(SkyAreaDrawTest, TheSeaAndTheSkyLeaveNoPixelUndrawn) {
  auto ocean = OceanSurface::Create();
  auto sky = SkyRenderer::Create();
  ASSERT_TRUE(ocean && sky);
  Material sea = ocean->MakeMaterial();
  SetExampleSwell(sea);
  constexpr int kWidth = 320, kHeight = 180;
  auto target = RenderTarget::Create(kWidth, kHeight);
  ASSERT_TRUE(target);
  SkyState noon;
  noon.hour = 12;
  WriteSkyGlobals(noon, SkyLighting(noon), renderer().Globals());
  renderer().SetTime(40);
  for (const Eye& eye : kEyes) {
    const CameraView camera = CameraOf(eye);
    renderer().SetCamera(camera);
    target->Bind();
    renderer().BeginFrame(kWidth, kHeight, Vec4(1, 0, 1, 1), /*keepTarget=*/true);
    ocean->Draw(renderer(), camera, sea);
    sky->Draw(renderer());
    ASSERT_TRUE(Renderer::CheckGlErrors("sea and sky"));
    const std::vector<std::uint8_t> image = target->ReadColor();
    RenderTarget::BindDefault();
    int undrawn = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const test::Rgba p = test::PixelAt(image, kWidth, x, y);
        undrawn += p.r == 255 && p.g == 0 && p.b == 255;
      }
    EXPECT_EQ(undrawn, 0) << eye.what;
  }
}

}  // namespace
}  // namespace bm
