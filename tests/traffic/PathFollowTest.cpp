// A path follower creating its ship or airplane and moving it along the path.
#include <cmath>

#include "traffic/PathFollow.h"
#include "traffic/TrafficFixture.h"
#include "vessel/ShipController.h"

using namespace bm;
using namespace bm::test;

namespace {

struct PathFollowTest : TrafficFixture {
  // A path object with plain waypoints at `points`, created as a scene holds one.
  PathFollow* Path(const std::vector<Vec3>& points, const std::string& mover = "ShipsProps/Prop_Griffin") {
    GameObject* go = CreateGameObject("Path");
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* wp = CreateGameObject("WP" + std::to_string(i), &go->transform());
      wp->transform().SetPosition(points[i]);
    }
    auto* path = go->AddComponent<PathFollow>();
    path->currentShip.path = mover;
    return path;
  }
  Vec3 At(const PathFollow& p) { return p.propTransform->position(); }
  float Yaw(const PathFollow& p) { return p.propTransform->eulerAngles().y; }
};

const Vec3 A(0, 0, 0), B(200, 0, 0), C(200, 0, 200);

TEST_F(PathFollowTest, ShipSailsThePlainLegsFacingEachAndStaysAtTheEnd) {
  PathFollow* path = Path({A, B, C});
  Frames(1);
  ASSERT_TRUE(path->propTransform);
  EXPECT_EQ(path->propTransform->gameObject().name, "Prop_Griffin(Clone)");
  // Created at A at the model's height, P[1] = A reached at once, facing A to B.
  EXPECT_NEAR(At(*path).y, -1.7f, 1e-4f);
  EXPECT_EQ(path->indexWaypoint, 2);
  EXPECT_NEAR(Yaw(*path), 90, 1e-3f);
  auto* prop = path->propTransform->gameObject().GetComponent<PropShipController>();
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->pathFollow.get(), path);
  EXPECT_FALSE(prop->ship && prop->ship->anchored);
  Seconds(10.1);
  EXPECT_EQ(path->indexWaypoint, 3);
  EXPECT_GT(Yaw(*path), 0.0f);  // turning gradually towards C (yaw 0)
  EXPECT_LT(Yaw(*path), 90.0f);
  Seconds(15);
  EXPECT_NEAR(At(*path).x, 200, 1e-3f);
  EXPECT_NEAR(At(*path).z, 200, 1e-3f);
  Seconds(10);
  EXPECT_NEAR(At(*path).z, 200, 1e-3f);  // for good
}

TEST_F(PathFollowTest, LoopingShipSailsBackToTheStartWithoutAJumpAndInstantLoopJumps) {
  PathFollow* path = Path({A, B, C});
  path->loop = true;
  Frames(1);
  Vec3 last = At(*path);
  float longestMove = 0;
  bool backAtStart = false;
  for (int i = 0; i < 30 * 40; ++i) {
    Frames(1);
    longestMove = std::max(longestMove, glm::distance(last, At(*path)));
    last = At(*path);
    backAtStart = backAtStart || (std::abs(last.x) < 1e-3f && std::abs(last.z) < 1e-3f);
  }
  EXPECT_TRUE(backAtStart);
  EXPECT_LE(longestMove, 20.0f / 30 + 1e-3f);
  EXPECT_GE(path->indexWaypoint, 2);  // on to B again

  PathFollow* jumping = Path({A, B, C});
  jumping->instantLoop = true;
  Frames(1);
  for (int i = 0; i < 30 * 30 && jumping->indexWaypoint != 1; ++i) Frames(1);
  ASSERT_EQ(jumping->indexWaypoint, 1);
  EXPECT_NEAR(At(*jumping).x, 0, 1e-4f);  // placed at P[1] the frame it reached C
  EXPECT_NEAR(At(*jumping).z, 0, 1e-4f);
}

TEST_F(PathFollowTest, StoppedShipStandsStillAfterFiveSecondsAndSailsOnTwentySecondsAfterTheCall) {
  PathFollow* path = Path({A, Vec3(5000, 0, 0)});
  Seconds(2);
  ASSERT_NEAR(path->_speed, 20, 1e-4f);
  path->StopShip();
  Seconds(5.1);
  EXPECT_EQ(path->_speed, 0);
  const Vec3 still = At(*path);
  Seconds(14);  // 19.1 s after the call
  EXPECT_EQ(At(*path), still);
  Seconds(1.5);  // 20.6 s
  EXPECT_FALSE(path->stopShip);
  EXPECT_GT(At(*path).x, still.x);
  Seconds(40);
  EXPECT_NEAR(path->_speed, 20, 1e-3f);
}

TEST(PathFollowGiveWay, CloseAheadIsWithinFourHundredMetresOnHerCourseAndAHundredEitherSide) {
  const struct {
    Vec3 other;
    bool close;
  } cases[] = {{{0, 0, 300}, true},  {{90, 0, 300}, true},   {{-90, 0, 300}, true}, {{0, 0, 420}, false},
               {{120, 0, 300}, false}, {{0, 0, -50}, false}, {{0, 40, 300}, true}};
  for (const auto& c : cases)  // she lies at the origin heading +z; height does not count
    EXPECT_EQ(PathFollow::CloseAhead(Vec3(0), Vec3(0, 0, 1), c.other), c.close) << c.other.x << " " << c.other.z;
}

// A ship on her path slows to a stop for the player's ship close ahead of her,
// short of it, and sails on at her speed once it has moved off her course; a ship
// abeam of her course does not slow her.
TEST_F(PathFollowTest, ShipGivesWayToThePlayersShipCloseAheadAndSailsOnWhenItIsClear) {
  PathFollow* path = Path({A, Vec3(5000, 0, 0)}, "ShipsProps/Prop_Griffin");
  path->targetSpeed = 8;
  auto t = Resources::LoadTemplate("Ships/greyhond");
  ASSERT_TRUE(t);
  GameObject* player = Instantiate(*t, Vec3(600, 0, 300), Identity());  // 300 m off her course
  Frames(1);
  ASSERT_NE(ShipController::instance.get(), nullptr);
  Seconds(30);
  EXPECT_FALSE(path->givingWay);
  EXPECT_NEAR(path->_speed, 8, 1e-4f) << "abeam, clear of her course";
  const float x = At(*path).x;
  player->GetComponent<ShipController>()->ChangePos(Vec3(x + 450, 0, 20), Identity(), false);
  Seconds(40);
  EXPECT_TRUE(path->givingWay);
  EXPECT_EQ(path->_speed, 0);
  EXPECT_LT(At(*path).x, x + 450 - 250) << "she lies well short of the player's ship";
  EXPECT_GT(At(*path).x, x + 450 - 400);
  player->GetComponent<ShipController>()->ChangePos(Vec3(x + 450, 0, 400), Identity(), false);
  Seconds(1);
  EXPECT_FALSE(path->givingWay);
  Seconds(20);
  EXPECT_NEAR(path->_speed, 8, 1e-4f) << "under way again at her speed";
}

TEST_F(PathFollowTest, AirplanePausesAtTheLastPointThenStartsOverAtTheFirst) {
  const Vec3 high(0, 300, 0);
  PathFollow* path = Path({A + high, B + high, C + high}, "ShipsProps/Airplane");
  path->type = PathFollow::Type::AIRPLANE;
  path->waitToLoop = 3;
  path->targetSpeed = 100;
  Frames(1);
  ASSERT_TRUE(path->propTransform);
  EXPECT_NEAR(At(*path).y, 300, 1e-4f);  // flies at the waypoints' heights
  for (int i = 0; i < 30 * 10 && path->timeToLoop == 0; ++i) Frames(1);
  ASSERT_GT(path->timeToLoop, 0);
  int waited = 0;
  while (path->indexWaypoint != 0 && waited < 30 * 10) {
    Frames(1);
    ++waited;
  }
  EXPECT_EQ(path->indexWaypoint, 0);
  EXPECT_NEAR(waited / 30.0, 3.0, 0.1);
  EXPECT_NEAR(At(*path).x, 0, 1e-3f);
  EXPECT_NEAR(At(*path).y, 300, 1e-3f);
  path->StopShip();
  Seconds(2);
  EXPECT_GT(path->_speed, 99.0f);  // airplanes do not stop
}

TEST_F(PathFollowTest, PathsTooShortToSailAndPathsRebuiltUnderwayAreSafe) {
  PathFollow* empty = Path({});
  PathFollow* single = Path({B});
  Frames(30);
  EXPECT_FALSE(empty->propTransform);  // nothing to create at
  ASSERT_TRUE(single->propTransform);  // created, and never moves
  EXPECT_NEAR(At(*single).x, 200, 1e-4f);

  PathFollow* path = Path({A, B, C, Vec3(0, 0, 200)});
  Seconds(15);
  ASSERT_EQ(path->indexWaypoint, 3);
  Destroy(&path->transform().GetChild(3)->gameObject());
  Destroy(&path->transform().GetChild(2)->gameObject());
  Frames(1);
  path->UpdateBezier();  // A, A, B: the index is brought back within the points
  EXPECT_EQ(path->indexWaypoint, 2);
  Seconds(5);
  EXPECT_NEAR(At(*path).x, 200, 1e-3f);
  Destroy(&path->propTransform->gameObject());  // removed by someone else
  Frames(2);
}

TEST(PathFollowHeights, ShipModelsSailAtTheirOwnHeight) {
  EXPECT_EQ(PathFollow::ShipHeight("Prop_EmmaJearsk"), -5.5f);
  EXPECT_EQ(PathFollow::ShipHeight("Prop_Derom"), -1.2f);
  EXPECT_EQ(PathFollow::ShipHeight("Prop_Griffin"), -1.7f);
  EXPECT_EQ(PathFollow::ShipHeight("Prop_Emma_Jearsk"), 0);
}

}  // namespace
