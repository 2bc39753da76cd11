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
    bool outToSea;          // inside the coast's zone its edge keeps her in, along the shore
  } cases[] = {{1700, 450, true}, {1800, 150, false}};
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

}  // namespace
