// Trigger enter / stay / exit and first-contact reports, recorded and compared with
// tables of expected reports.
#include "physics/ContactLog.h"
#include "physics/PhysicsFixture.h"

using namespace bm;
using namespace bm::test;

namespace {

struct ContactsTest : PhysicsFixture {
  ContactLog* Log(GameObject* go) {
    auto* log = go->AddComponent<ContactLog>();
    log->events = &events;
    log->step = &step;
    return log;
  }
  void ExpectRuns(const std::vector<ContactRun>& expected) {
    const std::vector<ContactRun> runs = Runs(events);
    EXPECT_EQ(runs, expected);
  }
};

TEST_F(ContactsTest, BodyPassingThroughATriggerEntersStaysAndExitsOnce) {
  // A 2 m gate; a ship whose 1 m hull is a child object, at 10 m/s from x = -3: the
  // hull overlaps the gate from x = -1.5 to 1.5, i.e. at the start of steps 9 to 23.
  GameObject* gate = StaticBox("gate", Vec3(0), Vec3(2), true);
  GameObject* ship = CreateGameObject("ship");
  ship->transform().SetPosition(Vec3(-3, 0, 0));
  GameObject* hull = CreateGameObject("hull", &ship->transform());
  AddBox(hull);
  auto* rb = ship->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vec3(10, 0, 0));
  Log(gate);
  Log(ship);
  Log(hull);
  Step(30);
  ExpectRuns({
      {"gate", "Enter", "hull", 9, 9},
      {"gate", "Stay", "hull", 10, 23},
      {"gate", "Exit", "hull", 24, 24},
      {"hull", "Enter", "gate", 9, 9},
      {"hull", "Stay", "gate", 10, 23},
      {"hull", "Exit", "gate", 24, 24},
      {"ship", "Enter", "gate", 9, 9},
      {"ship", "Stay", "gate", 10, 23},
      {"ship", "Exit", "gate", 24, 24},
  });
  // A trigger does not stop what passes through it.
  EXPECT_NEAR(rb->velocity().x, 10, 1e-4f);
}

TEST_F(ContactsTest, TriggerMovedOntoAStaticColliderReportsIt) {
  GameObject* probe = StaticBox("probe", Vec3(0), Vec3(1), true);
  GameObject* quay = StaticBox("quay", Vec3(10, 0, 0), Vec3(4));
  Log(probe);
  Log(quay);
  OnFixedUpdate([&] {
    if (step == 3) probe->transform().SetPosition(Vec3(11, 0, 0));
    if (step == 6) probe->transform().SetPosition(Vec3(0));
  });
  Step(8);
  ExpectRuns({
      {"probe", "Enter", "quay", 3, 3},
      {"probe", "Stay", "quay", 4, 5},
      {"probe", "Exit", "quay", 6, 6},
      {"quay", "Enter", "probe", 3, 3},
      {"quay", "Stay", "probe", 4, 5},
      {"quay", "Exit", "probe", 6, 6},
  });
}

// Takes its reports through the handlers of the class it is made from.
class InheritedContactLog : public ContactLog {
  BM_COMPONENT(InheritedContactLog)
};

TEST_F(ContactsTest, HandlersAComponentInheritsTakeTheReports) {
  GameObject* probe = StaticBox("probe", Vec3(0), Vec3(1), true);
  GameObject* quay = StaticBox("quay", Vec3(10, 0, 0), Vec3(4));
  for (GameObject* go : {probe, quay}) {
    auto* log = go->AddComponent<InheritedContactLog>();
    log->events = &events;
    log->step = &step;
  }
  OnFixedUpdate([&] {
    if (step == 3) probe->transform().SetPosition(Vec3(11, 0, 0));
  });
  Step(5);
  ExpectRuns({
      {"probe", "Enter", "quay", 3, 3},
      {"probe", "Stay", "quay", 4, 5},
      {"quay", "Enter", "probe", 3, 3},
      {"quay", "Stay", "probe", 4, 5},
  });
}

TEST_F(ContactsTest, TwoStaticTriggersDoNotReportEachOther) {
  Log(StaticBox("waypoint", Vec3(0), Vec3(4), true));
  Log(StaticBox("port", Vec3(1, 0, 0), Vec3(4), true));
  Step(3);
  EXPECT_TRUE(events.empty());
}

// What ends the overlap of a hull resting inside a gate, at step 4.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject* gate, GameObject* hull)> leave;
  std::vector<ContactRun> expected;
};

TEST_F(ContactsTest, ColliderLeavingTheWorldWhileInsideEndsItsOverlapsOnce) {
  const std::vector<ContactRun> bothSides = {
      {"gate", "Enter", "hull", 1, 1}, {"gate", "Stay", "hull", 2, 3}, {"gate", "Exit", "hull", 4, 4},
      {"hull", "Enter", "gate", 1, 1}, {"hull", "Stay", "gate", 2, 3}, {"hull", "Exit", "gate", 4, 4},
  };
  const std::vector<ContactRun> gateOnly = {
      {"gate", "Enter", "hull", 1, 1}, {"gate", "Stay", "hull", 2, 3}, {"gate", "Exit", "hull", 4, 4},
      {"hull", "Enter", "gate", 1, 1}, {"hull", "Stay", "gate", 2, 3},
  };
  const std::vector<ContactRun> hullOnly = {
      {"gate", "Enter", "hull", 1, 1}, {"gate", "Stay", "hull", 2, 3}, {"hull", "Enter", "gate", 1, 1},
      {"hull", "Stay", "gate", 2, 3},  {"hull", "Exit", "gate", 4, 4},
  };
  const LeaveCase cases[] = {
      {"hull collider disabled", [](GameObject*, GameObject* h) { h->GetComponent<BoxCollider>()->SetEnabled(false); },
       bothSides},
      {"gate collider disabled", [](GameObject* g, GameObject*) { g->GetComponent<BoxCollider>()->SetEnabled(false); },
       bothSides},
      // The components of an inactive or destroyed object hear nothing more.
      {"hull deactivated", [](GameObject*, GameObject* h) { h->SetActive(false); }, gateOnly},
      {"hull destroyed", [](GameObject*, GameObject* h) { Destroy(h); }, gateOnly},
      {"gate destroyed", [](GameObject* g, GameObject*) { Destroy(g); }, hullOnly},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    step = 0;
    GameObject* gate = StaticBox("gate", Vec3(0), Vec3(4), true);
    Rigidbody* rb = Body("hull", Vec3(0.5f, 0, 0));
    Log(gate);
    Log(&rb->gameObject());
    FixedHook* hook = OnFixedUpdate([&] {
      if (step == 4) c.leave(gate, &rb->gameObject());
    });
    const Ref<GameObject> leftovers[] = {gate, &rb->gameObject(), &hook->gameObject()};
    Step(6);
    ExpectRuns(c.expected);
    for (Ref<GameObject> go : leftovers) Destroy(go.get());
    events.clear();
    Step();
    EXPECT_TRUE(events.empty()) << "no reports once both are gone";
  }
}

TEST_F(ContactsTest, HandlerDisablingAColliderDuringTheReportsGetsNoStaleReport) {
  // Two hulls inside a gate; the gate's first Stay disables the other hull.
  GameObject* gate = StaticBox("gate", Vec3(0), Vec3(6), true);
  Rigidbody* a = Body("a", Vec3(-1, 0, 0));
  Rigidbody* b = Body("b", Vec3(1, 0, 0));
  Log(gate);
  struct Disabler : Component {
    BoxCollider* target = nullptr;
    void OnTriggerStay(Collider&) override { target->SetEnabled(false); }
  };
  auto* disabler = gate->AddComponent<Disabler>();
  disabler->target = b->GetComponent<BoxCollider>();
  (void)a;
  Step(3);
  ExpectRuns({
      {"gate", "Enter", "a", 1, 1},
      {"gate", "Enter", "b", 1, 1},  // the runs of one receiver stay together
      {"gate", "Stay", "a", 2, 3},
      {"gate", "Exit", "b", 2, 2},
  });
}

TEST_F(ContactsTest, HeadOnCollisionReportsTheRelativeVelocityOnBothSidesOnce) {
  Rigidbody* a = Body("a", Vec3(-2, 0, 0), 1);
  Rigidbody* b = Body("b", Vec3(2, 0, 0), 3);
  a->SetVelocity(Vec3(5, 0, 0));
  b->SetVelocity(Vec3(-4, 0, 0));
  ContactLog* logA = Log(&a->gameObject());
  ContactLog* logB = Log(&b->gameObject());
  Step(40);
  ASSERT_EQ(logA->collisions.size(), 1u);
  ASSERT_EQ(logB->collisions.size(), 1u);
  const Collision& ca = logA->collisions[0];
  const Collision& cb = logB->collisions[0];
  ExpectNear(ca.relativeVelocity, Vec3(-9, 0, 0), 1e-3f);
  ExpectNear(cb.relativeVelocity, Vec3(9, 0, 0), 1e-3f);
  ExpectNear(ca.normal, Vec3(-1, 0, 0), 1e-3f);
  ExpectNear(cb.normal, Vec3(1, 0, 0), 1e-3f);
  EXPECT_EQ(ca.rigidbody, b);
  EXPECT_EQ(ca.gameObject, &b->gameObject());
  EXPECT_EQ(ca.collider, b->GetComponent<BoxCollider>());
  EXPECT_EQ(cb.rigidbody, a);
  EXPECT_NEAR(ca.point.x, cb.point.x, 1e-5f);
  // They met: momentum is kept and they no longer close.
  EXPECT_NEAR(a->velocity().x * 1 + b->velocity().x * 3, 5 - 12, 1e-2f);
  EXPECT_LE(a->velocity().x, b->velocity().x + 1e-3f);
}

TEST_F(ContactsTest, BoxLandingOnStaticGroundReportsOnceWithItsImpactSpeed) {
  GameObject* ground = StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  Rigidbody* crate = Body("crate", Vec3(0, 2.5f, 0), 1, Vec3(1), true);
  ContactLog* logCrate = Log(&crate->gameObject());
  ContactLog* logGround = Log(ground);
  Step(100);
  ASSERT_EQ(logCrate->collisions.size(), 1u);
  ASSERT_EQ(logGround->collisions.size(), 1u);
  const Collision& c = logCrate->collisions[0];
  // Dropped 2 m: about sqrt(2 g h) = 6.26 m/s, within the step's share of the fall.
  EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 2), 0.25f);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.gameObject, ground);
  ExpectNear(c.normal, Vec3(0, 1, 0), 1e-3f);
  EXPECT_EQ(logGround->collisions[0].rigidbody, crate);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

// Two hulls pressed together on a swell lose and regain contact from step to step:
// that is one collision. Apart for over half a second, they collide anew.
TEST_F(ContactsTest, ContactRegainedWithinHalfASecondIsTheSameCollision) {
  GameObject* quay = StaticBox("quay", Vec3(0, 0, 0), Vec3(10, 4, 2));
  Rigidbody* hull = Body("hull", Vec3(0, 0, 3), 1, Vec3(2));
  ContactLog* log = Log(&hull->gameObject());
  Log(quay);
  auto touch = [&] { hull->transform().SetPosition(Vec3(0, 0, 1.98f)); };
  auto part = [&] { hull->transform().SetPosition(Vec3(0, 0, 2.5f)); };
  for (int i = 0; i < 10; ++i) {  // in touch every other step
    touch();
    Step();
    part();
    Step();
  }
  EXPECT_EQ(log->collisions.size(), 1u);
  Step(30);  // 0.6 s apart
  touch();
  Step();
  EXPECT_EQ(log->collisions.size(), 2u);
}

}  // namespace

namespace {

TEST_F(ContactsTest, TriggerCarriedByABodyReportsOthersButNotItsOwnBody) {
  // A ship with a solid hull and a sensor reaching 2 m ahead, sailing at 5 m/s
  // towards a quay 4 m away: the sensor meets the quay first, then the hull hits it.
  GameObject* quay = StaticBox("quay", Vec3(0, 0, 6), Vec3(10, 2, 2));
  GameObject* ship = CreateGameObject("ship");
  GameObject* hull = CreateGameObject("hull", &ship->transform());
  AddBox(hull, Vec3(1, 1, 2));
  GameObject* sensor = CreateGameObject("sensor", &ship->transform());
  sensor->transform().SetLocalPosition(Vec3(0, 0, 2));
  AddBox(sensor, Vec3(1, 1, 2), Vec3(0), true);
  auto* rb = ship->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity(Vec3(0, 0, 5));
  ContactLog* shipLog = Log(ship);
  ContactLog* quayLog = Log(quay);
  Step(50);
  const std::vector<ContactRun> runs = Runs(events);
  // Sensor front at z = 3 + 5 t meets the quay face at z = 5 after 0.4 s.
  EXPECT_NE(std::find(runs.begin(), runs.end(), ContactRun{"ship", "Enter", "quay", 21, 21}), runs.end());
  EXPECT_NE(std::find(runs.begin(), runs.end(), ContactRun{"quay", "Enter", "sensor", 21, 21}), runs.end());
  for (const ContactRun& r : runs) EXPECT_NE(r.receiver == "quay", r.other == "quay") << r;  // never ship vs itself
  ASSERT_EQ(shipLog->collisions.size(), 1u);
  EXPECT_EQ(shipLog->collisions[0].gameObject, quay);
  ASSERT_EQ(quayLog->collisions.size(), 1u);
  EXPECT_EQ(quayLog->collisions[0].collider, hull->GetComponent<BoxCollider>());
  EXPECT_EQ(quayLog->collisions[0].gameObject, ship);
  EXPECT_NEAR(quayLog->collisions[0].relativeVelocity.z, 5, 1e-3f);
}

}  // namespace

namespace {

// A harbour's trigger over two quays that rest inside it for many steps; at step 6
// one of them (or the harbour) changes, or a new pier is built inside.
struct Harbour {
  GameObject* harbour = nullptr;
  GameObject* quay = nullptr;
  GameObject* pier = nullptr;
};
struct HarbourCase {
  const char* name;
  std::function<void(Harbour&)> change;
  std::vector<ContactRun> expected;
};

TEST_F(ContactsTest, StaticCollidersAtRestInATriggerAreReportedAsEachChanges) {
  // Each receiver's runs in the order they began.
  const ContactRun quayEnters = {"harbour", "Enter", "quay", 1, 1};
  const ContactRun quayStays = {"harbour", "Stay", "quay", 2, 8};
  const ContactRun quayStaysUntilTheChange = {"harbour", "Stay", "quay", 2, 5};
  const ContactRun quayExits = {"harbour", "Exit", "quay", 6, 6};
  const ContactRun moleEnters = {"harbour", "Enter", "mole", 1, 1};
  const ContactRun moleStays = {"harbour", "Stay", "mole", 2, 8};
  const HarbourCase cases[] = {
      {"quay moved out", [](Harbour& h) { h.quay->transform().SetPosition(Vec3(40, 0, 0)); },
       {quayEnters, moleEnters, quayStaysUntilTheChange, moleStays, quayExits}},
      {"quay moved within", [](Harbour& h) { h.quay->transform().SetPosition(Vec3(-3, 0, 0)); },
       {quayEnters, moleEnters, quayStays, moleStays}},
      {"quay's box moved out", [](Harbour& h) { h.quay->GetComponent<BoxCollider>()->SetCenter(Vec3(30, 0, 0)); },
       {quayEnters, moleEnters, quayStaysUntilTheChange, moleStays, quayExits}},
      {"quay collider disabled", [](Harbour& h) { h.quay->GetComponent<BoxCollider>()->SetEnabled(false); },
       {quayEnters, moleEnters, quayStaysUntilTheChange, moleStays, quayExits}},
      {"quay destroyed", [](Harbour& h) { Destroy(h.quay); },
       {quayEnters, moleEnters, quayStaysUntilTheChange, moleStays, quayExits}},
      {"a pier built inside", [this](Harbour& h) { h.pier = StaticBox("pier", Vec3(0, 0, 5), Vec3(2)); },
       {quayEnters, moleEnters, quayStays, moleStays, {"harbour", "Enter", "pier", 6, 6},
        {"harbour", "Stay", "pier", 7, 8}}},
      {"harbour moved away", [](Harbour& h) { h.harbour->transform().SetPosition(Vec3(0, 0, 100)); },
       {quayEnters, moleEnters, quayStaysUntilTheChange, {"harbour", "Stay", "mole", 2, 5}, quayExits,
        {"harbour", "Exit", "mole", 6, 6}}},
  };
  for (const HarbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    step = 0;
    Harbour h;
    h.harbour = StaticBox("harbour", Vec3(0), Vec3(20), true);
    h.quay = StaticBox("quay", Vec3(5, 0, 0), Vec3(2));
    GameObject* mole = StaticBox("mole", Vec3(-5, 0, 0), Vec3(2));
    Log(h.harbour);
    FixedHook* hook = OnFixedUpdate([&] {
      if (step == 6) c.change(h);
    });
    const Ref<GameObject> built[] = {h.harbour, h.quay, mole, &hook->gameObject()};
    Step(8);
    ExpectRuns(c.expected);
    const Ref<GameObject> pier = h.pier;
    for (Ref<GameObject> go : built) Destroy(go.get());
    Destroy(pier.get());
    Step();
    events.clear();
  }
}

TEST_F(ContactsTest, GrowingTriggerAndSceneUnloadReports) {
  GameObject* zone = StaticBox("zone", Vec3(0), Vec3(1), true);
  GameObject* buoy = StaticBox("buoy", Vec3(3, 0, 0), Vec3(1));
  Log(zone);
  OnFixedUpdate([&] {
    if (step == 2) zone->GetComponent<BoxCollider>()->SetSize(Vec3(6));
  });
  Step(3);
  ExpectRuns({{"zone", "Enter", "buoy", 2, 2}, {"zone", "Stay", "buoy", 3, 3}});
  // While a scene is unloaded its objects hear nothing of each other going.
  events.clear();
  engine.System<PhysicsWorld>().SceneChanging();
  Destroy(buoy);
  Step();
  EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

// A pile of crates dropped onto a quay beside a passing hull, with its reports.
std::vector<float> PileRun() {
  Engine engine;
  std::vector<float> out;
  GameObject* quay = CreateGameObject("quay");
  quay->transform().SetPosition(Vec3(0, -0.5f, 0));
  quay->AddComponent<BoxCollider>()->SetSize(Vec3(20, 1, 20));
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 12; ++i) {
    GameObject* go = CreateGameObject("crate");
    go->transform().SetPositionAndRotation(Vec3(0.3f * (i % 3), 1 + 1.1f * i, 0.2f * (i % 2)), Euler(0, 7.0f * i, 3));
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(1 + i);
    crates.push_back(rb);
  }
  for (int s = 0; s < 150; ++s) engine.Frame(kDt);
  for (Rigidbody* rb : crates) {
    const Vec3 p = rb->transform().position();
    out.insert(out.end(), {p.x, p.y, p.z});
  }
  return out;
}

TEST(PhysicsDeterminismTest, TheSameSceneRunsTheSameTwice) {
  const std::vector<float> first = PileRun();
  const std::vector<float> second = PileRun();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;  // bit for bit
}

}  // namespace
