#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ocean/OceanManagerNew.h"
#include "ocean/WaveSum.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/OceanRenderer.h"

using namespace bm;

namespace {

constexpr double kFrame = 1.0 / 30.0;

struct OceanTest : ::testing::Test {
  Engine engine;
  OceanManagerNew* ocean = CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
  void SetUp() override {
    ocean->SetSeaState(
        WaveSet{{Wave{{1, 0}, 1, 0.2f, 40}, Wave{{-1, -2}, 1, 0.2f, 40}, Wave{{1, -1}, 0.15f, 1, 0.5f}}, -900, 0.05f});
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
};

TEST_F(OceanTest, IsTheSceneInstanceAndKeepsItsSurfacesMaterialInStep) {
  EXPECT_EQ(OceanManagerNew::instance.get(), ocean);
  // The field brought its surface, and writes that renderer's own material.
  auto* surface = ocean->gameObject().GetComponent<OceanRenderer>();
  ASSERT_TRUE(surface);
  EXPECT_EQ(ocean->mat, surface->material);
  const Material& m = *ocean->mat;
  EXPECT_EQ(m.GetVector("_Wave01"), Vec4(1, 0, 1, 0.2f));  // written by the setter, nobody called UpdateMaterial

  ocean->SetWave(3, Wave{{2, 0}, 0.3f, 2.5f, 7});  // a fourth wave; dir goes over as stored
  EXPECT_EQ(m.GetVector("_Wave01"), Vec4(1, 0, 1, 0.2f));
  EXPECT_EQ(m.GetVector("_Wave02"), Vec4(-1, -2, 1, 0.2f));
  EXPECT_EQ(m.GetVector("_Wave03"), Vec4(1, -1, 0.15f, 1));
  EXPECT_EQ(m.GetVector("_Wave04"), Vec4(2, 0, 0.3f, 2.5f));
  EXPECT_EQ(m.GetVector("_Wave05"), Vec4(0));  // no wave: a still slot
  EXPECT_FLOAT_EQ(m.GetFloat("_SpeedMultiplier"), 0.05f);
  EXPECT_EQ(m.GetVector("_WaveUpSize"), Vec4(40, 40, 0.5f, 0));  // the first three gains, and 0
  EXPECT_EQ(m.GetVector("_WaveUpSizeFrom4"), Vec4(7, 0, 0, 0));  // the fourth's gain is drawn too
  EXPECT_FLOAT_EQ(m.GetFloat("_WorldScale"), -900);

  // Ten waves reach the last slot; a shorter list then clears what it no longer has.
  std::vector<Wave> ten(10, Wave{{0, 1}, 0.2f, 1.5f, 3});
  ten[9].waveUpSize = 9;
  ocean->SetWaves(ten);
  EXPECT_EQ(m.GetVector("_Wave010"), Vec4(0, 1, 0.2f, 1.5f));
  EXPECT_EQ(m.GetVector("_WaveUpSizeFrom8"), Vec4(3, 3, 9, 0));
  ocean->SetWaves({Wave{{1, 0}, 1, 0.2f, 40}});
  EXPECT_EQ(m.GetVector("_WaveUpSize"), Vec4(40, 0, 0, 0));
  EXPECT_EQ(m.GetVector("_Wave02"), Vec4(0));
  EXPECT_EQ(m.GetVector("_Wave010"), Vec4(0));
  EXPECT_EQ(m.GetVector("_WaveUpSizeFrom8"), Vec4(0));

  ocean->SetWorldScale(-200);
  ocean->SetSpeedMultiplier(0.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_WorldScale"), -200);
  EXPECT_FLOAT_EQ(m.GetFloat("_SpeedMultiplier"), 0.5f);
}

TEST_F(OceanTest, KeepsNoMoreWavesThanTheSeaDraws) {
  ocean->SetWaves(std::vector<Wave>(12, Wave{{1, 0}, 0.1f, 1, 1}));
  EXPECT_EQ(ocean->waves().size(), 10u);  // the queries sum what is drawn, no more
}

TEST_F(OceanTest, QueriesEvaluateTheWaveSumOnTheGameClock) {
  Run(47);
  const float t = Time::time();
  ASSERT_GT(t, 1.5f);
  Transform& bow = CreateGameObject("Bow")->transform();
  Transform& stern = CreateGameObject("Stern")->transform();
  bow.SetPosition(Vec3(120, 3, -40));
  stern.SetPosition(Vec3(-75, -6, 18));
  const std::vector<Ref<Transform>> points{&bow, nullptr, &stern};

  const std::vector<Vec3> heights = ocean->GetHeight(points);
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_EQ(heights[0], WaveSurfacePoint(ocean->sea(), bow.position(), t));
  EXPECT_EQ(heights[1], WaveSurfacePoint(ocean->sea(), Vec3(0), t));  // an absent point reads the origin
  EXPECT_EQ(heights[2], WaveSurfacePoint(ocean->sea(), stern.position(), t));
  EXPECT_EQ(ocean->GetHeightSimple(stern), heights[2]);
  const Vec3 positions[] = {bow.position(), stern.position()};
  EXPECT_EQ(ocean->GetHeight2(positions), (std::vector<Vec3>{heights[0], heights[2]}));
  EXPECT_TRUE(ocean->GetHeight(std::span<const Ref<Transform>>()).empty());
  std::vector<Vec3> into(points.size());
  ocean->GetHeight(points, into);
  EXPECT_EQ(into, heights);  // the same query into a caller's buffer

  // A second later the waves have moved on.
  Run(30);
  EXPECT_NE(ocean->GetHeightSimple(bow).y, heights[0].y);
}

TEST_F(OceanTest, EveryQueryReturnsItsOwnStorage) {
  Transform& p = CreateGameObject("Point")->transform();
  const std::vector<Ref<Transform>> points{&p, &p};
  std::vector<Vec3> first = ocean->GetHeight(points);
  const std::vector<Vec3> untouched = first;
  first[0] = Vec3(1e6f);  // a caller keeping and changing its result
  const std::vector<Vec3> second = ocean->GetHeight(points);
  EXPECT_NE(first.data(), second.data());
  EXPECT_EQ(second, untouched);  // same frame, same position: identical, and not the changed copy
  const Vec3 pos[] = {Vec3(5, 0, 5)};
  EXPECT_NE(ocean->GetHeight2(pos).data(), ocean->GetHeight2(pos).data());
}

TEST(OceanTemplateTest, WavesAndSettingsAreAuthored) {
  const auto root = std::filesystem::temp_directory_path() / ("bm-ocean-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "Sea.json") << R"({"name": "Ocean", "components": [{"type": "OceanManagerNew",
    "worldScale": -900, "speedMultiplier": 0.05,
    "waves": [{"dir": [1, 0], "steepness": 1, "waveLength": 0.2, "waveUpSize": 40}]}]})";
  const auto previous = Resources::AssetRoot();
  Resources::SetAssetRoot(root);
  Resources::ClearTemplateCache();
  {
    Engine engine;
    auto t = Resources::LoadTemplate("Sea");
    ASSERT_TRUE(t);
    auto* ocean = Instantiate(*t)->GetComponent<OceanManagerNew>();
    ASSERT_TRUE(ocean);
    EXPECT_EQ(OceanManagerNew::instance.get(), ocean);
    ASSERT_EQ(ocean->waves().size(), 1u);
    EXPECT_EQ(ocean->waves()[0].dir, Vec2(1, 0));
    EXPECT_FLOAT_EQ(ocean->worldScale(), -900);
    // Created with its surface's material already written.
    EXPECT_EQ(ocean->mat->GetVector("_Wave01"), Vec4(1, 0, 1, 0.2f));
    // The single-wave sea at t = 0 under the origin: 25 / 31.4 high, no sideways shift.
    const Vec3 p = ocean->GetHeightSimple(CreateGameObject("At origin")->transform());
    EXPECT_NEAR(p.y, 25 / 31.4f, 1e-4f);
    EXPECT_NEAR(p.x, 0, 1e-5f);
  }
  EXPECT_FALSE(OceanManagerNew::instance);  // gone with its engine
  Resources::SetAssetRoot(previous);
  Resources::ClearTemplateCache();
  std::filesystem::remove_all(root);
}

}  // namespace
