// Headless voyages from the ports of the world: the game scene boots, the ship is
// placed at a berth and lies there without touching the harbour.
#include <chrono>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "scene/BootFixture.h"
#include "support/WorldPorts.h"
#include "world/EnvironmentSpawner.h"
#include "vessel/ShipController.h"

using namespace bm;
using bm::test::BootFixture;

namespace {

// Counts the ship's contacts.
class ContactCounter : public Component {
  BM_COMPONENT(ContactCounter)
 public:
  int contacts = 0;
  std::string last;
  void OnCollisionEnter(const Collision& c) override {
    ++contacts;
    if (c.gameObject) last = c.gameObject->name;
  }
};
BM_REGISTER_COMPONENT(ContactCounter)

struct Voyage : BootFixture {
  ShipController* ship = nullptr;
  ContactCounter* counter = nullptr;
  Vec3 berth{0};

  void Start(const std::string& port, const std::string& vessel) {
    FreeSailing(port, vessel);
    ASSERT_TRUE(Boot("GameScene"));
    ASSERT_TRUE(GameManager::instance);
    ship = GameManager::instance->shipController.get();
    ASSERT_TRUE(ship && ship->ship) << vessel;
    counter = ship->gameObject().AddComponent<ContactCounter>();
    berth = ship->transform().position();
    ship->ship->anchored = false;  // as the HUD raises it: the hull is free to drift
  }
  float Drift() const {
    const Vec3 p = ship->transform().position();
    return glm::length(Vec2(p.x - berth.x, p.z - berth.z));
  }
  Transform* Port(const std::string& region, const std::string& name) {
    return FindGameObject("World")->transform().Find(region + "Ports/" + name);
  }
};

TEST_F(Voyage, FromDefaultTheShipFadesInAtItsBerthAndLiesThereForAMinute) {
  Start("Default_Europe", "greyhond");
  Transform* anchor = Port("Europe", "Default");
  ASSERT_TRUE(anchor);
  auto flat = [](Vec3 v) { return Vec2(v.x, v.z); };
  const float toFirst = glm::distance(flat(anchor->Find("Berth_01")->position()), flat(berth));
  const float toSecond = glm::distance(flat(anchor->Find("Berth_02")->position()), flat(berth));
  EXPECT_LT(std::min(toFirst, toSecond), 1e-2f);
  Frames(90);  // the harbour model streams in with the first update
  ASSERT_TRUE(EnvironmentSpawner::instance->hasPort);
  EXPECT_EQ(EnvironmentSpawner::instance->instancedTransform->parent(), anchor);
  EXPECT_EQ(FadeTransition::color.w, 0.0f);  // faded in
  // Lying inside the harbour's area, the ship has discovered the port.
  EXPECT_TRUE(PlayerPrefsManager::IsPortUnlocked("Default"));
  for (int second = 0; second < 60; ++second) {
    Frames(30);
    ASSERT_EQ(counter->contacts, 0) << "touched " << counter->last << " after " << second << " s";
  }
  EXPECT_LT(Drift(), 25.0f);
  EXPECT_EQ(ship->ship->life, 100);

  // The quay is solid: driven onto it, the hull strikes it.
  const Vec3 toQuay = -anchor->forward();
  ship->rb->SetKinematic(false);
  for (int i = 0; i < 600 && counter->contacts == 0; ++i) {
    ship->rb->SetVelocity(toQuay * 6.0f);
    Frames(1);
  }
  EXPECT_GT(counter->contacts, 0);
  EXPECT_TRUE(counter->last == "Quay" || counter->last == "Fenders") << counter->last;  // on the quay's face
}

// Every port of the world, with the smallest, the largest and the special vessel.
TEST_F(Voyage, EveryPortBootsWithTheShipClearOfLand) {
  const std::vector<std::string> ids = bm::testing::PortIds();
  ASSERT_GE(ids.size(), 14u);
  for (const std::string& id : ids)
    for (const char* vessel : {"serendipity", "emma_jearsk", "rms_tatinic"}) {
      SCOPED_TRACE(id + " " + vessel);
      for (GameObject* go : AllGameObjects())
        if (!go->transform().parent()) Destroy(go);
      Frames(1);
      Start(id, vessel);
      if (HasFatalFailure()) return;
      EXPECT_LT(Drift(), 1e-2f);  // at its berth
      Frames(150);
      EXPECT_TRUE(EnvironmentSpawner::instance->hasPort);
      EXPECT_EQ(counter->contacts, 0) << "touched " << counter->last;
      EXPECT_LT(Drift(), 10.0f);
    }
}

}  // namespace
