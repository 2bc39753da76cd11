#pragma once
// Which blank images a fade repaints: both (the fades before a scene change) or
// only the first (camera changes, relocations, fade-ins).
#include "platform/core/Fields.h"

namespace bm {

enum class FadeType : int { CANVAS_CAM = 0, CAM = 1 };

BM_ENUM_NAMES(FadeType, {"CANVAS_CAM", FadeType::CANVAS_CAM}, {"CAM", FadeType::CAM});

}  // namespace bm
