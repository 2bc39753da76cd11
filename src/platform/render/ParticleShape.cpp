#include "platform/render/ParticleShape.h"

#include <cmath>

namespace bm {
namespace {

// A uniformly spread unit vector.
Vec3 RandomDirection(ParticleRandom& random) {
  const float z = random.Range(-1, 1);
  const float phi = random.Range(0, 2 * kPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vec3(r * std::cos(phi), r * std::sin(phi), z);
}

// +z tilted by `tilt` radians towards the azimuth `phi` in the xy-plane.
Vec3 Tilted(float tilt, float phi) {
  return Vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
}

}  // namespace

ShapeSample SampleShape(const ParticleShapeModule& shape, ParticleRandom& random) {
  ShapeSample s;
  const float radius = std::max(0.0f, shape.radius);
  switch (shape.shape) {
    case ParticleShapeType::POINT:
      break;
    case ParticleShapeType::SPHERE: {
      s.direction = RandomDirection(random);
      s.position = s.direction * radius * std::cbrt(random.Value());  // even through the volume
      break;
    }
    case ParticleShapeType::BOX:
      s.position = Vec3(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)) *
                   glm::max(shape.boxSize, Vec3(0));
      break;
    case ParticleShapeType::CONE: {
      const float spread = Clamp(shape.angle, 0, 90) * kDeg2Rad;
      const float phi = random.Range(0, 2 * kPi);
      const float r = std::sqrt(random.Value());  // even over the base disc
      s.position = Vec3(std::cos(phi), std::sin(phi), 0) * (r * radius);
      if (radius > 0) {
        // Particles leave the rim at the full angle and the centre straight ahead.
        s.direction = Tilted(r * spread, phi);
      } else {
        // From a point: evenly over the cap of the cone.
        const float cosTilt = 1 - random.Value() * (1 - std::cos(spread));
        s.direction = Tilted(std::acos(Clamp(cosTilt, -1, 1)), phi);
      }
      break;
    }
  }
  if (shape.rotation != Vec3(0)) {
    const Quat q = Euler(shape.rotation);
    s.position = q * s.position;
    s.direction = q * s.direction;
  }
  return s;
}

}  // namespace bm
