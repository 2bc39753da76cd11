#pragma once
// Reading JSON from outside bytes (asset files, the cloud snapshot). A syntax error
// is reported with its line and column, and nesting is bounded: a file nested
// deeper than any of ours is refused before anything walks it recursively, so no
// document can exhaust the stack.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace bm {

// Arrays and objects within one another, counted from the outermost.
inline constexpr int kMaxJsonNesting = 128;

struct JsonText {
  nlohmann::json value;  // discarded when `error` is set
  std::string error;     // "line 3, column 7: ..." or empty
  // Keys an object names more than once, by their path ("children[2].components[0].mass"),
  // in the order met; the value is the last one given, as the library keeps it.
  std::vector<std::string> repeatedKeys;

  explicit operator bool() const { return error.empty(); }
};

JsonText ParseJsonText(std::string_view text, int maxNesting = kMaxJsonNesting);

// A file that must hold one object (a table of settings or presets): as
// ParseJsonText, and when the text is valid JSON of another kind, `error` is
// `notAnObject` and the value is discarded.
JsonText ParseJsonObject(std::string_view text, std::string_view notAnObject = "not a JSON object");

// "line L, column C" of a byte offset into `text`; columns count bytes from 1.
std::string TextPosition(std::string_view text, std::size_t offset);

}  // namespace bm
