// The sun's shadows: the shadow map's square follows the view in whole texels
// (so edges do not crawl) and covers what lies ahead of the eye; in a drawn
// scene a post on a quay darkens the quay on its far side from the sun at the
// levels that cast shadows, and nowhere at the lowest.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <cmath>

#include "GlTestContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/CameraView.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyDome.h"

namespace bm {
namespace {

Vec3 MapPoint(const Mat4& sunClip, Vec3 world) { return Vec3(ShadowTextureMatrix(sunClip) * Vec4(world, 1)); }

TEST(ShadowFit, CoversTheSeaAheadAndMovesInWholeTexels) {
  constexpr int kSize = 1024;
  constexpr float kRadius = 150;
  const Vec3 sun = glm::normalize(Vec3(0.6f, 0.5f, -0.3f));
  CameraView view;
  view.position = Vec3(1234.5f, 40, -987.25f);
  view.rotation = Euler(20, 35, 0);
  const Mat4 fit = FitShadowToView(view, sun, kRadius, kSize);
  Vec3 ahead = view.Forward();
  ahead.y = 0;
  ahead = glm::normalize(ahead);
  // Sea and land ahead, under the eye, and what stands up to 60 m on them are in the map.
  for (float along : {0.0f, 40.0f, 120.0f})
    for (float height : {0.0f, 60.0f}) {
      const Vec3 p = MapPoint(fit, Vec3(view.position.x, height, view.position.z) + ahead * along);
      EXPECT_TRUE(p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > 0 && p.z < 1)
          << along << " m ahead, " << height << " m up: " << p.x << ", " << p.y << ", " << p.z;
    }
  // A moving eye slides the map by whole texels only: a fixed point keeps its place within its texel.
  const Vec3 fixed(1300, 0, -900);
  const Vec2 first = Vec2(MapPoint(fit, fixed)) * static_cast<float>(kSize);
  for (float step : {0.05f, 0.13f, 0.9f, 7.3f}) {
    CameraView moved = view;
    moved.position += Vec3(step, 0, step * 0.7f);
    const Vec2 now = Vec2(MapPoint(FitShadowToView(moved, sun, kRadius, kSize), fixed)) * static_cast<float>(kSize);
    const Vec2 shift = now - first;
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << step;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << step;
  }
}

constexpr int kPixels = 64;

class ShadowDrawTest : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine = std::make_unique<Engine>();
    render = &engine->System<RenderSystem>();
    ASSERT_TRUE(render->Attach(kPixels, kPixels));
    sky = CreateGameObject("Sky")->AddComponent<SkyDome>();
    GameObject* eye = CreateGameObject("Main Camera");
    eye->AddComponent<Camera>();
    level_ = Display::QualityLevel();
  }
  void TearDown() override {
    Display::SetQualityLevel(level_);
    if (render) render->Detach();
  }
  MeshRenderer* Box(Vec3 centre, Vec3 size) {
    GameObject* o = CreateGameObject("Box");
    o->transform().SetPosition(centre);
    auto* r = o->AddComponent<MeshRenderer>();
    MeshData box;
    const Vec3 h = size * 0.5f;
    // The top face only for the ground; all faces would do the same here.
    box.positions = {{-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z},
                     {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}};
    box.indices = {0, 3, 2, 0, 2, 1,  4, 5, 6, 4, 6, 7,  0, 1, 5, 0, 5, 4,
                   2, 3, 7, 2, 7, 6,  1, 2, 6, 1, 6, 5,  3, 0, 4, 3, 4, 7};
    box.RecalculateNormals();
    r->SetMesh(std::make_shared<const MeshData>(box));
    return r;
  }
  std::vector<std::uint8_t> Picture() {
    engine->Frame(1.0 / 30);
    std::vector<std::uint8_t> pixels(kPixels * kPixels * 4);
    glReadPixels(0, 0, kPixels, kPixels, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_TRUE(Renderer::CheckGlErrors("shadow frame"));
    return pixels;
  }

  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
  SkyDome* sky = nullptr;
  int level_ = 0;
};

TEST_F(ShadowDrawTest, APostDarkensTheQuayBehindItAtTheLevelsThatCastShadows) {
  sky->SetHour(9);
  const Vec3 sun = sky->SunDirection();
  ASSERT_GT(sun.y, 0.1f) << "the sun is up";
  // A grey quay 3 m up, a post of 12 m and 4 m square on it, and the eye off to
  // the side of where the post's shadow falls, looking down at it.
  Box(Vec3(0, 1.5f, 0), Vec3(200, 3, 200))->material.SetColor("_Color", Vec4(0.45f, 0.45f, 0.45f, 1));
  Box(Vec3(0, 9, 0), Vec3(4, 12, 4))->material.SetColor("_Color", Vec4(0.45f, 0.45f, 0.45f, 1));
  Vec3 away = -sun;
  away.y = 0;
  away = glm::normalize(away);
  const Vec3 shadowSpot = Vec3(0, 3, 0) + away * (6.0f / std::tan(std::asin(sun.y)));  // where the post's middle falls
  Transform& eye = Camera::main()->transform();
  const Vec3 side = glm::cross(Vec3(0, 1, 0), away);
  eye.SetPosition(shadowSpot + side * 30.0f + Vec3(0, 25, 0));
  eye.SetRotation(LookRotation(shadowSpot - eye.position(), Vec3(0, 1, 0)));

  int darkened[Display::kQualityLevelCount] = {};
  std::vector<std::uint8_t> lit;
  for (int level = 0; level < Display::kQualityLevelCount; ++level) {
    Display::SetQualityLevel(level);
    const auto picture = Picture();
    if (level == 0) lit = picture;
    for (int y = 0; y < kPixels; ++y)
      for (int x = 0; x < kPixels; ++x) {
        const test::Rgba a = test::PixelAt(lit, kPixels, x, y), b = test::PixelAt(picture, kPixels, x, y);
        darkened[level] += (a.r + a.g + a.b) - (b.r + b.g + b.b) > 60;
      }
  }
  std::printf("pixels darkened by the post's shadow: %d, %d, %d\n", darkened[0], darkened[1], darkened[2]);
  EXPECT_EQ(darkened[0], 0);
  EXPECT_GT(darkened[1], 30) << "the middle level casts shadows";
  EXPECT_GT(darkened[2], 30) << "the highest level casts shadows";
}

}  // namespace
}  // namespace bm
