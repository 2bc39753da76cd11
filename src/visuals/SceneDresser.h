#pragma once
// Gives the running scene what it needs to be drawn, from the game's own data,
// when the scene does not carry it: a camera on the camera controller's object,
// the sea's renderer on the wave field's object (whose material it becomes),
// the sky with its clock, cloud wind and the sun's flare, vessel models from
// their looks, and meshes for the land and harbour shapes as the world streams
// them in. It also carries the weather's hour and preset over to the sky and
// the sea, until the weather system does that itself.
//
// Runs in windowed games, before the render system in the frame's drawing step.
#include <cstddef>
#include <cstdint>

#include "platform/core/EngineSystem.h"

namespace bm {

class SceneDresser : public EngineSystem {
 public:
  void Render() override;

 private:
  void DressCamera();
  void DressSea();
  void DressSky();
  void DressModels();
  void FollowWeather();

  std::size_t objectsSeen_ = 0;
  std::uint64_t frames_ = 0;
  float weatherHour_ = -1;
  int weatherPreset_ = -1;
};

}  // namespace bm
