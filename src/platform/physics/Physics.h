#pragma once
// Scene queries and settings of the running engine's physics world.
#include <cstdint>

#include "platform/math/Math.h"

namespace bm {

class Collider;
class GameObject;
class Transform;

namespace Physics {

// Layer masks are 32-bit sets of the objects' layers (0-31): 1u << 9 is layer 9 only,
// ~(1u << 9) every layer but 9.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

Vec3 gravity();  // (0, -9.81, 0) unless set
void SetGravity(Vec3 g);

struct RaycastHit {
  Collider* collider = nullptr;      // the collider hit
  GameObject* gameObject = nullptr;  // its body's object, or its own when it has no body
  Transform* transform = nullptr;    // gameObject's transform
  float distance = 0;                // from the origin; 0 when the ray starts inside the collider
  Vec3 point{0};
  Vec3 normal{0};  // of the face hit; minus the direction when the ray starts inside
};

// The closest collider on a layer of `layerMask` within `maxDistance` along
// `direction` (normalised here). Triggers are skipped unless `hitTriggers`. A
// collider's layer is that of its own object; colliders stand where the scene has
// them at the call, transform writes since the last step included. A zero or
// not-a-number direction or origin, or a negative length, hits nothing. Colliders
// of the body on `ignore` (or of that object, when it has no body) are passed
// through: a ray cast from inside a hull looks past it.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask = kAllLayers,
             bool hitTriggers = false, const GameObject* ignore = nullptr);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask = kAllLayers);

// A 64-bit hash (FNV-1a) of every active rigid body's world position, rotation,
// velocity and angular velocity, bit for bit, in creation order: two runs that
// hash the same moved every body the same.
std::uint64_t StateHash();

}  // namespace Physics
}  // namespace bm
