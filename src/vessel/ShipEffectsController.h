#pragma once
// The player ship's particle effects and navigation lights. Only the light
// configurations exist yet; the effects themselves are filled in later.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class ShipEffectsController : public Component {
  BM_COMPONENT(ShipEffectsController)
 public:
  enum class LightType : int {
    AUTO = -2,
    OFF = -1,
    ANCHORED = 0,
    UNDERWAY = 1,
    NOT_UNDER_COMMAND = 2,
    NOT_UNDER_COMMAND_UNDERWAY = 3,
    RESTRICTED_MANEUVERABILITY = 4,
  };

  // The player's light choice; process-wide, so it carries over to later game scenes.
  static inline LightType CurrentLight = LightType::AUTO;
  LightType litLight = LightType::AUTO;  // the configuration lit now

  void EnableLight(LightType light, bool saveCurrentLight) {
    litLight = light;
    if (saveCurrentLight) CurrentLight = light;
  }
};

BM_ENUM_NAMES(ShipEffectsController::LightType, {"AUTO", ShipEffectsController::LightType::AUTO},
              {"OFF", ShipEffectsController::LightType::OFF},
              {"ANCHORED", ShipEffectsController::LightType::ANCHORED},
              {"UNDERWAY", ShipEffectsController::LightType::UNDERWAY},
              {"NOT_UNDER_COMMAND", ShipEffectsController::LightType::NOT_UNDER_COMMAND},
              {"NOT_UNDER_COMMAND_UNDERWAY", ShipEffectsController::LightType::NOT_UNDER_COMMAND_UNDERWAY},
              {"RESTRICTED_MANEUVERABILITY", ShipEffectsController::LightType::RESTRICTED_MANEUVERABILITY});

}  // namespace bm
