// Traffic keeps out of harbours and off the coasts: a free ship running along the
// coast towards a harbour mouth turns away before it, instead of sailing into the
// basin and lying against the mole her rays (5 m up) never see; and a ship that
// finds herself inside a keep-out zone stands out of it.
#include <algorithm>
#include <cmath>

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
// sea); the mole closes the basin at x ≈ -820 and the breakwater lies 600 m out.
// A ship 1.5 km along the coast from the mouth with her bow towards it, off the
// shore beyond the coast's keep-out zone or inside it: the way a ship turning
// away from a mission's route once sailed in and lay against the mole.
TEST_F(HarbourKeepOutTest, AShipRunningAlongTheCoastForTheHarbourMouthIsTurnedOutToSea) {
  FreeSailing("Mossport_Africa");
  ASSERT_TRUE(Boot("GameScene"));
  GameObject* anchor = FindGameObject("Mossport");
  ASSERT_TRUE(anchor);
  const Transform& port = anchor->transform();
  Seconds(2);  // the harbour model stands by now
  const Transform* head = port.Find("Mossport(Clone)/BreakwaterHead");
  ASSERT_TRUE(head) << "the harbour model is built round the player";
  const Vec3 mouth = port.InverseTransformPoint(head->position());
  ASSERT_GT(mouth.x, 0) << "the mouth lies towards +x";
  auto t = Resources::LoadTemplate("ShipsProps/Prop_Griffin");
  ASSERT_TRUE(t);

  const struct {
    float along, offShore;  // m from the harbour's middle; the coast's zone ends 300 m out
    bool outToSea;
  } cases[] = {{1700, 450, true}, {1800, 150, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offShore);
    const Vec3 start = port.TransformPoint(Vec3(c.along, 0, c.offShore));
    GameObject* go = Instantiate(*t, Vec3(start.x, 0, start.z), LookRotation(port.TransformDirection(Vec3(-1, 0, 0)), Vec3(0, 1, 0)));
    auto* ship = go->GetComponent<PropShipController>();
    ASSERT_TRUE(ship);
    bool inBasin = false;
    for (int second = 0; second < 400; ++second) {
      Seconds(1);
      const Vec3 at = port.InverseTransformPoint(go->transform().position());
      inBasin = inBasin || (at.x < mouth.x && at.z < mouth.z);
    }
    const Vec3 end = port.InverseTransformPoint(go->transform().position());
    EXPECT_FALSE(inBasin) << "she never passed the breakwater's head into the basin";
    if (c.outToSea) {
      EXPECT_GT(end.z, mouth.z) << "she was turned out to sea, past the breakwater";
    }
    EXPECT_FALSE(ship->stuck);
    Destroy(go);
    Frames(1);
  }
}

// A ship inside the coast's zone (150 m off a straight stretch of Mossport's island,
// 3 km from the harbour) heading out at a slant: the zone's edge is her way out, not
// a wall that turns her back along the shore.
TEST_F(HarbourKeepOutTest, AShipInsideTheCoastsZoneStandsOutToSea) {
  FreeSailing("Mossport_Africa");
  ASSERT_TRUE(Boot("GameScene"));
  GameObject* anchor = FindGameObject("Mossport");
  ASSERT_TRUE(anchor);
  const Transform& port = anchor->transform();
  auto t = Resources::LoadTemplate("ShipsProps/Prop_Griffin");
  ASSERT_TRUE(t);
  for (float slant : {20.0f, 45.0f}) {  // degrees off the shore line, seaward
    SCOPED_TRACE(slant);
    const float a = slant * kDeg2Rad;
    const Vec3 start = port.TransformPoint(Vec3(-3000, 0, 150));
    const Vec3 bow = port.TransformDirection(Vec3(-std::cos(a), 0, std::sin(a)));
    GameObject* go = Instantiate(*t, Vec3(start.x, 0, start.z), LookRotation(bow, Vec3(0, 1, 0)));
    auto* ship = go->GetComponent<PropShipController>();
    ASSERT_TRUE(ship);
    float outAt = -1;
    for (int second = 1; second <= 300 && outAt < 0; ++second) {
      Seconds(1);
      if (port.InverseTransformPoint(go->transform().position()).z > 340) outAt = static_cast<float>(second);
    }
    EXPECT_GT(outAt, 0) << "she left the zone (300 m off the coast) within five minutes";
    Seconds(60);
    EXPECT_GT(port.InverseTransformPoint(go->transform().position()).z, 340) << "and stayed out";
    EXPECT_FALSE(ship->stuck);
    Destroy(go);
    Frames(1);
  }
}

}  // namespace
