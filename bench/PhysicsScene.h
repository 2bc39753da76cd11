#pragma once
// What the physics benchmarks share: the boxes of a harbour scene, built through the
// engine as the game builds them (floating hulls on rigid bodies, quays and buoys as
// static colliders), and the timing of turns.
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace bm::bench {

// A hull: a box of `size` (beam, depth, length) on a rigid body of its own.
inline Rigidbody* AddHull(Vec3 position, Quat rotation, Vec3 size) {
  GameObject* go = CreateGameObject("hull");
  go->transform().SetPositionAndRotation(position, rotation);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go->AddComponent<Rigidbody>();
}

// A quay or buoy: a box of `size` with no body, part of the still scenery.
inline void AddQuay(Vec3 position, Vec3 size) {
  GameObject* go = CreateGameObject("quay");
  go->transform().SetPosition(position);
  go->AddComponent<BoxCollider>()->SetSize(size);
}

// The mean time of one of `calls` calls of `work`, in units of `Period`
// (std::micro, std::nano).
template <class Period, class Work>
double TimePerCall(int calls, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) work();
  return std::chrono::duration<double, Period>(std::chrono::steady_clock::now() - start).count() / calls;
}

// The median of timed turns: a turn put off the processor by the machine's other
// work moves it little.
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace bm::bench
