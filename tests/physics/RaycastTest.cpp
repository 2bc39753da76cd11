// Ray casts: layer masks, child colliders, the closest hit, the length, starts inside.
#include <cmath>
#include <optional>

#include "physics/PhysicsFixture.h"

using namespace bm;
using namespace bm::test;

namespace {

// Places box colliders at known spots, casts rays at them and compares the answer with distances
// worked out by hand from the box faces. The boxes come from Box, which also sets the layer, or
// from a body with child colliders. Casts are made in two forms, with a hit record and without,
// and both have to agree. Many of them follow a scene change with no Step between, so a query has
// to see transforms, layers and switches as they stand at the call.
struct RaycastTest : PhysicsFixture {
  GameObject* Box(const char* name, Vec3 position, int layer, Vec3 size = Vec3(1)) {
    GameObject* go = StaticBox(name, position, size);
    go->layer = layer;
    return go;
  }
};

struct MaskCase {
  const char* name;
  // Bit n admits layer n, so 1u << 9 admits layer 9 alone and its complement admits every other
  // layer.
  std::uint32_t mask;
  float length;
  const char* expected;  // null: no hit
  float distance;
};

TEST_F(RaycastTest, LayerMasksLengthAndClosestHit) {
  // Along +x from the origin: a buoy on layer 9 at 5, a ship on layer 8 at 10, a
  // rock on layer 0 at 15, and another layer-9 buoy behind the origin.
  Box("buoy", Vec3(5, 0, 0), 9);
  Box("ship", Vec3(10, 0, 0), 8);
  Box("rock", Vec3(15, 0, 0), 0);
  // On the same layer and as far away as the buoy in front, so a cast that searched both ways
  // along the line could return this one; the name check would show it.
  Box("behind", Vec3(-5, 0, 0), 9);
  // The boxes are 1 m cubes, so each near face lies half a metre before the centre: the buoy at 5
  // is met at 4.5. A length of 4.4 therefore misses it and 4.6 reaches it.
  const MaskCase cases[] = {
      {"layer 9 only", 1u << 9, 100, "buoy", 4.5f},
      {"all but layer 9", ~(1u << 9), 100, "ship", 9.5f},
      {"layer 8", 1u << 8, 100, "ship", 9.5f},
      {"every layer: the closest", Physics::kAllLayers, 100, "buoy", 4.5f},
      {"layer 0 only", 1u, 100, "rock", 14.5f},
      {"no layer", 0, 100, nullptr, 0},
      {"too short for the buoy", 1u << 9, 4.4f, nullptr, 0},
      {"just long enough", 1u << 9, 4.6f, "buoy", 4.5f},
      {"too short for the ship", 1u << 8, 9, nullptr, 0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case, so a collider found by the case before cannot pass for this
    // one's answer.
    Physics::RaycastHit hit;
    const bool found = Physics::Raycast(Vec3(0), Vec3(1, 0, 0), hit, c.length, c.mask);
    EXPECT_EQ(found, Physics::Raycast(Vec3(0), Vec3(1, 0, 0), c.length, c.mask));
    if (!c.expected) {
      EXPECT_FALSE(found);
      EXPECT_EQ(hit.collider, nullptr);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    ExpectNear(hit.point, Vec3(c.distance, 0, 0));
    // The face that is met looks back at the ray's start, hence -x for a ray along +x.
    ExpectNear(hit.normal, Vec3(-1, 0, 0));
  }
}

TEST_F(RaycastTest, ChildColliderOfABodyNamesTheColliderAndTheBody) {
  GameObject* ship = CreateGameObject("ship");
  ship->transform().SetPosition(Vec3(0, 0, 20));
  ship->layer = 8;
  GameObject* mast = CreateGameObject("mast", &ship->transform());
  mast->layer = 8;
  mast->transform().SetLocalPosition(Vec3(0, 5, 0));
  // The mast stands at (0, 5, 20) in the world, so its box spans y 3..7 and z 19.75..20.25. A ray
  // at height 6 meets it at 19.75.
  BoxCollider* box = AddBox(mast, Vec3(0.5f, 4, 0.5f));
  ship->AddComponent<Rigidbody>()->SetUseGravity(false);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 6, 0), Vec3(0, 0, 3), hit, 50, 1u << 8));  // direction normalised here
  EXPECT_EQ(hit.collider, box);
  // The collider belongs to the mast, but the hit's object and transform are those of the body
  // that owns it.
  EXPECT_EQ(hit.gameObject, ship);
  EXPECT_EQ(hit.transform, &ship->transform());
  EXPECT_NEAR(hit.distance, 19.75f, 1e-4f);
  // The mast's own layer counts, not the ship's.
  mast->layer = 0;
  // The ship is still on layer 8 here, so a filter that looked at the body's object would wrongly
  // find a hit.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 6, 0), Vec3(0, 0, 1), 50, 1u << 8));
}

TEST_F(RaycastTest, RayStartingInsideAColliderHitsItAtDistanceZero) {
  // Spans -2..2 on each axis, so the start at (1, 0.5, 0) is inside. Its exit face is 1 m ahead
  // and the quay 8.5 m ahead; neither may be reported.
  Box("hull", Vec3(0), 0, Vec3(4));
  Box("quay", Vec3(10, 0, 0), 0);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 0.5f, 0), Vec3(1, 0, 0), hit, 100));
  EXPECT_EQ(hit.gameObject->name, "hull");
  EXPECT_EQ(hit.distance, 0);
  ExpectNear(hit.point, Vec3(1, 0.5f, 0));
}

TEST_F(RaycastTest, RotatedAndMovedBoxesAreHitWhereTheSceneHasThem) {
  GameObject* crate = Box("crate", Vec3(10, 0, 0), 0, Vec3(2));
  crate->transform().SetRotation(Euler(0, 45, 0));  // a corner faces the ray
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), hit, 100));
  // Half the diagonal of a 2 m square is sqrt(2), so the corner is at about 8.586. An unturned box
  // would be met at 9.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4f);
  crate->transform().SetPosition(Vec3(0, 0, 30));  // not stepped since
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100));
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100));
}

// A hull's transform written between steps (as the righting rule does every step):
// its solids are met where the write put them, a part far from the hull's origin too,
// and also once the hull is rescaled.
TEST_F(RaycastTest, ABodyWrittenSinceTheStepIsHitWhereItNowStands) {
  GameObject* ship = CreateGameObject("ship");
  GameObject* bow = CreateGameObject("bow", &ship->transform());
  bow->transform().SetLocalPosition(Vec3(0, 0, 20));
  AddBox(bow, Vec3(2, 2, 10));
  ship->AddComponent<Rigidbody>()->SetUseGravity(false);
  Step();
  // Gives nothing on a miss. The callers turn that into -1, which fails the distance check instead
  // of reading an unset record.
  const auto distance = [](Vec3 from, Vec3 dir) -> std::optional<float> {
    Physics::RaycastHit hit;
    if (!Physics::Raycast(from, dir, hit, 200)) return std::nullopt;
    return hit.distance;
  };
  // The bow spans x -1..1 and z 15..25, so a ray from x = 50 travels 49.
  EXPECT_NEAR(distance(Vec3(50, 0, 20), Vec3(-1, 0, 0)).value_or(-1), 49, 1e-3f);

  ship->transform().SetPositionAndRotation(Vec3(100, 0, 0), Euler(0, 90, 0));  // the bow now spans x 115..125
  EXPECT_NEAR(distance(Vec3(120, 0, -50), Vec3(0, 0, 1)).value_or(-1), 49, 1e-3f);
  EXPECT_NEAR(distance(Vec3(124.5f, 0, -50), Vec3(0, 0, 1)).value_or(-1), 49, 1e-3f);
  // The ray that met the bow before the write now has to find its old place empty.
  EXPECT_FALSE(distance(Vec3(50, 0, 20), Vec3(-1, 0, 0)));
  EXPECT_FALSE(distance(Vec3(126, 0, -50), Vec3(0, 0, 1)));

  // The scale stretches the bow's offset as well as its size: the centre goes from 20 to 40 m
  // ahead of the ship, the half length from 5 to 10, the half width from 1 to 2. The near side is
  // then 48 from z = -50.
  ship->transform().SetLocalScale(Vec3(2));  // x 130..150, z -2..2
  EXPECT_NEAR(distance(Vec3(145, 0, -50), Vec3(0, 0, 1)).value_or(-1), 48, 1e-3f);
  EXPECT_FALSE(distance(Vec3(120, 0, -50), Vec3(0, 0, 1)));
}

TEST_F(RaycastTest, TriggersDisabledCollidersAndBadRaysAreSkipped) {
  GameObject* gate = StaticBox("gate", Vec3(5, 0, 0), Vec3(1), true);
  GameObject* rock = Box("rock", Vec3(10, 0, 0), 0);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), hit, 100));
  EXPECT_EQ(hit.gameObject, rock);
  // The last argument lets triggers count, and then the nearer gate is found before the rock.
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), hit, 100, Physics::kAllLayers, true));
  EXPECT_EQ(hit.gameObject, gate);
  rock->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100));
  // Switched on again so that the misses below come from the ray itself and not from an empty
  // path.
  rock->GetComponent<BoxCollider>()->SetEnabled(true);
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 100));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(nan, 0, 0), 100));
  EXPECT_FALSE(Physics::Raycast(Vec3(nan), Vec3(1, 0, 0), 100));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), -1));
  // An infinite length is a valid request, unlike the negative one above.
  EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), INFINITY));
}

}  // namespace

namespace {

TEST_F(RaycastTest, ABoxWhosePlaceIsNotANumberIsNotHit) {
  GameObject* rock = StaticBox("rock", Vec3(0, 0, 10));
  rock->GetComponent<BoxCollider>()->SetCenter(Vec3(std::nanf("")));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100));
  // A ray far from the rock as well: comparisons with NaN are false, so a box test built on
  // rejections could report a hit everywhere.
  EXPECT_FALSE(Physics::Raycast(Vec3(50, 50, 50), Vec3(1, 0, 0), 100));
  Step();
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 100));
}

}  // namespace
