#include "platform/physics/MassProperties.h"

#include <LinearMath/btMatrix3x3.h>

#include <algorithm>
#include <cmath>

namespace bm {

namespace {

float Volume(const SolidBox& b) { return std::abs(b.size.x * b.size.y * b.size.z); }

// Inertia tensor of box `b` of mass `m` about the point `about`, in the body's axes.
glm::mat3 BoxInertia(const SolidBox& b, float m, Vec3 about) {
  const Vec3 s2 = b.size * b.size;
  const glm::mat3 own(glm::vec3(m / 12 * (s2.y + s2.z), 0, 0), glm::vec3(0, m / 12 * (s2.x + s2.z), 0),
                      glm::vec3(0, 0, m / 12 * (s2.x + s2.y)));
  const glm::mat3 r = glm::mat3_cast(b.rotation);
  const Vec3 d = b.center - about;
  // Parallel axes: m (|d|^2 E - d d^T).
  const glm::mat3 shift = m * (glm::dot(d, d) * glm::mat3(1) - glm::outerProduct(d, d));
  return r * own * glm::transpose(r) + shift;
}

}  // namespace

MassProperties ComputeMassProperties(std::span<const SolidBox> boxes, float mass, std::optional<Vec3> centerOfMass,
                                     std::optional<Vec3> inertiaDiagonal) {
  MassProperties out;
  float volume = 0;
  Vec3 weighted(0);
  for (const SolidBox& b : boxes) {
    volume += Volume(b);
    weighted += Volume(b) * b.center;
  }
  out.centerOfMass = centerOfMass ? *centerOfMass : volume > 0 ? weighted / volume : Vec3(0);

  if (inertiaDiagonal) {
    out.inertia = *inertiaDiagonal;
    return out;
  }
  if (volume <= 0) {
    out.inertia = Vec3(mass / 6);
    return out;
  }
  glm::mat3 tensor(0);
  for (const SolidBox& b : boxes) tensor += BoxInertia(b, mass * Volume(b) / volume, out.centerOfMass);

  // Jacobi: tensor = rot * diag * rot^T; the columns of rot are the principal axes.
  btMatrix3x3 m(tensor[0][0], tensor[1][0], tensor[2][0], tensor[0][1], tensor[1][1], tensor[2][1], tensor[0][2],
                tensor[1][2], tensor[2][2]);
  btMatrix3x3 rot;
  m.diagonalize(rot, 1e-9f, 32);
  btQuaternion q;
  rot.getRotation(q);
  out.principalRotation = glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()));
  out.inertia = Vec3(m[0][0], m[1][1], m[2][2]);
  // A flat box still turns: keep every axis a little stiff rather than infinitely free.
  const float floor = 1e-6f * std::max(1e-6f, std::max({out.inertia.x, out.inertia.y, out.inertia.z}));
  out.inertia = glm::max(out.inertia, Vec3(floor));
  return out;
}

}  // namespace bm
