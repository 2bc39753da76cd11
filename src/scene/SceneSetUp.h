#pragma once
// When the game scene was last set up (the game manager's Setup ran to its end):
// the frame and the game time, kept with the engine so each run has its own.
#include <cstdint>
#include <optional>

#include "platform/core/EngineSystem.h"

namespace bm {

class SceneSetUp : public EngineSystem {
 public:
  struct Moment {
    std::uint64_t frame = 0;  // the engine's frame count, 1 for the first frame
    double time = 0;          // game seconds
  };
  std::optional<Moment> last;

  // Records this moment of the current engine.
  static void RecordNow();
};

}  // namespace bm
