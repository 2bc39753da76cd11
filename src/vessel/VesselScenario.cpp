/*
 * Builds a scene of the ship catalogue, an optional sea and one vessel, then steps it in frames of
 * kFrame and reads the hull's motion back. The constructor sets up the catalogue before it asks
 * for the template; if that yields nothing, the pointers stay null, so ok() has to hold before the
 * hull's accessors are used.
 */
#include "vessel/VesselScenario.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "scene/Loader.h"
#include "vessel/VesselLook.h"

namespace bm {

namespace {
// Maps 350 to -10; 180 itself stays 180.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

VesselScenario::VesselScenario(const std::string& vesselId, const std::optional<WaveSet>& sea, Vec3 position,
                               Quat rotation) {
  CreateGameObject("Loader")->AddComponent<Loader>()->loadType = Loader::LoadType::LOAD_SCENE;  // the catalogue alone
  if (sea) {
    ocean_ = CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
    ocean_->SetSeaState(*sea);
  }
  if (auto t = Resources::LoadTemplate("Ships/" + vesselId)) {
    GameObject* go = Instantiate(*t, position, rotation);
    controller_ = go->GetComponent<ShipController>();
    look_ = go->GetComponentInChildren<VesselLook>();
  }
}

float VesselScenario::speed() {
  const Vec3 v = rb().velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}
float VesselScenario::yaw() { return hull().eulerAngles().y; }
float VesselScenario::pitch() { return Signed(hull().eulerAngles().x); }
float VesselScenario::roll() { return Signed(hull().eulerAngles().z); }

float VesselScenario::waterHeightHere() {
  return ocean_ ? ocean_->GetHeightSimple(hull()).y : 0.0f;
}

// Taking 1e-6 off the end absorbs rounding in the summed frame times, so 20 s runs 600 frames and
// not 601. The condition is tested after a frame, never before the first.
bool VesselScenario::Run(float seconds, const std::function<bool()>& done) {
  const double end = engine_.time() + seconds - 1e-6;
  while (engine_.time() < end) {
    engine_.Frame(kFrame);
    if (done && done()) return true;
  }
  return !done;
}

void VesselScenario::SteadyAhead(float topSpeed) {
  Ship& s = ship();
  s.anchored = false;
  s.thrust = Ship::Thrust::MAX;
  s.previousThrust = Ship::Thrust::MAX;
  s.enginePower = s.maxEnginePower;
  s.rotateTorqueDirLerp = 1;
  rb().SetVelocity(hull().forward() * topSpeed);
  Run(20);
}

}  // namespace bm
