#pragma once
// Meshes for the land and harbour shapes of the world data (traffic/WorldShape.h):
// boxes and upright cylinders in their colours, buildings with rows of windows,
// lamps that glow (the lighthouse's flashing), built on the shape's own object.
#include <memory>

#include "platform/render/MeshData.h"

namespace bm {

class WorldShape;

// The mesh of one shape in its object's space (shared between equal shapes).
std::shared_ptr<const MeshData> WorldShapeMesh(const WorldShape& shape);

// Adds the renderer (and for lamps the light) to the shape's object.
void DressWorldShape(WorldShape& shape);

}  // namespace bm
