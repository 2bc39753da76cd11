#pragma once
// What each graphics level of the options window changes, read from the
// table in assets (Graphics/Levels.json): the share of the window the 3D scene
// is drawn at, the sun's shadows, the edge pass, how far out meshes are drawn and
// the sea's grid.
// A missing or faulty table is reported once, naming the file and the fault,
// and every level then draws the plainest way (full size, no shadows, hard
// edges, 4 km), so the game still runs.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Display.h"

namespace bm {

struct GraphicsLevel {
  std::string name;
  float renderScale = 1;  // share of the window's width and height the scene is drawn at, 0.25 to 1
  int shadowMapSize = 0;  // texels a side of the sun's shadow map; 0 casts no shadows
  float shadowRadius = 0;  // metres around the view the shadow map covers
  bool smoothEdges = false;
  float drawDistance = 4000;  // metres out to which meshes are drawn
  int seaGridCells = 4;       // the sea grid's cells across a node: 4, 8, 12 or 16
  float seaGridSize = 8;      // metres along the edge of the sea grid's finest nodes
  float seaCoarseFrom = 0;    // metres beyond which the sea's cells are twice as long; 0 for nowhere
};

struct GraphicsLevels {
  std::array<GraphicsLevel, Display::kQualityLevelCount> levels{};
  int smallestSceneHeight = 360;  // lines; a smaller window is drawn at its own size
};

// The table in a JSON text, or why not ("levels[1].renderScale is not a number from 0.25 to 1").
std::optional<GraphicsLevels> ParseGraphicsLevels(std::string_view json, std::string& why);

// The table in force: the one in assets, read on first use, unless one was set.
const GraphicsLevels& CurrentGraphicsLevels();
void SetGraphicsLevels(const GraphicsLevels& levels);
// The entry of the current quality level (Display::QualityLevel()).
const GraphicsLevel& CurrentGraphicsLevel();

// The size the scene is drawn at in a window of this size: the level's share of
// it, but never fewer lines than the table's smallest nor more than the window's.
struct SceneSize {
  int width = 1, height = 1;
  bool operator==(const SceneSize&) const = default;
};
SceneSize ScaledSceneSize(int windowWidth, int windowHeight, float renderScale, int smallestHeight);

}  // namespace bm
