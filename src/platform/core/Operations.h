#pragma once
// Named operations: what a button, a key or a gamepad button does, by name.
//
// Game code registers the operations it offers, owned by a component:
//
//   Operations::Register(*this, "ChangeShipThrust", [this](const OperationArg& a) { ChangeShipThrust(a.Int()); });
//
// and content calls them by name (a button's "onClick", a key binding):
//
//   {"call": "ChangeShipThrust", "arg": 1}
//
// The newest live registration of a name answers; when its owner is destroyed the
// one before it answers again (the HUD's operations over the desktop's stand-ins).
// Calling a name nobody answers logs once per name and does nothing.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace bm {

class Component;

// The argument of a call: a number (ints and bools read from it) and a text.
struct OperationArg {
  float number = 0;
  std::string text;

  int Int() const;
  bool Bool() const { return number != 0; }
  float Float() const { return number; }
};

// One call as content writes it: {"call": "ZoomInOut", "arg": -2}; "arg" may be a
// number, true/false or a text, and may be left out (0).
struct OperationCall {
  std::string call;
  OperationArg arg;
  explicit operator bool() const { return !call.empty(); }
};
bool ReadField(const Json& j, OperationCall& out, std::string& expected);

using Operation = std::function<void(const OperationArg&)>;

namespace Operations {
void Register(Component& owner, std::string name, Operation operation);
// Whether a live owner answers `name`.
bool Has(std::string_view name);
// Calls the operation; false when nobody answers.
bool Call(std::string_view name, const OperationArg& arg = {});
inline bool Call(const OperationCall& c) { return c ? Call(c.call, c.arg) : false; }
}  // namespace Operations

}  // namespace bm
