#pragma once
// What a piece of land or harbour looks like, as data a renderer builds its mesh
// from: one box or upright cylinder in the object's own space, with its colour.
// Land, quays, breakwaters, buildings, cranes and lighthouses are made of these;
// the solid ones carry a BoxCollider of the same extent on the same object.
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

enum class ShapeKind { BOX, CYLINDER };
BM_ENUM_NAMES(ShapeKind, {"BOX", ShapeKind::BOX}, {"CYLINDER", ShapeKind::CYLINDER});

// What the shape stands for, so a renderer may give each its own material.
enum class ShapeRole { LAND, QUAY, BREAKWATER, BUILDING, CRANE, LIGHTHOUSE, LAMP };
BM_ENUM_NAMES(ShapeRole, {"LAND", ShapeRole::LAND}, {"QUAY", ShapeRole::QUAY}, {"BREAKWATER", ShapeRole::BREAKWATER},
              {"BUILDING", ShapeRole::BUILDING}, {"CRANE", ShapeRole::CRANE},
              {"LIGHTHOUSE", ShapeRole::LIGHTHOUSE}, {"LAMP", ShapeRole::LAMP});

class WorldShape : public Component {
  BM_COMPONENT(WorldShape)
 public:
  ShapeKind shape = ShapeKind::BOX;
  ShapeRole role = ShapeRole::LAND;
  Vec3 center{0};  // m, object space
  // Box: full extents x, y, z. Cylinder: diameter in x and z, height in y.
  Vec3 size{1};
  Vec4 color{0.5f, 0.5f, 0.5f, 1};
  bool emissive = false;  // lamps and lit windows glow at night

  template <class V>
  void VisitFields(V& v) {
    v("shape", shape);
    v("role", role);
    v("center", center);
    v("size", size);
    v("color", color);
    v("emissive", emissive);
  }
};

}  // namespace bm
