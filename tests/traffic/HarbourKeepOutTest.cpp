// Traffic keeps out of harbours: a free ship running along the coast towards a
// harbour mouth turns away before it, instead of sailing into the basin and lying
// against the mole her rays (5 m up) never see.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "scene/BootFixture.h"
#include "traffic/PropShipController.h"

using namespace bm;
using namespace bm::test;

namespace {

struct HarbourKeepOutTest : BootFixture {
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
};

// Mossport's mouth opens to +x of its harbour frame (x along the coast, z out to
// sea); the mole closes the basin at x ≈ -820. The ship starts inside the coast's
// keep-out zone, 60 m off the shore and 1300 m along it, bow towards the mouth:
// where a ship turning away from a mission's route once ended up.
TEST_F(HarbourKeepOutTest, AShipRunningAlongTheCoastTurnsAwayFromTheHarbourMouth) {
  FreeSailing("Mossport_Africa");
  ASSERT_TRUE(Boot("GameScene"));
  GameObject* anchor = FindGameObject("Mossport");
  ASSERT_TRUE(anchor);
  const Transform& port = anchor->transform();
  Seconds(2);  // the harbour model stands by now
  const Transform* head = port.Find("Mossport(Clone)/BreakwaterHead");
  ASSERT_TRUE(head) << "the harbour model is built round the player";
  const float mouth = port.InverseTransformPoint(head->position()).x;
  ASSERT_GT(mouth, 0) << "the mouth lies towards +x";

  auto t = Resources::LoadTemplate("ShipsProps/Prop_Griffin");
  ASSERT_TRUE(t);
  const Vec3 start = port.TransformPoint(Vec3(1300, 0, 450));
  const Vec3 bow = port.TransformDirection(Vec3(-1, 0, 0));
  GameObject* go = Instantiate(*t, Vec3(start.x, 0, start.z), LookRotation(bow, Vec3(0, 1, 0)));
  auto* ship = go->GetComponent<PropShipController>();
  ASSERT_TRUE(ship);

  float deepest = 1e9f;  // least x in the harbour's frame: how far towards the mole
  for (int second = 0; second < 400; ++second) {
    Seconds(1);
    deepest = std::min(deepest, port.InverseTransformPoint(go->transform().position()).x);
  }
  EXPECT_GT(deepest, mouth) << "she never passed the breakwater's head into the basin";
  EXPECT_FALSE(ship->stuck);
}

}  // namespace
