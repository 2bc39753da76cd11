#include "catalogue/ShipContainer.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "catalogue/CatalogueXml.h"

namespace bm {
namespace {

// The values a written number may take, both ends included. A vessel without
// mass would not float and one without a top speed would not move, so those
// entries are skipped; an element left out keeps its field at 0, as the format has it.
struct NumberField {
  const char* element;
  float ShipItem::*member;
  float min;
  float max;
};
constexpr std::array kNumberFields{
    NumberField{"Mass", &ShipItem::mass, 1, 1e9f},           // kg: a dinghy to the largest tanker
    NumberField{"MaxSpeed", &ShipItem::maxSpeed, 0.1f, 100},  // about knots
    NumberField{"MaxDist", &ShipItem::maxDist, 0, 1e6f},      // nautical miles
    NumberField{"MassCapacity", &ShipItem::massCapacity, 0, 1e10f},  // kg
};

// Fills `item` from one Ship element; returns what is wrong, if anything.
std::optional<std::string> ReadShip(const pugi::xml_node& node, ShipItem& item) {
  const pugi::xml_attribute name = node.attribute("name");
  if (!name) return std::string("has no attribute \"name\"");
  item.name = name.value();
  for (const NumberField& field : kNumberFields) {
    const pugi::xml_node element = node.child(field.element);
    if (!element) continue;
    const std::optional<float> value = CatalogueXml::ParseFloat(element.text().get());
    if (!value) return Str("<", field.element, "> is not a decimal number: \"", element.text().get(), "\"");
    if (!(*value >= field.min && *value <= field.max))
      return Str("<", field.element, "> ", *value, " outside ", field.min, " to ", field.max);
    item.*field.member = *value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ShipContainer> ShipContainer::Load(std::string_view path) {
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return std::nullopt;  // the resource store has reported the missing file
  const auto file = Resources::Locate(path);
  const std::string shown =
      file ? "assets/" + file->lexically_relative(Resources::AssetRoot()).generic_string() : std::string(path);
  return Parse(*text, shown);
}

std::optional<ShipContainer> ShipContainer::Parse(std::string_view xml, std::string_view sourceName) {
  auto reject = [&](const auto&... what) -> std::optional<ShipContainer> {
    LogWarning("ship catalogue \"", sourceName, "\" not loaded: ", what...);
    return std::nullopt;
  };

  pugi::xml_document doc;
  pugi::xml_node shipsNode;
  if (auto error = CatalogueXml::OpenList(xml, doc, "ShipCollection", "Ships", shipsNode)) return reject(*error);

  ShipContainer catalogue;
  int index = 0;
  for (const pugi::xml_node& node : shipsNode.children("Ship")) {
    ShipItem item;
    if (auto error = ReadShip(node, item)) {
      const pugi::xml_attribute name = node.attribute("name");
      LogWarning(sourceName, ": Ship[", index, "]", name ? Str(" \"", name.value(), "\"") : std::string(),
                 CatalogueXml::LineOf(xml, node), " skipped: ", *error);
    } else {
      catalogue.ships.push_back(std::move(item));
    }
    ++index;
  }
  return catalogue;
}

const ShipItem* ShipContainer::Find(std::string_view id) const {
  const auto it = std::find_if(ships.begin(), ships.end(), [&](const ShipItem& s) { return s.name == id; });
  return it == ships.end() ? nullptr : &*it;
}

}  // namespace bm
