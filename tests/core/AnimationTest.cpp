/*
 * Plays keyframe clips on an engine stepped by hand at 30 frames a second and compares poses and
 * clip times with worked values. In the fixture tests one object carries an Animation: a test
 * fills its clips, calls Play and then Run, which moves time on. The template test reads its clip
 * from a JSON file in a temporary asset root instead. That root and the template cache are shared
 * state, so it sets them up before loading and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

using namespace bm;

namespace {

constexpr double kFrame = 1.0 / 30.0;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Makes a clip of two keys, from zero at time 0 to the given end at length, so the expected pose
// is the end scaled by time / length. Rotations are Euler angles in degrees.
AnimationClip Clip(std::string name, float length, Vec3 end, Vec3 endRotation = Vec3(0)) {
  AnimationClip c;
  c.name = std::move(name);
  c.keys = {{0, Vec3(0), Vec3(0)}, {length, end, endRotation}};
  return c;
}

// Members are built in this order, so the engine exists before the object is made and outlives the
// pointers to it.
struct AnimationTest : ::testing::Test {
  Engine engine;
  LogCapture quiet{[](LogLevel, std::string_view) {}};
  GameObject* model = CreateGameObject("Model");
  Animation* anim = model->AddComponent<Animation>();
  void Run(double seconds) {
    // Rounds because seconds / kFrame can land just below a whole number, where a plain cast would
    // drop a frame. 1.5 s gives 45 frames.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
  }
};

TEST_F(AnimationTest, ClipInterpolatesPositionAndRotationAndHoldsItsLastKey) {
  anim->clips = {Clip("sink", 2, Vec3(0, -10, 4), Vec3(-20, 0, 0))};
  ASSERT_TRUE(anim->Play("sink"));
  EXPECT_EQ(anim->clip, "sink");
  Run(1.0);
  ExpectNear(model->transform().localPosition(), Vec3(0, -5, 2), 1e-2f);
  EXPECT_NEAR(Angle(model->transform().localRotation(), Euler(-10, 0, 0)), 0, 0.1f);
  // Brings the total to 3 s, past the clip's 2 s: it stops and leaves the pose at the last key.
  Run(2.0);
  EXPECT_FALSE(anim->isPlaying());
  ExpectNear(model->transform().localPosition(), Vec3(0, -10, 4));
  EXPECT_NEAR(Angle(model->transform().localRotation(), Euler(-20, 0, 0)), 0, 0.05f);
}

TEST_F(AnimationTest, ClipSpeedScalesPlaybackAndLoopingClipsWrap) {
  anim->clips = {Clip("sink", 10, Vec3(0, -10, 0)), Clip("bob", 1, Vec3(0, 1, 0))};
  anim->clips[1].loop = true;
  anim->GetClip("sink")->speed = 0.1f;
  ASSERT_TRUE(anim->Play("sink"));
  Run(10.0);  // a tenth of the clip
  // 10 s at speed 0.1 is 1 s of clip time, a tenth of the way to -10.
  EXPECT_NEAR(anim->time(), 1.0f, 1e-3f);
  ExpectNear(model->transform().localPosition(), Vec3(0, -1, 0), 1e-2f);

  ASSERT_TRUE(anim->Play("bob"));
  // The bob clip lasts 1 s, so after 1.5 s it has wrapped once and stands at 0.5.
  Run(1.5);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_NEAR(anim->time(), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, UnknownClipChangesNothing) {
  anim->clips = {Clip("sink", 1, Vec3(0, -1, 0))};
  // Set directly, without Play, so there is a name that the failed calls must leave alone.
  anim->clip = "sink";
  EXPECT_FALSE(anim->Play("capsize"));
  EXPECT_FALSE(anim->SetClip("capsize"));
  EXPECT_EQ(anim->clip, "sink");
  EXPECT_FALSE(anim->isPlaying());
  Animation* empty = CreateGameObject("Empty")->AddComponent<Animation>();
  EXPECT_FALSE(empty->Play());
}

TEST(AnimationTemplateTest, ClipsAreAuthoredInTemplatesAndCanPlayOnTheFirstFrame) {
  // The process id keeps test programs running at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("bm-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Props");
  std::ofstream(root / "Props" / "buoy.json") << R"({
    "name": "buoy", "children": [{"name": "Model", "components": [{"type": "Animation",
      "clip": "sink", "playAutomatically": true,
      "clips": [{"name": "sink", "speed": 2, "keys": [
        {"time": 0, "position": [0, 0, 0]}, {"time": 4, "position": [0, -8, 0], "rotation": [0, 90, 0]}]}]}]}]
  })";
  const auto previous = Resources::AssetRoot();
  Resources::SetAssetRoot(root);
  // Drops templates loaded under the previous root. The same is done at the end, so the buoy does
  // not outlast its file.
  Resources::ClearTemplateCache();
  {
    Engine engine;
    auto t = Resources::LoadTemplate("Props/buoy");
    ASSERT_TRUE(t);
    GameObject* buoy = Instantiate(*t);
    Transform* model = buoy->transform().Find("Model");
    ASSERT_TRUE(model);
    auto* anim = model->gameObject().GetComponent<Animation>();
    ASSERT_TRUE(anim);
    ASSERT_EQ(anim->clips.size(), 1u);
    EXPECT_FLOAT_EQ(anim->clips[0].speed, 2);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);  // 1 s at speed 2: half the clip
    // 1 s at speed 2 is 2 s of the 4 s clip: half of -8 is -4 and half of 90 is 45. The first key
    // gives no rotation and counts as zero.
    EXPECT_NEAR(model->localPosition().y, -4, 1e-2);
    EXPECT_NEAR(model->localEulerAngles().y, 45, 0.1);
  }
  Resources::SetAssetRoot(previous);
  Resources::ClearTemplateCache();
  std::filesystem::remove_all(root);
}

}  // namespace
