#pragma once
// A particle system simulated on the CPU: wake, spray, smoke, rain, snow and
// lightning. Authored in templates:
//
//   { "type": "ParticleSystem", "texture": "soft",
//     "main": { "startLifetime": [1, 2], "startSpeed": 3, "simulationSpace": "WORLD" },
//     "emission": { "rateOverTime": 20, "rateOverDistance": 0.5 },
//     "shape": { "shape": "CONE", "angle": 15, "radius": 0.5 },
//     "colorOverLifetime": { "alphaKeys": [[0, 1], [1, 0]] },
//     "sizeOverLifetime": [[0, 0.5], [1, 2]],
//     "velocityOverLifetime": [0, 1, 0] }
//
// Game code changes the modules while it runs (`ps->main().startLifetime = 1`,
// `ps->emission().rateOverTime = 100`); a new value applies to particles born
// from then on. Time is the scaled frame time times main().simulationSpeed, so
// nothing moves while the game is paused.
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Gradient.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/ParticleModules.h"
#include "platform/render/ParticleRandom.h"
#include "platform/render/ParticleStore.h"

namespace bm {

class ParticleSystem : public Component {
  BM_COMPONENT(ParticleSystem)
 public:
  std::string texture;              // picture name for the renderer ("soft", "streak", "flake", "bolt")
  Gradient colorOverLifetime;       // multiplies the start colour over a particle's life
  AnimationCurve sizeOverLifetime;  // multiplies the start size; none keeps it
  Vec3 velocityOverLifetime{0};     // m/s in world axes added to every particle (drift, wind)

  template <class V>
  void VisitFields(V& v) {
    v("texture", texture);
    v("main", main_);
    v("emission", emission_);
    v("shape", shape_);
    v("colorOverLifetime", colorOverLifetime);
    v("sizeOverLifetime", sizeOverLifetime);
    v("velocityOverLifetime", velocityOverLifetime);
  }

  ParticleMainModule& main() { return main_; }
  const ParticleMainModule& main() const { return main_; }
  ParticleEmissionModule& emission() { return emission_; }
  ParticleShapeModule& shape() { return shape_; }

  // Starts emitting (from the start of a cycle unless it was paused or still
  // finishing); with children, every system below this object does the same.
  void Play(bool withChildren = true);
  // Freezes emission and particles where they are; Play resumes.
  void Pause(bool withChildren = true);
  // Stops emitting; live particles finish their lives, then the system stops.
  void Stop(bool withChildren = true);
  // Removes every live particle at once; emission goes on if playing.
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not (the system then runs until they die).
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }  // emitting or finishing its particles
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  int particleCount() const { return particles_.size(); }
  float time() const { return static_cast<float>(time_); }  // seconds into the current cycle
  // Every live particle as it is now, oldest first.
  std::vector<Particle> particles() const;

  // Appends every live particle as a world-space billboard.
  void AppendBillboards(std::vector<Billboard>& out) const;
  // The systems that are enabled on active objects, in the order they were enabled.
  static const std::vector<ParticleSystem*>& enabledSystems();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ~ParticleSystem() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void ClampAuthored();
  void Advance(float step, Vec3 here);  // here: the system's place now
  void EmitOver(double from, double to, int& count);
  void Spawn(int count, float step, Vec3 fromPosition);
  Vec3 Gravity() const;

  ParticleMainModule main_;
  ParticleEmissionModule emission_;
  ParticleShapeModule shape_;

  // Positions are brought up to date only when they are read, so reading them
  // changes the store but not what it holds.
  mutable ParticleStore particles_;
  ParticleRandom random_;
  bool playing_ = false, paused_ = false, emitting_ = false;
  double time_ = 0;         // seconds into the current cycle (double: rates add up exactly)
  double emitCarry_ = 0;    // fractional particles owed by the rates
  Vec3 lastPosition_{0};    // emitter position at the previous update
  bool registered_ = false;
};

}  // namespace bm
