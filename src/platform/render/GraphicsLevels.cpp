/*
 * Turns the JSON table of graphics levels into checked values and works out the scene's size from
 * them. The table is loaded on first use into one static object, which the getters read and
 * SetGraphicsLevels overwrites. Parsing stops at the first fault and passes its reason up through
 * `why`; the loader logs it and falls back to plain levels.
 */
#include "platform/render/GraphicsLevels.h"

#include <algorithm>
#include <cmath>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {
namespace {

constexpr std::string_view kResource = "Graphics/Levels";
constexpr std::array<std::string_view, Display::kQualityLevelCount> kNames = {"Fast", "Good", "Beautiful"};

using Json = nlohmann::json;

// Both ends are allowed values.
struct Limits {
  double min, max;
};

// A number member within its limits; otherwise `why` says which and what it should be.
bool ReadNumber(const Json& object, std::string_view key, const std::string& where, Limits limits, double& out,
                std::string& why) {
  const auto it = object.find(key);
  if (it == object.end()) {
    why = Str(where, key, " is missing");
    return false;
  }
  // The type test comes first, so a string or null is refused before any conversion to double is
  // tried.
  if (!it->is_number() || !(it->get<double>() >= limits.min && it->get<double>() <= limits.max)) {
    why = Str(where, key, " is not a number from ", limits.min, " to ", limits.max);
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ReadLevel(const Json& node, std::size_t index, GraphicsLevel& level, std::string& why) {
  const std::string where = Str("levels[", index, "].");
  if (!node.is_object()) {
    why = Str("levels[", index, "] is not an object");
    return false;
  }
  const auto name = node.find("name");
  // Position decides which quality level an entry serves, so the name must match its index;
  // swapped entries are refused rather than applied to the wrong level.
  if (name == node.end() || !name->is_string() || name->get<std::string>() != kNames[index]) {
    why = Str(where, "name is not \"", kNames[index], "\" (the levels go in the options window's order)");
    return false;
  }
  // The name is stored before the other members are checked, so after a failure `level` is partly
  // filled and the caller has to discard it.
  level.name = name->get<std::string>();
  double scale = 1, mapSize = 0, radius = 0, distance = 0, seaCells = 0, seaSize = 0;
  if (!ReadNumber(node, "renderScale", where, {0.25, 1}, scale, why) ||
      !ReadNumber(node, "shadowMapSize", where, {0, 8192}, mapSize, why) ||
      !ReadNumber(node, "shadowRadius", where, {0, 5000}, radius, why) ||
      !ReadNumber(node, "drawDistance", where, {100, 100000}, distance, why) ||
      !ReadNumber(node, "seaGridCells", where, {4, 16}, seaCells, why) ||
      !ReadNumber(node, "seaGridSize", where, {2, 64}, seaSize, why))
    return false;
  // The levels of the sea grid meet without cracks only where each node's
  // middle vertices can slide onto the next level's.
  if (std::fmod(seaCells, 4) != 0) {
    // The remainder test also refuses fractions: 6 leaves 2 and 4.5 leaves 0.5, while 4, 8, 12 and
    // 16 leave 0.
    why = where + "seaGridCells is not 4, 8, 12 or 16";
    return false;
  }
  // Optional: without it the whole sea is drawn on the level's grid.
  double coarseFrom = 0;
  if (node.contains("seaCoarseFrom") && !ReadNumber(node, "seaCoarseFrom", where, {0, 100000}, coarseFrom, why))
    return false;
  // 12 passes the test above but leaves 4 here, so it is allowed only when no coarse distance is
  // set.
  if (coarseFrom > 0 && std::fmod(seaCells, 8) != 0) {
    why = where + "seaCoarseFrom needs seaGridCells of 8 or 16 (the far sea drops every second vertex of a patch)";
    return false;
  }
  // The later cast to int would silently cut 2048.5 to 2048.
  if (mapSize != std::floor(mapSize)) {
    why = where + "shadowMapSize is not a whole number";
    return false;
  }
  if (mapSize > 0 && radius <= 0) {
    why = where + "shadowRadius must be above 0 where the level casts shadows";
    return false;
  }
  const auto edges = node.find("smoothEdges");
  if (edges == node.end() || !edges->is_boolean()) {
    why = where + "smoothEdges is not true or false";
    return false;
  }
  level.renderScale = static_cast<float>(scale);
  level.shadowMapSize = static_cast<int>(mapSize);
  level.shadowRadius = static_cast<float>(radius);
  level.smoothEdges = edges->get<bool>();
  level.drawDistance = static_cast<float>(distance);
  level.seaGridCells = static_cast<int>(seaCells);
  level.seaGridSize = static_cast<float>(seaSize);
  level.seaCoarseFrom = static_cast<float>(coarseFrom);
  return true;
}

// The plainest drawing at every level, for when the table cannot be read.
GraphicsLevels Plainest() {
  // Only the names are filled in; the rest are the defaults of the struct's members.
  GraphicsLevels t;
  for (std::size_t i = 0; i < t.levels.size(); ++i) t.levels[i].name = kNames[i];
  return t;
}

GraphicsLevels& Table() {
  // The initialiser runs once, on the first call, so the asset is read and a warning logged at
  // most once. Setting a table before any read still loads the asset first, then replaces it.
  static GraphicsLevels table = [] {
    const std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) {
      LogWarning("graphics levels \"", kResource, "\" missing; every level draws at full size without shadows");
      return Plainest();
    }
    std::string why;
    std::optional<GraphicsLevels> read = ParseGraphicsLevels(*text, why);
    if (!read) {
      LogWarning("graphics levels \"", kResource, "\": ", why, "; every level draws at full size without shadows");
      return Plainest();
    }
    return *read;
  }();
  return table;
}

}  // namespace

std::optional<GraphicsLevels> ParseGraphicsLevels(std::string_view json, std::string& why) {
  const JsonText parsed = ParseJsonObject(json);
  if (!parsed) {
    why = parsed.error;
    return std::nullopt;
  }
  const Json& root = parsed.value;
  GraphicsLevels table;
  double smallest = 0;
  // `where` is empty because this member sits at the root, so the message starts with the key
  // itself.
  if (!ReadNumber(root, "smallestSceneHeight", "", {1, 10000}, smallest, why)) return std::nullopt;
  table.smallestSceneHeight = static_cast<int>(smallest);
  const auto levels = root.find("levels");
  // The count must match exactly, since the loop below indexes the list by the table's own size.
  if (levels == root.end() || !levels->is_array() || levels->size() != table.levels.size()) {
    why = Str("levels is not a list of ", table.levels.size(), " levels");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < table.levels.size(); ++i)
    if (!ReadLevel((*levels)[i], i, table.levels[i], why)) return std::nullopt;
  return table;
}

const GraphicsLevels& CurrentGraphicsLevels() { return Table(); }

// Assigns into the same static object, so references handed out earlier see the new values.
void SetGraphicsLevels(const GraphicsLevels& levels) { Table() = levels; }

// The index needs no check here: SetQualityLevel clamps it to the range the array covers.
const GraphicsLevel& CurrentGraphicsLevel() { return Table().levels[static_cast<std::size_t>(Display::QualityLevel())]; }

// For a 1000x500 window at scale 0.5 with a smallest height of 360, the share is 250 lines, raised
// to 360, and the width follows as 1000 * 360 / 500 = 720.
SceneSize ScaledSceneSize(int windowWidth, int windowHeight, float renderScale, int smallestHeight) {
  // A window side of 0 becomes 1, which keeps the division by `h` below defined.
  const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  const int scaled = static_cast<int>(std::lround(static_cast<float>(h) * std::clamp(renderScale, 0.0f, 1.0f)));
  // The lower bound is itself capped at `h`, because std::clamp needs its low end no greater than
  // its high end. A window 300 lines high with a smallest of 360 therefore stays at 300.
  const int lines = std::clamp(scaled, std::min(std::max(smallestHeight, 1), h), h);
  if (lines == h) return {w, h};
  // The window's shape kept: as many columns as the lines' share of the height gives.
  const int columns = static_cast<int>(std::lround(static_cast<double>(w) * lines / h));
  // In a very narrow window the column count can round to 0, so at least one is kept.
  return {std::clamp(columns, 1, w), lines};
}

}  // namespace bm
