#pragma once
// The camera's modes. 8 to 10 are not used.
#include "platform/core/Fields.h"

namespace bm {

enum class CameraType : int {
  FOLLOW_LOCKED = 0,      // orbit whose yaw turns with the ship
  FOLLOW_UNLOCKED = 1,    // orbit with a world yaw
  CABINE_OUTSIDE = 2,     // at mount 0, easing into its rotation
  OUTSIDE_LOCKED_01 = 3,  // at mount 1
  OUTSIDE_LOCKED_02 = 4,  // at mount 2
  OUTSIDE_MOVING_01 = 5,  // sliding out ahead to starboard
  OUTSIDE_MOVING_02 = 6,  // closing in ahead to port
  OUTSIDE_STATIC_01 = 7,  // standing ahead while the ship sails by
  MENU = 11,              // orbit of the menu's vessel
  ROTATE = 12,            // the menu's orbit, turning by itself
};

BM_ENUM_NAMES(CameraType, {"FOLLOW_LOCKED", CameraType::FOLLOW_LOCKED},
              {"FOLLOW_UNLOCKED", CameraType::FOLLOW_UNLOCKED}, {"CABINE_OUTSIDE", CameraType::CABINE_OUTSIDE},
              {"OUTSIDE_LOCKED_01", CameraType::OUTSIDE_LOCKED_01},
              {"OUTSIDE_LOCKED_02", CameraType::OUTSIDE_LOCKED_02},
              {"OUTSIDE_MOVING_01", CameraType::OUTSIDE_MOVING_01},
              {"OUTSIDE_MOVING_02", CameraType::OUTSIDE_MOVING_02},
              {"OUTSIDE_STATIC_01", CameraType::OUTSIDE_STATIC_01}, {"MENU", CameraType::MENU},
              {"ROTATE", CameraType::ROTATE});

}  // namespace bm
