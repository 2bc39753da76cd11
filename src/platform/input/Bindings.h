#pragma once
// Keys and gamepad controls bound to named operations (platform/core/Operations.h),
// read from assets/Input/Bindings.json:
//
//   {"bindings": [
//     {"keys": ["W", "UpArrow"], "padButtons": ["DPadUp"], "does": "thrust one step ahead",
//      "press": {"call": "ThrustStep", "arg": 1}},
//     {"keys": ["A", "LeftArrow"], "padAxis": "LeftX", "beyond": -0.5, "does": "helm to port (held)",
//      "held": {"call": "Helm", "arg": -1}, "release": {"call": "Helm", "arg": 0}}]}
//
// A binding is down while any of its keys or pad buttons is held or its pad axis
// is past `beyond` (on that side of zero). "press" is called in the frame it goes
// down, "held" in every frame it is down, "release" in the frame it comes up.
// "does" is what the help overlay (F1) and the README say.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Operations.h"

namespace bm {

struct Binding {
  std::vector<KeyCode> keys;
  std::vector<PadButton> padButtons;
  PadAxis padAxis = PadAxis::Count;  // Count: none
  float beyond = 0.5f;
  std::string does;
  OperationCall press, held, release;

  bool Down(const InputFrame& frame) const;
  // "W, Up" for the help overlay: the keys a player reads.
  std::string KeyText() const;
};

struct BindingSet {
  std::vector<Binding> bindings;
  std::vector<std::string> errors;  // one line each, naming the entry and what is wrong
};

// Reads the bindings document; entries with errors are left out, the rest kept.
BindingSet ParseBindings(std::string_view jsonText);

}  // namespace bm
