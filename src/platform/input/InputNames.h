#pragma once
// The names of keys, gamepad buttons, axes and touch phases as bindings and
// recordings write them: "W", "UpArrow", "F1", "A" (pad), "LeftX", "moved".
#include <optional>
#include <string_view>

#include "platform/core/Input.h"

namespace bm {

std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string_view PhaseName(TouchPhase phase);
std::optional<TouchPhase> PhaseFromName(std::string_view name);

}  // namespace bm
