/*
 * Reads the mission list into memory, all or nothing. Load fetches the text and passes it to
 * Parse, which opens the list and has ReadMission fill one item per element from two tables of
 * member pointers. A fault travels up as a string, and `reject` in Parse turns it into the single
 * warning and the empty result. Once loaded, At answers by position, so the order of the vector is
 * the numbering of the missions.
 */
#include "catalogue/MissionContainer.h"

#include <array>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "catalogue/CatalogueXml.h"

namespace bm {
namespace {

struct TextField {
  const char* attribute;
  std::string MissionItem::*member;
};
// Each row makes its attribute required, as ReadMission fails on the first one it cannot find.
constexpr std::array kTextFields{
    TextField{"name", &MissionItem::name},
    TextField{"info", &MissionItem::info},
    TextField{"recomendedVessel", &MissionItem::recomendedVessel},
    TextField{"reward", &MissionItem::reward},
};

// The values each number may take: experience adds up in the store's 32 bits
// over many missions, so one mission gives at most 100000. The stars are only
// kept, so any integer will do.
struct IntField {
  const char* element;
  int MissionItem::*member;
  int min;
  int max;
};
constexpr std::array kIntFields{
    IntField{"XP", &MissionItem::xp, 0, 100000},
    IntField{"RequiredStars", &MissionItem::RequiredStars, std::numeric_limits<int>::min(),
             std::numeric_limits<int>::max()},
};

// Fills `item` from one Mission element; returns what is wrong, if anything.
std::optional<std::string> ReadMission(const pugi::xml_node& node, MissionItem& item) {
  if (std::string_view(node.name()) != "Mission") return Str("is <", node.name(), ">, expected <Mission>");
  for (const TextField& field : kTextFields) {
    const pugi::xml_attribute attribute = node.attribute(field.attribute);
    // Only a missing attribute is a fault; one that is present but empty passes and leaves an
    // empty string.
    if (!attribute) return Str("has no attribute \"", field.attribute, "\"");
    item.*field.member = attribute.value();
  }
  for (const IntField& field : kIntFields) {
    const pugi::xml_node element = node.child(field.element);
    if (!element) return Str("has no <", field.element, "> element");
    // An element without text gives "", which ParseInt refuses, so <XP/> is reported as no integer
    // and not read as 0.
    const std::optional<int> value = CatalogueXml::ParseInt(element.text().get());
    if (!value) return Str("<", field.element, "> is not an integer: \"", element.text().get(), "\"");
    if (*value < field.min || *value > field.max)
      return Str("<", field.element, "> ", *value, " outside ", field.min, " to ", field.max);
    item.*field.member = *value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MissionContainer> MissionContainer::Load(std::string_view path) {
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return std::nullopt;  // the resource store has reported the missing file
  // Warnings name the file an author edits ("Missions.xml").
  const auto file = Resources::Locate(path);
  return Parse(*text, file ? file->filename().string() : std::string(path));
}

std::optional<MissionContainer> MissionContainer::Parse(std::string_view xml, std::string_view sourceName) {
  auto reject = [&](const auto&... what) -> std::optional<MissionContainer> {
    LogWarning("mission catalogue \"", sourceName, "\" not loaded: ", what...);
    return std::nullopt;
  };

  pugi::xml_document doc;
  pugi::xml_node missionsNode;
  if (auto error = CatalogueXml::OpenList(xml, doc, "MissionCollection", "Missions", missionsNode))
    return reject(*error);

  MissionContainer catalogue;
  // Counts elements only, from 0 like At(): a warning about "Missions entry 2" means mission 3.
  int index = 0;
  for (const pugi::xml_node& node : missionsNode.children()) {
    if (node.type() != pugi::node_element) continue;
    MissionItem item;
    // One bad entry ends the load, because leaving it out would shift the number of each mission
    // after it.
    if (auto error = ReadMission(node, item))
      return reject("Missions entry ", index, CatalogueXml::LineOf(xml, node), " ", *error);
    catalogue.missions.push_back(std::move(item));
    ++index;
  }
  return catalogue;
}

const MissionItem& MissionContainer::At(int index) const {
  if (index >= 0 && index < Count()) return missions[static_cast<std::size_t>(index)];
  // Static, because the caller gets a reference that must stay valid after the return.
  static const MissionItem kNoMission{.reward = "NULL"};
  LogError("mission index ", index, " outside the catalogue of ", Count(), " missions");
  return kNoMission;
}

}  // namespace bm
