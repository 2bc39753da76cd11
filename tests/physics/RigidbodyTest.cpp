// Bodies against closed forms: gravity, the four force modes, torques at an offset,
// drag, kinematic bodies and transform writes.
#include <cmath>

#include "physics/PhysicsFixture.h"
#include "platform/core/Template.h"

using namespace bm;
using namespace bm::test;

namespace {

using RigidbodyTest = PhysicsFixture;

// The position sum is that of the stepwise scheme, not of g t^2 / 2: with n = 50 it holds 1275
// terms of g dt^2 where the continuous formula has 1250. The two differ by more than rounding, so
// the order of integration matters here: the velocity is updated first and then moves the body.
TEST_F(RigidbodyTest, FreeFallFollowsTheStepwiseClosedFormWhateverTheMass) {
  // Semi-implicit Euler: v_n = g n dt, y_n = y0 + g dt^2 n (n + 1) / 2.
  for (float mass : {0.01f, 1.0f, 5000.0f}) {
    // The mass doubles as the x position, which gravity must leave alone.
    Rigidbody* rb = Body("faller", Vec3(mass, 100, 0), mass, Vec3(1), true);
    const int n = 50;
    Step(n);
    const float g = -9.81f;
    EXPECT_NEAR(rb->velocity().y, g * n * kDt, 1e-3f) << "mass " << mass;
    EXPECT_NEAR(rb->transform().position().y, 100 + g * kDt * kDt * n * (n + 1) / 2, 1e-3f) << "mass " << mass;
    EXPECT_NEAR(rb->transform().position().x, mass, 1e-5f);
    Destroy(&rb->gameObject());
  }
}

TEST_F(RigidbodyTest, GravitySwitchAndGravityVector) {
  Rigidbody* off = Body("off", Vec3(0, 10, 0));
  Rigidbody* on = Body("on", Vec3(5, 10, 0), 1, Vec3(1), true);
  // A sideways vector shows that the direction is taken from the setting. Ten steps at 1 m/s^2
  // give 10 dt along x.
  Physics::SetGravity(Vec3(1, 0, 0));
  EXPECT_EQ(Physics::gravity(), Vec3(1, 0, 0));
  Step(10);
  ExpectNear(off->velocity(), Vec3(0));
  ExpectNear(on->velocity(), Vec3(10 * kDt, 0, 0));
  // Switching gravity off stops the acceleration only; the speed already gained stays.
  on->SetUseGravity(false);
  Step(5);
  ExpectNear(on->velocity(), Vec3(10 * kDt, 0, 0));
}

// Force and Acceleration wait for the step, so the velocity just after the call is still zero.
// Impulse and VelocityChange act at once, and the step adds nothing more.
struct ModeCase {
  ForceMode mode;
  float mass;
  Vec3 beforeStep;  // velocity right after the call
  Vec3 afterStep;   // after one step
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirClosedForms) {
  const Vec3 f(2, 0, -4);
  // Force and Impulse are divided by the mass, the other two are not. With 4 kg, the impulse (2,
  // 0, -4) gives (0.5, 0, -1); the 0.25 kg cases repeat the mass-free modes to show that the mass
  // has no say.
  const ModeCase cases[] = {
      {ForceMode::Force, 4, Vec3(0), f / 4.0f * kDt},
      {ForceMode::Acceleration, 4, Vec3(0), f * kDt},
      {ForceMode::Acceleration, 0.25f, Vec3(0), f * kDt},
      {ForceMode::Impulse, 4, f / 4.0f, f / 4.0f},
      {ForceMode::VelocityChange, 4, f, f},
      {ForceMode::VelocityChange, 0.25f, f, f},
  };
  for (const ModeCase& c : cases) {
    Rigidbody* rb = Body("b", Vec3(0), c.mass);
    rb->AddForce(f, c.mode);
    ExpectNear(rb->velocity(), c.beforeStep);
    Step();
    ExpectNear(rb->velocity(), c.afterStep);
    Step();  // a force lasts one step
    ExpectNear(rb->velocity(), c.afterStep);
    // AddForce pushes at the centre of mass, so no mode may set the body turning.
    ExpectNear(rb->angularVelocity(), Vec3(0));
    // Each case puts its body at the origin, so the last one has to be gone before the next
    // arrives.
    Destroy(&rb->gameObject());
    Step();
  }
}

TEST_F(RigidbodyTest, ForceAddedInEveryFixedUpdateActsOncePerStep) {
  Rigidbody* rb = Body("pushed", Vec3(0), 2);
  // A force is used up by one step, so a steady push has to be added again in each one. 10 N on 2
  // kg is 5 m/s^2, and 25 steps give 125 dt; a callback run twice per step would double that.
  OnFixedUpdate([rb] { rb->AddForce(Vec3(0, 0, 10)); });
  Step(25);
  EXPECT_NEAR(rb->velocity().z, 25 * 10 / 2.0f * kDt, 1e-4f);
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueUseTheBodysAxes) {
  Rigidbody* rb = Body("turned", Vec3(0), 1, Vec3(2));
  // No step follows, so the relative calls have to read the rotation just written to the
  // transform.
  rb->transform().SetRotation(Euler(0, 90, 0));  // local +z points to world +x
  rb->AddRelativeForce(Vec3(0, 0, 3), ForceMode::VelocityChange);
  // Turned the same way as the force: 2 about the local z axis becomes 2 about the world's x axis.
  rb->AddRelativeTorque(Vec3(0, 0, 2), ForceMode::VelocityChange);
  ExpectNear(rb->velocity(), Vec3(3, 0, 0));
  ExpectNear(rb->angularVelocity(), Vec3(2, 0, 0));
}

struct OffsetCase {
  ForceMode mode;
  Vec3 dv, dw;  // after one step
};

TEST_F(RigidbodyTest, ForceAtAnOffsetTurnsTheBodyByRCrossF) {
  // A 2 m cube of 6 kg: I = m (2^2 + 2^2) / 12 = 4 kg m^2 about every axis.
  const Vec3 f(0, 0, 10), r(1, 0, 0);
  // Under Force and Impulse this torque is divided by the inertia of 4: the impulse leaves a spin
  // of -2.5 about y.
  const Vec3 torque = glm::cross(r, f);  // (0, -10, 0)
  // The two mass-free modes act like a force of mass times f, so the torque is scaled by the mass
  // too. With VelocityChange the spin is -10 * 6 / 4 = -15 about y, while the velocity is f
  // itself.
  const OffsetCase cases[] = {
      {ForceMode::Force, f / 6.0f * kDt, torque / 4.0f * kDt},
      {ForceMode::Impulse, f / 6.0f, torque / 4.0f},
      {ForceMode::Acceleration, f * kDt, torque * 6.0f / 4.0f * kDt},
      {ForceMode::VelocityChange, f, torque * 6.0f / 4.0f},
  };
  for (const OffsetCase& c : cases) {
    // Placed away from the world's origin, so an arm measured from the origin instead of the
    // centre of mass gives the wrong torque.
    Rigidbody* rb = Body("hull", Vec3(3, 0, 0), 6, Vec3(2));
    rb->AddForceAtPosition(f, rb->worldCenterOfMass() + r, c.mode);
    Step();
    ExpectNear(rb->velocity(), c.dv);
    ExpectNear(rb->angularVelocity(), c.dw);
    Destroy(&rb->gameObject());
    Step();
  }
}

TEST_F(RigidbodyTest, AngularAccelerationAndVelocityChangeIgnoreTheInertia) {
  // An oblong box, tilted so its principal axes are not the world's.
  Rigidbody* rb = Body("oblong", Vec3(0), 30, Vec3(1, 2, 4));
  rb->transform().SetRotation(Euler(30, 20, 10));
  const Vec3 alpha(0.5f, 3, -1);
  // For a pure torque the mass-free modes set the turn rate directly and the inertia cancels out.
  // This differs from a force at an offset, where the inertia still counts. The tilt and the three
  // unequal sides would expose a wrong axis or a leftover factor.
  rb->AddTorque(alpha, ForceMode::Acceleration);
  Step();
  ExpectNear(rb->angularVelocity(), alpha * kDt, 1e-4f);
  // Clears the first result, so that the next check sees the velocity change alone.
  rb->SetAngularVelocity(Vec3(0));
  rb->AddTorque(alpha, ForceMode::VelocityChange);
  ExpectNear(rb->angularVelocity(), alpha);
}

TEST_F(RigidbodyTest, InertiaComesFromTheBoxOrIsSet) {
  // A 1 x 2 x 3 box of 12 kg: I = (4 + 9, 1 + 9, 1 + 4) = (13, 10, 5).
  Rigidbody* rb = Body("box", Vec3(0), 12, Vec3(1, 2, 3));
  const Vec3 t(13, 10, 5);
  // An angular impulse equal to the inertia gives exactly 1 rad/s about each axis. The three
  // values differ, so swapped axes show: x and z exchanged would give 13 / 5 = 2.6 about one of
  // them.
  rb->AddTorque(t, ForceMode::Impulse);
  ExpectNear(rb->angularVelocity(), Vec3(1));
  rb->SetAngularVelocity(Vec3(0));
  // A tensor that is set takes the place of the one derived from the box, and the same trick
  // checks it.
  rb->SetInertiaTensor(Vec3(2, 4, 8));
  rb->AddTorque(Vec3(2, 4, 8), ForceMode::Impulse);
  ExpectNear(rb->angularVelocity(), Vec3(1));
}

TEST_F(RigidbodyTest, CentreOfMassOfChildBoxesAndSetCentre) {
  // Two equal cubes on the body, one on the object, one on a child at x = 2: the
  // centre lies halfway. A child with a body of its own is not part of it.
  GameObject* ship = CreateGameObject("ship");
  // The quarter turn takes local +x to world -z and local +z to world +x, so a centre given in the
  // wrong space lands elsewhere.
  ship->transform().SetPositionAndRotation(Vec3(10, 0, 0), Euler(0, 90, 0));
  AddBox(ship);
  GameObject* bow = CreateGameObject("bow", &ship->transform());
  bow->transform().SetLocalPosition(Vec3(2, 0, 0));
  AddBox(bow);
  GameObject* boat = CreateGameObject("boat", &ship->transform());
  boat->transform().SetLocalPosition(Vec3(-5, 0, 0));
  // Large and far out on purpose: if this box were counted for the ship, the centre would move
  // visibly towards the boat.
  AddBox(boat, Vec3(3));
  boat->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* rb = ship->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetMass(2);
  // Halfway between local x = 0 and x = 2 is local (1, 0, 0), which the turn puts 1 m along world
  // -z from (10, 0, 0).
  ExpectNear(rb->worldCenterOfMass(), Vec3(10, 0, -1));

  // Pushing at the centre does not turn it; pushing at the object's origin does.
  rb->AddForceAtPosition(Vec3(0, 4, 0), rb->worldCenterOfMass(), ForceMode::Impulse);
  ExpectNear(rb->angularVelocity(), Vec3(0));
  rb->SetCenterOfMass(Vec3(0, 0, 1));
  // The centre is set in the object's own space: local (0, 0, 1) is world (11, 0, 0) after the
  // turn.
  ExpectNear(rb->worldCenterOfMass(), Vec3(11, 0, 0));
  // A collider belongs to the nearest body at or above its object: the bow has none of its own and
  // goes to the ship, the boat keeps its own.
  EXPECT_EQ(bow->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_NE(boat->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(RigidbodyTest, PointVelocityOfASpinningBody) {
  Rigidbody* rb = Body("spinner", Vec3(0));
  rb->SetVelocity(Vec3(1, 0, 0));
  rb->SetAngularVelocity(Vec3(0, 2, 0));
  // The spin adds (0, 2, 0) x (0, 0, 1) = (2, 0, 0) to the body's own motion, so this point moves
  // at (3, 0, 0).
  ExpectNear(rb->GetPointVelocity(Vec3(0, 0, 1)), Vec3(1, 0, 0) + glm::cross(Vec3(0, 2, 0), Vec3(0, 0, 1)));
}

TEST_F(RigidbodyTest, DragDampsEachStepByOneOverOnePlusDragDt) {
  Rigidbody* rb = Body("dragged", Vec3(0));
  rb->SetDrag(0.5f);
  rb->SetAngularDrag(2);
  rb->SetVelocity(Vec3(4, 0, 0));
  rb->SetAngularVelocity(Vec3(0, 1, 0));
  const int n = 40;
  Step(n);
  // Each step divides the velocity by 1 + drag * dt, so n steps raise that divisor to the n-th
  // power. In this form even a very large drag cannot reverse the motion.
  EXPECT_NEAR(rb->velocity().x, 4 * std::pow(1 + 0.5f * kDt, -n), 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, std::pow(1 + 2 * kDt, -n), 1e-3f);
}

TEST_F(RigidbodyTest, TransformWriteTeleportsAndKeepsTheVelocity) {
  Rigidbody* rb = Body("ship", Vec3(0));
  rb->SetVelocity(Vec3(0, 0, 5));
  Step(3);
  rb->transform().SetPosition(Vec3(100, 0, 0));
  Step();
  // The write also put z back to 0, so only the one step after it counts: 5 dt. The jump of 100 m
  // must not be read as speed.
  ExpectNear(rb->transform().position(), Vec3(100, 0, 5 * kDt));
  ExpectNear(rb->velocity(), Vec3(0, 0, 5));
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
  Rigidbody* platform = Body("platform", Vec3(0), 1, Vec3(4, 1, 4), true);
  platform->SetKinematic(true);
  // Gravity is on too, so a fall, a push or a set velocity would each show up as movement.
  platform->AddForce(Vec3(0, 100, 0), ForceMode::VelocityChange);
  platform->SetVelocity(Vec3(1, 0, 0));
  Step(10);
  ExpectNear(platform->transform().position(), Vec3(0));
  ExpectNear(platform->velocity(), Vec3(0));

  // Moved by a write, it carries a box dropped onto its new place.
  platform->transform().SetPosition(Vec3(50, 0, 0));
  // The platform's top is at 0.5, so a 1 m crate rests with its centre at 1.0, half a metre below
  // where it starts.
  Rigidbody* crate = Body("crate", Vec3(50, 1.5f, 0), 1, Vec3(1), true);
  Step(60);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
  // The landing crate must not push the platform down.
  ExpectNear(platform->transform().position(), Vec3(50, 0, 0));
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesWhatItMeets) {
  Rigidbody* pusher = Body("pusher", Vec3(0), 1, Vec3(1));
  pusher->SetKinematic(true);
  Rigidbody* box = Body("box", Vec3(1.2f, 0, 0), 1, Vec3(1));
  float x = 0;
  OnFixedUpdate([&] {
    // The target moves at 2 m/s and is set anew before each step, which covers 60 dt in 30 steps.
    x += 2 * kDt;
    pusher->MovePosition(Vec3(x, 0, 0));
  });
  Step(30);
  EXPECT_NEAR(pusher->transform().position().x, 60 * kDt, 1e-4f);
  // Two touching 1 m cubes have their centres 1 m apart; 0.9 leaves room for a little overlap in
  // the contact. The faces start 0.2 m apart, so the pusher has to cross that gap first.
  EXPECT_GT(box->transform().position().x, pusher->transform().position().x + 0.9f);
  // The box has to pick up the pusher's speed of about 2 m/s, not just be shoved aside.
  EXPECT_GT(box->velocity().x, 1.5f);
}

TEST_F(RigidbodyTest, BadMassIsReportedAndReplaced) {
  std::vector<std::string> lines;
  // Capturing starts before the body exists, so the report is caught whether it comes at creation
  // or at the step.
  LogCapture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Rigidbody* rb = Body("weightless", Vec3(0), 0);
  // An impulse is divided by the mass, so a mass left at zero would send the position to infinity
  // or NaN.
  rb->AddForce(Vec3(1, 0, 0), ForceMode::Impulse);
  Step();
  EXPECT_TRUE(std::isfinite(rb->transform().position().x));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("weightless"), std::string::npos);
  EXPECT_GT(rb->mass(), 0);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesTheWorldAndKeepsItsVelocity) {
  Rigidbody* rb = Body("ship", Vec3(0));
  rb->SetVelocity(Vec3(1, 0, 0));
  Step();
  rb->SetEnabled(false);
  // The body component is still there, but while it is disabled the collider no longer counts as
  // attached to it.
  EXPECT_EQ(rb->gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  const Vec3 p = rb->transform().position();
  Step(5);
  ExpectNear(rb->transform().position(), p);
  rb->SetEnabled(true);
  // Checked before the next step, so the velocity has to be back with the switch itself.
  ExpectNear(rb->velocity(), Vec3(1, 0, 0));
  Step();
  ExpectNear(rb->transform().position(), p + Vec3(kDt, 0, 0));
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, InertiaOfBoxesOffTheBodysAxesUsesTheirPrincipalAxes) {
  // Two 1 m cubes of 1 kg each on the diagonal, at +-(1, 1, 0) / sqrt(2) from the
  // centre: I = (m_total / 6) E + sum m (|d|^2 E - d d^T), not diagonal in the
  // object's axes. An angular impulse J turns it by I^-1 J.
  GameObject* go = CreateGameObject("pair");
  const float h = 1 / std::sqrt(2.0f);
  // Each cube lies at distance 1 from the centre, as h^2 + h^2 = 1, and holds half of the total
  // mass.
  for (float s : {-1.0f, 1.0f}) {
    GameObject* part = CreateGameObject("part", &go->transform());
    part->transform().SetLocalPosition(Vec3(s * h, s * h, 0));
    AddBox(part);
  }
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  rb->SetMass(2);
  // Each offset gives 1 - 1/2 on the x and y diagonal, 1 on z and -1/2 between x and y; two cubes
  // of 1 kg double that. The 2/6 is their inertia about their own centres.
  const glm::mat3 inertia(glm::vec3(2.0f / 6 + 1, -1, 0), glm::vec3(-1, 2.0f / 6 + 1, 0),
                          glm::vec3(0, 0, 2.0f / 6 + 2));
  const Vec3 j(1, 0, 0.5f);
  rb->AddTorque(j, ForceMode::Impulse);
  // The inverse turns J = (1, 0, 0.5) into about (1.714, 1.286, 0.214). The turn about y, with no
  // impulse about y, is what a purely diagonal tensor would miss.
  ExpectNear(rb->angularVelocity(), glm::inverse(inertia) * j, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicSwitchBackAndForthKeepsThePlaceAndStartsAtRest) {
  Rigidbody* rb = Body("crate", Vec3(0, 5, 0), 1, Vec3(1), true);
  Step(5);
  rb->SetKinematic(true);
  const Vec3 held = rb->transform().position();
  Step(10);
  ExpectNear(rb->transform().position(), held);
  // The speed gained in the first five steps is dropped. One step of gravity then gives one g dt;
  // a resumed fall would show six.
  rb->SetKinematic(false);
  Step();
  EXPECT_NEAR(rb->velocity().y, -9.81f * kDt, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, held.y - 9.81f * kDt * kDt, 1e-4f);
}

TEST_F(RigidbodyTest, ColliderFieldsWrittenDirectlyReshapeTheBody) {
  // A 12 kg box of 1 x 2 x 3 m has I = (13, 10, 5); grown to 2 x 2 x 2 it has 8.
  Rigidbody* rb = Body("box", Vec3(0), 12, Vec3(1, 2, 3));
  auto* box = rb->GetComponent<BoxCollider>();
  box->SetSize(Vec3(2));
  box->SetCenter(Vec3(0, 1, 0));
  // The new shape is taken in by the step, before the centre and the inertia are read.
  Step();
  ExpectNear(rb->worldCenterOfMass(), Vec3(0, 1, 0));
  // About the new centre I = 12 (2^2 + 2^2) / 12 = 8 on each axis, so this impulse gives 1 rad/s.
  rb->AddTorque(Vec3(8), ForceMode::Impulse);
  ExpectNear(rb->angularVelocity(), Vec3(1));
  // Shifting the centre of mass must not shift the object.
  ExpectNear(rb->transform().position(), Vec3(0));
}

TEST_F(RigidbodyTest, MovingAColliderOfABodyOrAnObjectBetweenThemReshapesTheBody) {
  // Two 1 m cubes: one on the body's object, one on a grandchild. The body's centre
  // lies halfway between them wherever the grandchild or its parent is moved.
  Rigidbody* rb = Body("ship", Vec3(0));
  GameObject* mast = CreateGameObject("mast", &rb->transform());
  GameObject* lamp = CreateGameObject("lamp", &mast->transform());
  lamp->transform().SetLocalPosition(Vec3(2, 0, 0));
  AddBox(lamp);
  Step();
  ExpectNear(rb->worldCenterOfMass(), Vec3(1, 0, 0));
  lamp->transform().SetLocalPosition(Vec3(0, 0, 4));
  Step();
  ExpectNear(rb->worldCenterOfMass(), Vec3(0, 0, 2));
  // The mast has neither collider nor body, yet moving it carries the lamp to (0, 6, 4), so the
  // centre goes to (0, 3, 2). Watching only the objects that have colliders would miss this.
  mast->transform().SetLocalPosition(Vec3(0, 6, 0));
  Step();
  ExpectNear(rb->worldCenterOfMass(), Vec3(0, 3, 2));
  ExpectNear(rb->transform().position(), Vec3(0));
}

TEST_F(RigidbodyTest, StaticColliderTurnedTriggerLetsABodyFallThrough) {
  GameObject* floor = StaticBox("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  Rigidbody* crate = Body("crate", Vec3(0, 0.6f, 0), 1, Vec3(1), true);
  Step(30);
  // The floor's top is at y = 0, so the settled crate has its centre at 0.5.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  // The crate is at rest on the floor by now, so losing its support has to set it moving again.
  floor->GetComponent<BoxCollider>()->SetTrigger(true);
  Step(30);
  EXPECT_LT(crate->transform().position().y, -1);
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, NumbersThatAreNotNumbersAreKeptOutOfTheWorld) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const float nan = std::nanf("");
  Rigidbody* rb = Body("ship", Vec3(0, 10, 0), 1, Vec3(1), true);
  Step(2);
  const Vec3 before = rb->transform().position();

  rb->SetVelocity(Vec3(nan, 0, 0));
  Step();
  ExpectNear(rb->velocity(), Vec3(0, -9.81f * kDt, 0));  // stopped, then falls on

  // The unusable position is given up for the body's last sound one. The body has only moved along
  // y, so x must be what it was.
  rb->transform().SetPosition(Vec3(nan));
  Step();
  EXPECT_TRUE(std::isfinite(rb->transform().position().x));
  EXPECT_NEAR(rb->transform().position().x, before.x, 1e-4f);

  rb->AddForce(Vec3(0, INFINITY, 0));
  rb->MovePosition(Vec3(nan));
  Step();
  EXPECT_TRUE(std::isfinite(rb->transform().position().y));

  GameObject* rock = StaticBox("rock", Vec3(nan), Vec3(1));
  Step();
  // Once its place is a number again, the rock has to enter the world: its top is at -99.5, which
  // is 9.5 below the ray's start and within its length of 20.
  rock->transform().SetPosition(Vec3(0, -100, 0));  // a sound place again
  Step();
  EXPECT_TRUE(Physics::Raycast(Vec3(0, -90, 0), Vec3(0, -1, 0), 20));
  EXPECT_EQ(lines.size(), 4u);  // one line for each fault
  for (const std::string& line : lines)
    EXPECT_TRUE(line.find("ship") != std::string::npos || line.find("rock") != std::string::npos) << line;
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, KinematicMoveRotationTurnsOverOneStep) {
  Rigidbody* turntable = Body("turntable", Vec3(0), 1, Vec3(4, 1, 4));
  turntable->SetKinematic(true);
  turntable->MoveRotation(Euler(0, 9, 0));
  EXPECT_NEAR(Angle(turntable->transform().rotation(), Identity()), 0, 1e-3f);  // not before the step
  Step();
  EXPECT_NEAR(Angle(turntable->transform().rotation(), Euler(0, 9, 0)), 0, 1e-2f);
  // The turn is spread over the whole step, so the reported rate is 9 degrees in radians divided
  // by dt, which a body resting on it would feel.
  ExpectNear(turntable->angularVelocity(), Vec3(0, 9 * kDeg2Rad / kDt, 0), 1e-2f);
  ExpectNear(turntable->transform().position(), Vec3(0));
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, AColliderCentreThatIsNotANumberIsReportedOnceAndPlacedWhenSound) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  GameObject* rock = StaticBox("rock", Vec3(0, -100, 0));
  auto* box = rock->GetComponent<BoxCollider>();
  box->SetCenter(Vec3(std::nanf("")));
  // Five steps with the same bad centre: the fault has to be remembered once it is reported, or
  // each step would log it again.
  Step(5);
  EXPECT_EQ(lines.size(), 1u);  // not one line every step
  EXPECT_FALSE(Physics::Raycast(Vec3(0, -90, 0), Vec3(0, -1, 0), 20));
  box->SetCenter(Vec3(0));
  Step();
  EXPECT_TRUE(Physics::Raycast(Vec3(0, -90, 0), Vec3(0, -1, 0), 20));
  // Becoming sound again adds no line.
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace

namespace {

// A template's Rigidbody takes its authored fields when it enters the world, whether
// its object starts active or is activated later; the setters change them at once.
TEST_F(RigidbodyTest, AuthoredFieldsApplyWhenTheBodyEntersAndSettersAtOnce) {
  const Json crate = {
      {"name", "crate"},
      {"components",
       {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
        {{"type", "Rigidbody"}, {"mass", 4}, {"drag", 0.5}, {"angularDrag", 0}, {"useGravity", false}}}}};
  Json stowed = crate;
  stowed["active"] = false;
  // The same checks run on an object that starts active and on one that starts stowed, so both
  // ways into the world have to apply the fields.
  for (const Json& object : {crate, stowed}) {
    const Template t("Props/crate", "Props/crate.json", object);
    GameObject* go = Instantiate(t, Vec3(0, 50, 0), Identity());
    // With no gravity and no speed these steps leave the active crate at rest; the stowed one has
    // yet to enter. Both then start the checks alike.
    Step(2);
    go->SetActive(true);
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    rb->AddForce(Vec3(4, 0, 0), ForceMode::Impulse);
    // An impulse of 4 on the authored 4 kg gives 1 m/s; any other mass would give a different
    // speed.
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f) << "4 kg";
    Step(10);
    EXPECT_NEAR(rb->velocity().x, std::pow(1 + 0.5f * kDt, -10), 1e-4f) << "drag 0.5";
    EXPECT_NEAR(rb->velocity().y, 0, 1e-6f) << "no gravity";

    rb->SetMass(8);
    rb->SetDrag(0);
    rb->SetUseGravity(true);
    const Vec3 v = rb->velocity();
    // An impulse of 8 adds 1 m/s only if the new mass is already in use; the old 4 kg would add 2.
    rb->AddForce(Vec3(8, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, v.x + 1, 1e-5f) << "8 kg";
    Step();
    // With the drag cleared the step leaves x unchanged, while the same step gives the first g dt
    // along y.
    EXPECT_NEAR(rb->velocity().x, v.x + 1, 1e-5f) << "no drag";
    EXPECT_NEAR(rb->velocity().y, -9.81f * kDt, 1e-5f) << "gravity";
    Destroy(go);
    Step();
  }
}

}  // namespace

