/*
 * Checks what the renderer gets when it gathers particles from a running world: which systems
 * count, how a particle becomes a world-space billboard, and how billboards are grouped by
 * texture. Systems are made and run through the fixture, their state is changed, and the gathering
 * functions are called directly, with no drawing. Most expected counts are rate times seconds run,
 * since fixture particles outlive the test.
 */
#include "ParticleFixture.h"
#include "platform/render/ParticleCollection.h"

namespace bm::test {
namespace {

using CollectionTest = ParticleFixture;

size_t Collected() {
  std::vector<Billboard> out;
  CollectParticleBillboards(out);
  return out.size();
}

// Five systems at 30 per second give 150 after one second. The disabled, hidden and destroyed
// ones, and the child of the hidden one, must drop out at once, with no frame run in between.
TEST_F(CollectionTest, SeesOnlyEnabledSystemsOnActiveObjects) {
  ParticleSystem* shown = MakeSystem("Shown", 30);
  ParticleSystem* disabled = MakeSystem("Disabled", 30);
  ParticleSystem* hidden = MakeSystem("Hidden", 30);
  ParticleSystem* underHidden = MakeSystem("UnderHidden", 30);
  ParticleSystem* destroyed = MakeSystem("Destroyed", 30);
  underHidden->transform().SetParent(&hidden->transform());
  Run(1);
  ASSERT_EQ(Collected(), 150u);

  disabled->SetEnabled(false);
  hidden->gameObject().SetActive(false);
  Destroy(&destroyed->gameObject());
  EXPECT_EQ(Collected(), 30u);
  EXPECT_EQ(shown->particleCount(), 30);

  disabled->SetEnabled(true);
  hidden->gameObject().SetActive(true);
  Run(0.5);
  // The system left alone has 30 + 15 = 45 particles. The three brought back lost their old 30 and
  // hold only the 15 born in this half second, so the total is 90.
  EXPECT_EQ(Collected(), 45u + 3 * 15u) << "shown again: played from the start";
  {
    Engine inner;  // another world running on top: only its own systems count
    EXPECT_EQ(Collected(), 0u);
  }
  EXPECT_EQ(Collected(), 90u);
}

TEST_F(CollectionTest, BillboardsAreInWorldSpaceWithColourAndSizeOverLifetime) {
  ParticleSystem* local = MakeSystem("Rain", 0);
  local->main().startSpeed = 0;
  local->main().startSize = 2;
  local->main().startColor = Vec4(1, 0.5f, 0.5f, 0.8f);
  local->main().startLifetime = 2;
  local->colorOverLifetime = Gradient({}, {{0, 1}, {1, 0}});
  local->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
  local->Emit(1);
  Run(1);  // half its life
  local->transform().SetPositionAndRotation(Vec3(10, 20, 30), Euler(0, 90, 0));
  local->transform().SetLocalScale(Vec3(2));

  ParticleSystem* world = MakeSystem("Wake", 0);
  world->main().simulationSpace = ParticleSpace::WORLD;
  world->main().startSpeed = 0;
  world->transform().SetPosition(Vec3(5, 0, 0));
  world->Emit(1);
  world->transform().SetPosition(Vec3(50, 0, 0));  // the ship sails on; its wake stays

  std::vector<Billboard> out;
  CollectParticleBillboards(out);
  ASSERT_EQ(out.size(), 2u);
  const Billboard& drop = out[0];
  EXPECT_NEAR(glm::distance(drop.position, Vec3(10, 20, 30)), 0, 1e-4f) << "carried along with the emitter";
  // Start size 2 times the curve's value 2 at half life gives 4. The emitter's scale of 2 does not
  // enter, or this would be 8.
  EXPECT_NEAR(drop.size, 2 * 2, 0.01f);
  EXPECT_NEAR(drop.color.x, 1, 1e-4f);
  EXPECT_NEAR(drop.color.y, 0.5f, 1e-4f);
  EXPECT_NEAR(drop.color.w, 0.8f * 0.5f, 0.01f);
  EXPECT_NEAR(glm::distance(out[1].position, Vec3(5, 0, 0)), 0, 1e-4f);
}

TEST_F(CollectionTest, BatchesGroupSystemsByPicture) {
  ParticleSystem* rain = MakeSystem("Rain", 30);
  ParticleSystem* wake = MakeSystem("Wake", 30);
  ParticleSystem* spray = MakeSystem("Spray", 30);
  ParticleSystem* snow = MakeSystem("Snow", 30);
  rain->texture = "streak";
  wake->texture = spray->texture = "soft";
  snow->texture = "flake";
  Run(1);
  snow->gameObject().SetActive(false);
  // The stale entries must not survive: five batches go in, one with 7 billboards, and exactly two
  // come out. The hidden snow gets no empty batch, and wake and spray share one of 30 + 30.
  std::vector<ParticleBatch> batches(5);  // left over from an earlier frame
  batches[0].texture = "bolt";
  batches[0].billboards.resize(7);
  CollectParticleBatches(batches);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].texture, "streak");
  EXPECT_EQ(batches[0].billboards.size(), 30u);
  EXPECT_EQ(batches[1].texture, "soft");
  EXPECT_EQ(batches[1].billboards.size(), 60u);
}

}  // namespace
}  // namespace bm::test
