#pragma once
// The forms of land and harbour parts (world/WorldShape.h): each fills its
// shape's extent with flat-shaded, vertex-coloured faces, and puts its windows
// into a mesh of their own that glows at night.
#include "visuals/MeshBuilder.h"

namespace bm {

class WorldShape;

struct ShapeMeshes {
  MeshBuilder body;
  MeshBuilder glass;  // windows, lit from dusk to dawn
};

void BuildShapeParts(const WorldShape& shape, ShapeMeshes& out);

}  // namespace bm
