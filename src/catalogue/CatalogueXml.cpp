/*
 * Turns catalogue text into pugixml nodes and checked numbers, and hands faults back as text for
 * the caller to report. OpenList runs Parse first and then checks the root and the list element.
 * Both number readers trim, drop a plus, convert and then demand that the whole text was used.
 * Mind the two meanings of an empty optional: success from Parse and OpenList, refusal from
 * ParseFloat and ParseInt.
 */
#include "catalogue/CatalogueXml.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace bm::CatalogueXml {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// std::from_chars takes a minus but no plus; a single leading plus is allowed here.
std::string_view DropPlus(std::string_view text) {
  // "+-5" and "++5" keep their plus so that the conversion refuses them; without this test "+-5"
  // would read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

int LineAt(std::string_view xml, std::ptrdiff_t offset) {
  const auto end = xml.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(xml));
  return 1 + static_cast<int>(std::count(xml.begin(), end, '\n'));
}

}  // namespace

std::optional<std::string> Parse(std::string_view xml, pugi::xml_document& doc) {
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (result) return std::nullopt;
  if (result.status == pugi::status_no_document_element) return std::string("no root element");
  // The clamp comes before the cast, since a negative offset would turn into a huge unsigned one.
  return Str(TextPosition(xml, static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0))), ": ",
             result.description());
}

std::optional<std::string> OpenList(std::string_view xml, pugi::xml_document& doc, std::string_view root,
                                    const char* listName, pugi::xml_node& list) {
  if (auto error = Parse(xml, doc)) return error;
  const pugi::xml_node rootNode = doc.document_element();
  if (std::string_view(rootNode.name()) != root)
    return Str("root element is <", rootNode.name(), ">, expected <", root, ">");
  // The node is a handle into `doc`, so `doc` must outlive it.
  list = rootNode.child(listName);
  if (!list) return Str("<", root, "> has no <", listName, "> element");
  return std::nullopt;
}

std::string LineOf(std::string_view xml, const pugi::xml_node& node) {
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return {};
  return Str(" (line ", LineAt(xml, offset), ")");
}

std::optional<float> ParseFloat(std::string_view text) {
  text = DropPlus(Trim(text));
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "1.5kg" and "1,5" leave `end` short
  // and fail. It accepts "inf" and "nan", hence the finite test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view text) {
  text = DropPlus(Trim(text));
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace bm::CatalogueXml
