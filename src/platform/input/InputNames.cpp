/*
 * Translates between enum values and their text names, using one table per enum and two shared
 * templates, one for each direction. The enum value is the index into its table, so the tables
 * must keep the order in which the enums are declared.
 */
#include "platform/input/InputNames.h"

#include <array>

namespace bm {
namespace {

// Inserting a key in the middle of the enum means inserting its name at the same place here, or
// the later names shift by one. Too many names fail to compile, but too few leave empty names at
// the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Escape", "Return", "Space", "Tab", "Backspace", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Plus",
    "Minus", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7",
    "Alpha8", "Alpha9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "PageUp", "PageDown", "Home",
    "End", "Comma", "Period"};
// "A", "B", "X" and "Y" are key names too; the separate tables keep the two meanings apart.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames = {"LeftX",  "LeftY",       "RightX",
                                                                       "RightY", "TriggerLeft", "TriggerRight"};
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

// Exact match, case included: "w" does not find "W".
template <class E, size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}
template <class E, size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, E e) {
  const auto i = static_cast<size_t>(e);
  // A value past the table, such as PadAxis::Count, gives "?", a name that Find does not accept
  // back.
  return i < N ? names[i] : "?";
}

}  // namespace

std::string_view KeyName(KeyCode k) { return Name(kKeyNames, k); }
std::optional<KeyCode> KeyFromName(std::string_view n) { return Find<KeyCode>(kKeyNames, n); }
std::string_view PadButtonName(PadButton b) { return Name(kPadButtonNames, b); }
std::optional<PadButton> PadButtonFromName(std::string_view n) { return Find<PadButton>(kPadButtonNames, n); }
std::string_view PadAxisName(PadAxis a) { return Name(kPadAxisNames, a); }
std::optional<PadAxis> PadAxisFromName(std::string_view n) { return Find<PadAxis>(kPadAxisNames, n); }
std::string_view PhaseName(TouchPhase p) { return Name(kPhaseNames, p); }
std::optional<TouchPhase> PhaseFromName(std::string_view n) { return Find<TouchPhase>(kPhaseNames, n); }

}  // namespace bm
