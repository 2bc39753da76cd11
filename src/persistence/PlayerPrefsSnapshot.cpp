/*
 * Converts the three preference lists to bytes and back. Encoding builds a JSON tree, dumps it as
 * UTF-8, widens that to UTF-16 and splits each unit into two bytes; decoding walks the same steps
 * backwards and checks each one. Damage is handled at two levels: bytes, text or members of the
 * wrong shape fail the whole decode, while a bad entry inside a list is only counted and passed
 * over.
 */
#include "persistence/PlayerPrefsSnapshot.h"

#include <utf8.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kIntPrefs = "intPrefs";
constexpr const char* kStringPrefs = "stringPrefs";
constexpr const char* kFloatPrefs = "floatPrefs";

template <class Pref>
Json EntriesOf(const std::vector<Pref>& prefs) {
  Json entries = Json::array();
  for (const Pref& pref : prefs) {
    Json entry = Json::object();
    entry["key"] = pref.key;
    entry["value"] = pref.value;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The parser stores non-negative whole numbers as unsigned, so those are tested first:
// 18446744073709551615 read as a signed 64-bit value would wrap to -1 and pass the range check.
// 2147483647 is accepted and 2147483648 refused. A number written as 1.0 is a float to the parser
// and gives no value.
std::optional<std::int32_t> Int32Of(const Json& value) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(Limits::max())) return {};
    return static_cast<std::int32_t>(n);
  }
  if (!value.is_number_integer()) return {};
  const auto n = value.get<std::int64_t>();
  if (n < Limits::min() || n > Limits::max()) return {};
  return static_cast<std::int32_t>(n);
}

std::optional<float> FloatOf(const Json& value) {
  if (!value.is_number()) return {};
  const double n = value.get<double>();
  // Tested while still a double, because converting an out-of-range double to float is undefined:
  // 1e39 is refused here.
  if (std::fabs(n) > std::numeric_limits<float>::max()) return {};  // does not fit a float
  return static_cast<float>(n);
}

std::optional<std::string> TextOf(const Json& value) {
  if (!value.is_string()) return {};
  return value.get<std::string>();
}

// Reads one member's entries; false when the member is there but is no list.
template <class Pref, class Convert>
bool ReadEntries(const Json& root, const char* member, Convert convert, std::vector<Pref>& out,
                 int& skipped) {
  const auto list = root.find(member);
  if (list == root.end()) return true;
  if (!list->is_array()) return false;
  for (const Json& entry : *list) {
    // end() stands for "missing", also when the entry is no object, so one comparison below covers
    // both cases and `convert` never sees an absent value.
    const auto key = entry.is_object() ? entry.find("key") : entry.end();
    const auto value = entry.is_object() ? entry.find("value") : entry.end();
    auto converted = value != entry.end() ? convert(*value) : std::nullopt;
    if (key == entry.end() || !key->is_string() || !converted) {
      ++skipped;
      continue;
    }
    // Keys are not checked for repeats: two entries with the same key both land in `out`, in list
    // order.
    out.push_back({key->template get<std::string>(), std::move(*converted)});
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePlayerPrefsSnapshot(const AllPlayerPrefs& prefs) {
  Json root = Json::object();
  // The ordered JSON type keeps insertion order, so these three assignments fix the order of the
  // members in the bytes.
  root[kIntPrefs] = EntriesOf(prefs.intPrefs);
  root[kStringPrefs] = EntriesOf(prefs.stringPrefs);
  root[kFloatPrefs] = EntriesOf(prefs.floatPrefs);
  // Invalid UTF-8 in a text becomes U+FFFD rather than an exception.
  const std::string text = root.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::u16string units;
  utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  // Low byte first: U+20AC becomes AC 20. A character above U+FFFF is already two units here and
  // takes four bytes.
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

DecodedPlayerPrefs DecodePlayerPrefsSnapshot(std::span<const std::uint8_t> bytes) {
  auto fail = [](std::string why) {
    DecodedPlayerPrefs failed;
    failed.error = std::move(why);
    return failed;
  };
  if (bytes.empty()) return fail("no bytes");
  if (bytes.size() % 2 != 0) return fail(Str(bytes.size(), " bytes, an odd count for UTF-16"));

  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  std::string text;
  try {
    // An unpaired surrogate makes this throw, which is turned into an ordinary failure.
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(text));
  } catch (const utf8::exception&) {
    return fail("not valid UTF-16 text");
  }

  const JsonText parsed = ParseJsonText(text);
  if (!parsed) return fail("not JSON (" + parsed.error + ")");
  const Json& root = parsed.value;
  // One of the three members is enough, but an empty object is refused, so unrelated JSON does not
  // pass for an empty snapshot.
  if (!root.is_object() ||
      !(root.contains(kIntPrefs) || root.contains(kStringPrefs) || root.contains(kFloatPrefs)))
    return fail("JSON without the snapshot's members");

  DecodedPlayerPrefs decoded;
  try {
    // Reading stops at the first member that is not a list. The failure result below is built
    // afresh, so entries already read from earlier members are not handed out.
    decoded.ok =
        ReadEntries(root, kIntPrefs, Int32Of, decoded.prefs.intPrefs, decoded.skipped) &&
        ReadEntries(root, kStringPrefs, TextOf, decoded.prefs.stringPrefs, decoded.skipped) &&
        ReadEntries(root, kFloatPrefs, FloatOf, decoded.prefs.floatPrefs, decoded.skipped);
  } catch (const Json::exception& e) {
    return fail(e.what());
  }
  return decoded.ok ? decoded : fail("a snapshot member is not a list");
}

}  // namespace bm
