#include "world/EnvironmentSpawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Template.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

// The pose a template was authored at; harbour models are authored where they stand.
void AuthoredPose(const Template& t, Vec3& position, Quat& rotation) {
  position = Vec3(0);
  Vec3 euler(0);
  const Json& o = t.object();
  if (auto it = o.find("position"); it != o.end()) field_detail::ReadVector(*it, &position[0], 3);
  if (auto it = o.find("rotation"); it != o.end()) field_detail::ReadVector(*it, &euler[0], 3);
  rotation = Euler(euler);
}

bool HasChildTagged(const Transform& t, std::string_view tag) {
  for (const Transform* child : t.children())
    if (child->gameObject().CompareTag(tag)) return true;
  return false;
}

}  // namespace

void EnvironmentSpawner::Start() {
  instance = this;
  worldObj.clear();
  for (const Ref<Transform>& tile : worldTransform) worldObj.emplace_back(tile ? &tile->gameObject() : nullptr);
  updateTime = updateRate;  // the first update comes on the first frame
}

void EnvironmentSpawner::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void EnvironmentSpawner::Update() {
  ShipController* ship = ShipController::instance.get();
  if (!ship) return;
  updateTime += Time::deltaTime();
  if (updateTime < updateRate) return;
  updateTime = 0;
  UpdateAt(ship->transform().position());
}

void EnvironmentSpawner::UpdateAt(Vec3 shipPosition) {
  playerPos = shipPosition;
  WorldStep();
  PortStep();
}

void EnvironmentSpawner::WorldStep() {
  for (size_t i = 0; i < worldObj.size() && i < worldTransform.size(); ++i) {
    if (!worldObj[i] || !worldTransform[i]) continue;
    worldObj[i]->SetActive(glm::distance(playerPos, worldTransform[i]->position()) <= kTileShowDistance);
  }
}

void EnvironmentSpawner::ChooseNearestAnchor() {
  for (int i = 0; i < static_cast<int>(listPorts.size()); ++i)
    for (const Ref<Transform>& anchor : listPorts[i].portTransform) {
      if (!anchor) continue;
      const float d = glm::distance(playerPos, anchor->position());
      // Strictly nearer only: of anchors at the same distance the first one stays.
      if (previousDist == 0 || d < previousDist) {
        previousDist = d;
        portToSpawn = anchor;
        canSpawn = true;
        distIndex = DistanceAndIndex(d, i);
        if (i < static_cast<int>(kRegionNames.size())) portName = std::string(kRegionNames[i]);
      }
    }
}

void EnvironmentSpawner::PortStep() {
  previousDist = 0;
  // A harbour is only chosen while some land is near (the scan repeats per shown
  // tile and always settles on the same anchor).
  for (size_t i = 0; i < worldObj.size() && i < worldTransform.size(); ++i) {
    if (!worldObj[i] || !worldObj[i]->activeSelf() || !worldTransform[i]) continue;
    if (glm::distance(playerPos, worldTransform[i]->position()) == 0) continue;
    ChooseNearestAnchor();
  }
  if (!portToSpawn) return;

  if (HasChildTagged(*portToSpawn, "Port")) canSpawn = false;
  else if (canSpawn) CreatePortModel();

  if (instancedTransform && glm::distance(instancedTransform->position(), playerPos) > distSpawnPort) {
    Destroy(&instancedTransform->gameObject());
    instancedTransform.reset();
    hasPort = false;
  }
}

void EnvironmentSpawner::CreatePortModel() {
  canSpawn = false;
  // A missing model is reported by the resource store; the next update tries again.
  auto model = Resources::LoadTemplate("Ports/" + portName + "/" + portToSpawn->gameObject().name);
  if (!model) return;
  Vec3 position;
  Quat rotation;
  AuthoredPose(*model, position, rotation);
  // A model farther than distSpawnPort would be removed again at the end of this
  // step: the step ends as it would (the earlier model gone, no port standing)
  // without building the whole harbour for one frame each second.
  if (glm::distance(position, playerPos) > static_cast<float>(distSpawnPort)) {
    if (instancedTransform) Destroy(&instancedTransform->gameObject());
    instancedTransform.reset();
    hasPort = false;
    return;
  }
  GameObject* created = Instantiate(*model, position, rotation, portToSpawn.get());
  if (instancedTransform && instancedTransform.get() != &created->transform())
    Destroy(&instancedTransform->gameObject());
  instancedTransform = &created->transform();
  hasPort = true;
}

BM_REGISTER_COMPONENT(EnvironmentSpawner)

}  // namespace bm
