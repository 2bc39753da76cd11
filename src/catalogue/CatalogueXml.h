#pragma once
// Shared reading rules of the two XML catalogues (ships, missions): document
// parsing with a located error, and culture-independent numbers.
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace bm::CatalogueXml {

// Parses `xml` into `doc`. On failure returns a description of what is wrong
// and where ("line 4, column 9: Start-end tags mismatch"); std::nullopt on success.
std::optional<std::string> Parse(std::string_view xml, pugi::xml_document& doc);

// Parses `xml` and finds the list element of a catalogue: <root><list>...</list></root>.
// On failure returns what is wrong; on success `list` is the list element.
std::optional<std::string> OpenList(std::string_view xml, pugi::xml_document& doc, std::string_view root,
                                    const char* listName, pugi::xml_node& list);

// " (line N)" for a node of a document parsed from `xml`, or "" when unknown.
std::string LineOf(std::string_view xml, const pugi::xml_node& node);

// A decimal number with a point as separator and no grouping ("1.5", "-2",
// "3e4"), surrounded by optional white space. Infinities and NaN are rejected.
std::optional<float> ParseFloat(std::string_view text);

// A decimal integer with an optional sign and surrounding white space; values
// outside 32 bits are rejected.
std::optional<int> ParseInt(std::string_view text);

}  // namespace bm::CatalogueXml
