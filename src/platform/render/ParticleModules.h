#pragma once
// The authored settings of a particle system, one record per module, as they are
// written in templates under the component's fields "main", "emission", "shape".
#include <vector>

#include "platform/core/Fields.h"
#include "platform/render/ParticleRange.h"

namespace bm {

// Where live particles are kept: LOCAL moves them with the emitter (rain around
// the camera), WORLD leaves them where they were born (a wake behind the ship).
enum class ParticleSpace { LOCAL, WORLD };
BM_ENUM_NAMES(ParticleSpace, {"LOCAL", ParticleSpace::LOCAL}, {"WORLD", ParticleSpace::WORLD});

struct ParticleMainModule {
  float duration = 5;                 // seconds of one emission cycle
  bool loop = true;                   // start the next cycle when one ends
  ParticleRange startLifetime = 5;    // seconds a particle lives
  float startLifetimeMultiplier = 1;  // scales startLifetime (the wake's flicker)
  ParticleRange startSpeed = 5;       // m/s along the shape's direction
  ParticleRange startSize = 1;        // metres
  Vec4 startColor{1};                 // rgba given to each new particle
  float gravityModifier = 0;          // times 9.81 m/s² downwards
  float simulationSpeed = 1;          // times the game's frame time
  int maxParticles = 1000;            // no new particles beyond this many alive
  bool playOnAwake = true;            // play from the start whenever the object is enabled
  ParticleSpace simulationSpace = ParticleSpace::LOCAL;

  // Out-of-range values of these are clamped, with a warning, by ParticleSystem::ClampAuthored.
  template <class V>
  void VisitFields(V& v) {
    v("duration", duration);
    v("loop", loop);
    v("startLifetime", startLifetime);
    v("startLifetimeMultiplier", startLifetimeMultiplier);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier, Range{-100, 100});
    v("simulationSpeed", simulationSpeed);
    v("maxParticles", maxParticles);
    v("playOnAwake", playOnAwake);
    v("simulationSpace", simulationSpace);
  }
};

// `count` particles at `time` seconds into every cycle, each cycle with the given
// chance (a lightning bolt that sometimes strikes).
struct ParticleBurst {
  float time = 0;
  int count = 1;
  float probability = 1;

  template <class V>
  void VisitFields(V& v) {
    v("time", time, Range{0, 3600});
    v("count", count);
    v("probability", probability);
  }
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per metre the emitter moves
  std::vector<ParticleBurst> bursts;

  template <class V>
  void VisitFields(V& v) {
    v("enabled", enabled);
    v("rateOverTime", rateOverTime);
    v("rateOverDistance", rateOverDistance);
    v("bursts", bursts, Count{0, 64});
  }
};

// Shapes emit along +z, except SPHERE, which emits outwards; `rotation` turns the
// shape within the object (a cone pointing up is [-90, 0, 0]).
enum class ParticleShapeType { POINT, SPHERE, BOX, CONE };
BM_ENUM_NAMES(ParticleShapeType, {"POINT", ParticleShapeType::POINT}, {"SPHERE", ParticleShapeType::SPHERE},
              {"BOX", ParticleShapeType::BOX}, {"CONE", ParticleShapeType::CONE});

struct ParticleShapeModule {
  ParticleShapeType shape = ParticleShapeType::CONE;
  float angle = 25;   // degrees of the cone's spread from +z
  float radius = 1;   // metres: the sphere, or the cone's base disc
  Vec3 boxSize{1};    // metres, centred on the object
  Vec3 rotation{0};   // Euler degrees

  template <class V>
  void VisitFields(V& v) {
    v("shape", shape);
    v("angle", angle);
    v("radius", radius);
    v("boxSize", boxSize);
    v("rotation", rotation, Range{-360, 360});
  }
};

}  // namespace bm
