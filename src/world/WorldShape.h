#pragma once
// What a piece of land or harbour looks like, as data a renderer builds its mesh
// from: one part (a box, an upright cylinder, a warehouse with its roof, a gantry
// crane, a row of container stacks, a lighthouse, a hill with its houses, ...)
// filling its extent in the object's own space, in its colours. Land, quays,
// breakwaters, buildings, cranes, lighthouses and lamp posts are made of these;
// the solid ones carry a BoxCollider of the same extent on the same object.
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

// The part's form. Every form fills the box `size` round `center`:
// BOX, CYLINDER  a plain block or upright drum (a building box gets windows);
// GABLE          a shed whose walls are topped by a pitched roof (`trim`) with its ridge along x;
// TOWER          a harbour master's tower: a shaft, a glazed watch room, a flat roof (`trim`);
// GANTRY         a crane on four legs: `variant` 0 a quay gantry with its boom lowered
//                over the water (+z), 1 the same with the boom raised, 2 a portal jib crane;
// STACKS         container stacks in rows along x, 1 to `size.y` / 2.6 high, in shades
//                between `color` and `trim`;
// BOLLARDS       a row of bollards along x, one every `size.z` metres;
// FENDERS        rubber fenders along x on a quay face (its -z side against the quay);
// LIGHTHOUSE     a lighthouse tower in its region's style (`variant` 0 round with a band,
//                1 octagonal, 2 square, 3 banded in `color` and `trim`, 4 round with a
//                keeper's house); its lamp is a LAMP part of its own;
// TANK           an oil tank with a low cone roof (`trim`);
// HILL           a rounded hill (`color`) with houses (`accent` walls, `trim` roofs) and
//                trees on it, `variant` houses per hectare;
// PONTOONS       a spine along x on the +z side with fingers towards -z and boats moored
//                between them: `variant` 0 yachts, 1 fishing boats;
// WEDGE          a slope from the top at -z down to the bottom at +z (a beach, a ramp).
enum class ShapeKind { BOX, CYLINDER, GABLE, TOWER, GANTRY, STACKS, BOLLARDS, FENDERS, LIGHTHOUSE, TANK, HILL,
                       PONTOONS, WEDGE };
BM_ENUM_NAMES(ShapeKind, {"BOX", ShapeKind::BOX}, {"CYLINDER", ShapeKind::CYLINDER}, {"GABLE", ShapeKind::GABLE},
              {"TOWER", ShapeKind::TOWER}, {"GANTRY", ShapeKind::GANTRY}, {"STACKS", ShapeKind::STACKS},
              {"BOLLARDS", ShapeKind::BOLLARDS}, {"FENDERS", ShapeKind::FENDERS},
              {"LIGHTHOUSE", ShapeKind::LIGHTHOUSE}, {"TANK", ShapeKind::TANK}, {"HILL", ShapeKind::HILL},
              {"PONTOONS", ShapeKind::PONTOONS}, {"WEDGE", ShapeKind::WEDGE});

// What the shape stands for, so a renderer may give each its own material. LAND
// is what the chart draws; HILL rises from the land; CARGO stands on a quay.
enum class ShapeRole { LAND, QUAY, BREAKWATER, BUILDING, CRANE, LIGHTHOUSE, LAMP, CARGO, HILL, BEACH };
BM_ENUM_NAMES(ShapeRole, {"LAND", ShapeRole::LAND}, {"QUAY", ShapeRole::QUAY}, {"BREAKWATER", ShapeRole::BREAKWATER},
              {"BUILDING", ShapeRole::BUILDING}, {"CRANE", ShapeRole::CRANE},
              {"LIGHTHOUSE", ShapeRole::LIGHTHOUSE}, {"LAMP", ShapeRole::LAMP}, {"CARGO", ShapeRole::CARGO},
              {"HILL", ShapeRole::HILL}, {"BEACH", ShapeRole::BEACH});

class WorldShape : public Component {
  BM_COMPONENT(WorldShape)
 public:
  ShapeKind shape = ShapeKind::BOX;
  ShapeRole role = ShapeRole::LAND;
  Vec3 center{0};  // m, object space
  // Box: full extents x, y, z. Cylinder: diameter in x and z, height in y.
  Vec3 size{1};
  Vec4 color{0.5f, 0.5f, 0.5f, 1};
  Vec4 trim{0.3f, 0.3f, 0.3f, 1};    // roofs, bands, booms, the second shade of a stack
  Vec4 accent{0.9f, 0.9f, 0.9f, 1};  // the walls of a hill's houses, a lighthouse's gallery
  int variant = 0;  // the form's variant (see ShapeKind)
  int seed = 0;     // varies what a form scatters (stack heights, houses, boats)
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
    v("trim", trim, Range{0, 1, OutOfRange::Clamp});
    v("accent", accent, Range{0, 1, OutOfRange::Clamp});
    v("variant", variant, Range{0, 9, OutOfRange::Clamp});
    v("seed", seed, Range{0, 1000000});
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
