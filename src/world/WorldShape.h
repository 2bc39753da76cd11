#pragma once
// What a piece of land or harbour looks like, as data a renderer builds its mesh
// from: one box or upright cylinder in the object's own space, with its colour.
// Land, quays, breakwaters, buildings, cranes, lighthouses and lamp posts are
// made of these; the solid ones carry a BoxCollider of the same extent on the
// same object.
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
  // A lamp's glow, lit from dusk to dawn: its brightness and size (m), and for a
  // light with a character (the lighthouse) the period and the lit seconds of it.
  float lightIntensity = 1.5f;
  float lightRange = 3;   // m
  float flashPeriod = 0;  // s; 0 = steady
  float flashOn = 0.5f;   // s lit in each period

  template <class V>
  void VisitFields(V& v) {
    v("shape", shape);
    v("role", role);
    v("center", center, Range{-1000000, 1000000});
    v("size", size, Range{0, 100000});
    v("color", color, Range{0, 1, OutOfRange::Clamp});
    v("emissive", emissive);
    v("lightIntensity", lightIntensity, Range{0, 100});
    v("lightRange", lightRange, Range{0, 10000});
    v("flashPeriod", flashPeriod, Range{0, 3600});
    v("flashOn", flashOn, Range{0, 3600});
  }

  // Builds the shape's mesh (and a lamp's light) on its object as the shape is
  // created: set by the drawing side (src/visuals), which the world data does
  // not include. Headless runs build the same, on the CPU only.
  static inline void (*buildModel)(WorldShape&) = nullptr;
  void Awake() override;
};

}  // namespace bm
