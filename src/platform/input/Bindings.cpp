/*
 * Reads the bindings document into Binding values and answers whether a binding is down in a given
 * input frame. ParseBindings checks each entry on its own through ReadBinding, whose helpers
 * return false and fill in an error text at the first problem, so one bad entry costs only itself.
 * Down looks at a single frame and keeps no history; telling a press from a hold is left to the
 * caller.
 */
#include "platform/input/Bindings.h"

#include "platform/input/InputNames.h"
#include "platform/core/JsonText.h"

namespace bm {

bool Binding::Down(const InputFrame& f) const {
  for (KeyCode k : keys)
    if (f.keys.test(static_cast<size_t>(k))) return true;
  for (PadButton b : padButtons)
    if (f.padButtons.test(static_cast<size_t>(b))) return true;
  // The sign of `beyond` picks the side: with -0.5, an axis at -0.7 or exactly -0.5 is down and
  // one at -0.3 or 0.9 is not. The first test also keeps PadAxis::Count from being used as an
  // index.
  if (padAxis != PadAxis::Count && beyond != 0) {
    const float v = f.padAxes[static_cast<size_t>(padAxis)];
    if (beyond > 0 ? v >= beyond : v <= beyond) return true;
  }
  return false;
}

std::string Binding::KeyText() const {
  // Arrow keys read as the arrows a player sees on them.
  static constexpr std::pair<std::string_view, std::string_view> kShown[] = {
      {"UpArrow", "Up"}, {"DownArrow", "Down"}, {"LeftArrow", "Left"}, {"RightArrow", "Right"}, {"Plus", "+"},
      {"Minus", "-"}, {"PageUp", "Page Up"}, {"PageDown", "Page Down"}, {"Comma", ","}, {"Period", "."}};
  std::string out;
  for (KeyCode k : keys) {
    std::string_view name = KeyName(k);
    // Names outside the table are shown as they are, so W and PageUp give "W, Page Up".
    for (const auto& [from, to] : kShown)
      if (name == from) name = to;
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

namespace {

// A missing field is no error and leaves the call unset; ReadBinding checks later that at least
// one of the three was given.
bool ReadCall(const Json& entry, const char* field, OperationCall& out, std::string& error) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  std::string expected;
  if (ReadField(*it, out, expected)) return true;
  error = std::string("\"") + field + "\": expected " + expected;
  return false;
}

// Appends the value of each name in the list and stops at the first that `lookup` does not know.
// An entry that is not a string fails the same way.
template <class T, class Lookup>
bool ReadNames(const Json& entry, const char* field, std::vector<T>& out, Lookup lookup, std::string& error) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  if (!it->is_array()) {
    error = std::string("\"") + field + "\": expected a list of names";
    return false;
  }
  for (const Json& n : *it) {
    auto v = n.is_string() ? lookup(n.get<std::string>()) : std::nullopt;
    if (!v) {
      error = std::string("\"") + field + "\": unknown name " + n.dump();
      return false;
    }
    out.push_back(*v);
  }
  return true;
}

bool ReadBinding(const Json& e, Binding& b, std::string& error) {
  if (!e.is_object()) {
    error = "expected an object";
    return false;
  }
  static constexpr std::string_view kFields[] = {"keys", "padButtons", "padAxis", "beyond", "does",
                                                 "press", "held", "release"};
  // Refusing unknown fields turns a misspelling such as "padbuttons" into an error instead of a
  // control that silently does nothing.
  for (auto it = e.begin(); it != e.end(); ++it)
    if (std::find(std::begin(kFields), std::end(kFields), it.key()) == std::end(kFields)) {
      error = "unknown field \"" + it.key() + "\"";
      return false;
    }
  if (!ReadNames(e, "keys", b.keys, KeyFromName, error)) return false;
  if (!ReadNames(e, "padButtons", b.padButtons, PadButtonFromName, error)) return false;
  if (auto a = e.find("padAxis"); a != e.end()) {
    auto axis = a->is_string() ? PadAxisFromName(a->get<std::string>()) : std::nullopt;
    if (!axis) {
      error = "\"padAxis\": unknown axis " + a->dump();
      return false;
    }
    b.padAxis = *axis;
  }
  if (auto t = e.find("beyond"); t != e.end()) {
    // 0 is refused because Down takes it as no threshold. When the field is absent the default of
    // 0.5 stays, so the axis then acts on its positive side.
    if (!t->is_number() || t->get<float>() == 0 || std::abs(t->get<float>()) > 1) {
      error = "\"beyond\": expected a number from -1 to 1 other than 0";
      return false;
    }
    b.beyond = t->get<float>();
  }
  if (auto d = e.find("does"); d != e.end()) {
    if (!d->is_string()) {
      error = "\"does\": expected a text";
      return false;
    }
    b.does = d->get<std::string>();
  }
  if (!ReadCall(e, "press", b.press, error) || !ReadCall(e, "held", b.held, error) ||
      !ReadCall(e, "release", b.release, error))
    return false;
  // Tested on the result, after all fields are read, so an empty "keys" list counts as no control
  // just as a missing one does.
  if (b.keys.empty() && b.padButtons.empty() && b.padAxis == PadAxis::Count) {
    error = "binds nothing: give \"keys\", \"padButtons\" or \"padAxis\"";
    return false;
  }
  if (!b.press && !b.held && !b.release) {
    error = "calls nothing: give \"press\", \"held\" or \"release\"";
    return false;
  }
  return true;
}

}  // namespace

BindingSet ParseBindings(std::string_view text) {
  BindingSet set;
  const JsonText parsed = ParseJsonObject(text);
  if (!parsed) {
    set.errors.push_back(parsed.error);
    return set;
  }
  const Json& doc = parsed.value;
  auto list = doc.find("bindings");
  // Without a list there is nothing to go through, so the set comes back with this one error and
  // no bindings.
  if (list == doc.end() || !list->is_array()) {
    set.errors.push_back("expected \"bindings\": [ ... ]");
    return set;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    Binding b;
    std::string error;
    // `b` is new for each entry, so a half-read one is dropped whole. The index in the error
    // counts from 0: the second entry is bindings[1].
    if (ReadBinding((*list)[i], b, error)) set.bindings.push_back(std::move(b));
    else set.errors.push_back("bindings[" + std::to_string(i) + "]: " + error);
  }
  return set;
}

}  // namespace bm
