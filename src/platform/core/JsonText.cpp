#include "platform/core/JsonText.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bm {
namespace {

// Where the first bracket beyond `maxNesting` opens, skipping strings; npos when none.
// Only asked once the parser has found the document too deep, for the message.
std::size_t FirstTooDeep(std::string_view text, int maxNesting) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's tree builder, stopped at the first container that opens too deep
// and at the first error, each remembered with its byte offset. It also follows
// where in the tree it is, to name a key that an object gives twice.
class BoundedBuilder {
 public:
  BoundedBuilder(Json& out, int maxNesting, std::vector<std::string>& repeatedKeys)
      : dom_(out, false), maxNesting_(maxNesting), repeatedKeys_(repeatedKeys) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value() && dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(Json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t n) { return Value() && Open(true) && dom_.start_object(n); }
  bool key(Json::string_t& v) {
    Level& object = levels_.back();
    if (std::find(object.keys.begin(), object.keys.end(), v) != object.keys.end()) repeatedKeys_.push_back(Path(v));
    else object.keys.push_back(v);
    object.key = v;
    return dom_.key(v);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Value() && Open(false) && dom_.start_array(n); }
  bool end_array() { return Close() && dom_.end_array(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    errorAt_ = position > 0 ? position - 1 : 0;  // one past the offending byte
    std::string_view what = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...":
    // the position is given once, by us.
    if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    else if (const auto bracket = what.find("] "); bracket != std::string_view::npos) what.remove_prefix(bracket + 2);
    error_ = what;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& error() const { return error_; }
  std::size_t errorAt() const { return errorAt_; }

 private:
  struct Level {
    bool isObject = false;
    int index = -1;                 // arrays: the element being read
    std::string key;                // objects: the key being read
    std::vector<std::string> keys;  // objects: every key so far (objects are small)
  };

  // A value begins: in an array, it is the next element.
  bool Value() {
    if (!levels_.empty() && !levels_.back().isObject) ++levels_.back().index;
    return true;
  }
  bool Open(bool isObject) {
    if (static_cast<int>(levels_.size()) >= maxNesting_) {
      tooDeep_ = true;
      return false;
    }
    levels_.push_back(Level{isObject});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return true;
  }
  // "children[2].components[0]" and then `key`.
  std::string Path(const std::string& key) const {
    std::string path;
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
      const Level& level = levels_[i];
      if (!level.isObject) path += Str("[", level.index, "]");
      else path += (path.empty() ? "" : ".") + level.key;
    }
    return path + (path.empty() ? "" : ".") + key;
  }

  DomBuilder dom_;
  int maxNesting_;
  std::vector<std::string>& repeatedKeys_;
  std::vector<Level> levels_;
  bool tooDeep_ = false;
  std::string error_;
  std::size_t errorAt_ = 0;
};

}  // namespace

std::string TextPosition(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto lineStart = before.rfind('\n');
  const auto column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return Str("line ", line, ", column ", column);
}

JsonText ParseJsonText(std::string_view text, int maxNesting) {
  JsonText parsed;
  BoundedBuilder builder(parsed.value, maxNesting, parsed.repeatedKeys);
  const bool whole = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                                     /*strict=*/true);
  if (whole) return parsed;
  if (builder.tooDeep())
    parsed.error = Str(TextPosition(text, FirstTooDeep(text, maxNesting)), ": nested deeper than ", maxNesting,
                       " levels of arrays and objects");
  else
    parsed.error = Str(TextPosition(text, builder.errorAt()), ": ",
                       builder.error().empty() ? std::string("not valid JSON") : builder.error());
  parsed.value = Json(Json::value_t::discarded);
  return parsed;
}

JsonText ParseJsonObject(std::string_view text, std::string_view notAnObject) {
  JsonText parsed = ParseJsonText(text);
  if (parsed && !parsed.value.is_object()) {
    parsed.error = notAnObject;
    parsed.value = Json(Json::value_t::discarded);
  }
  return parsed;
}

}  // namespace bm
