#pragma once
// What a vessel looks like, as data the renderer builds its model from: the
// hull's main dimensions, shape and colours, the blocks, funnels and masts above
// the deck, the cargo, the windows and the navigation lamps. Coordinates are the
// vessel's own: metres, origin amidships on the design waterline, +z towards the
// bow, +x to starboard, y up. The keel lies at y = -draft and the main deck at
// y = depth - draft (amidships; the sheer raises it towards the bow).
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"
#include "vessel/ShipEffectsController.h"

namespace bm {

enum class CargoKind { NONE, CONTAINERS, HATCHES, VEHICLES, PASSENGERS };
BM_ENUM_NAMES(CargoKind, {"NONE", CargoKind::NONE}, {"CONTAINERS", CargoKind::CONTAINERS},
              {"HATCHES", CargoKind::HATCHES}, {"VEHICLES", CargoKind::VEHICLES},
              {"PASSENGERS", CargoKind::PASSENGERS});

// The colour a navigation lamp shows.
enum class LampColor { WHITE, RED, GREEN, YELLOW };
BM_ENUM_NAMES(LampColor, {"WHITE", LampColor::WHITE}, {"RED", LampColor::RED}, {"GREEN", LampColor::GREEN},
              {"YELLOW", LampColor::YELLOW});

// The arc over which a lamp is seen, as the rules of the road place them:
// masthead 225 degrees ahead, sidelights 112.5 degrees from ahead to abeam on
// their side, stern 135 degrees astern, all-round 360.
enum class LampArc { MASTHEAD, PORT_SIDE, STARBOARD_SIDE, STERN, ALL_ROUND };
BM_ENUM_NAMES(LampArc, {"MASTHEAD", LampArc::MASTHEAD}, {"PORT_SIDE", LampArc::PORT_SIDE},
              {"STARBOARD_SIDE", LampArc::STARBOARD_SIDE}, {"STERN", LampArc::STERN},
              {"ALL_ROUND", LampArc::ALL_ROUND});

// Whether a lamp with that arc is seen from a bearing, in degrees from the bow,
// positive to starboard (-180 to 180).
bool LampSeenFrom(LampArc arc, float bearing);

// Where things stand on a vessel (m from amidships) and what colours may be.
inline constexpr Range kPlace{-250, 250};
inline constexpr Range kColour{0, 1, OutOfRange::Clamp};

// A box of superstructure (deckhouse, bridge, accommodation) standing on the deck.
struct SuperstructureBlock {
  Vec3 center{0};
  Vec3 size{1};  // x across, y up, z along
  Vec4 color{1, 1, 1, 1};
  bool windows = true;      // rows of windows, one per deck of `deckHeight`; they glow at night
  float deckHeight = 2.8f;  // m between window rows
  template <class V>
  void VisitFields(V& v) {
    v("center", center, kPlace);
    v("size", size, Range{0.1, 400});
    v("color", color, kColour);
    v("windows", windows);
    v("deckHeight", deckHeight, Range{1, 10});
  }
};

struct Funnel {
  Vec3 base{0};  // centre of its foot
  float radius = 1;
  float height = 4;
  Vec4 color{0.1f, 0.1f, 0.1f, 1};
  Vec4 topColor{0.05f, 0.05f, 0.05f, 1};  // the band at the top
  template <class V>
  void VisitFields(V& v) {
    v("base", base, kPlace);
    v("radius", radius, Range{0.05, 20});
    v("height", height, Range{0.1, 80});
    v("color", color, kColour);
    v("topColor", topColor, kColour);
  }
};

// A mast or crane post.
struct Mast {
  Vec3 base{0};
  float height = 5;
  template <class V>
  void VisitFields(V& v) {
    v("base", base, kPlace);
    v("height", height, Range{0.1, 80});
  }
};

// Where cargo stands: a box on deck that the renderer fills by `cargo` (stacked
// containers, hatch covers, parked vehicles, deck chairs and awnings).
struct CargoBay {
  Vec3 center{0};
  Vec3 size{1};
  template <class V>
  void VisitFields(V& v) {
    v("center", center, kPlace);
    v("size", size, Range{0.1, 400});
  }
};

// One navigation lamp and the light configurations it belongs to (the groups
// of the vessel's effects: ANCHORED, UNDERWAY, NOT_UNDER_COMMAND, ...).
struct NavLamp {
  Vec3 position{0};
  LampColor color = LampColor::WHITE;
  LampArc arc = LampArc::ALL_ROUND;
  std::vector<ShipEffectsController::LightType> groups;
  template <class V>
  void VisitFields(V& v) {
    v("position", position, kPlace);
    v("color", color);
    v("arc", arc);
    v("groups", groups);
  }
  bool In(ShipEffectsController::LightType group) const {
    for (auto g : groups)
      if (g == group) return true;
    return false;
  }
};

class VesselLook : public Component {
  BM_COMPONENT(VesselLook)
 public:
  std::string kind;               // "pilot boat", "container ship", ...
  float length = 20;              // m, overall
  float beam = 5;                 // m
  float depth = 3;                // m, keel to main deck amidships
  float draft = 1.5f;             // m, keel to the design waterline
  float blockCoefficient = 0.5f;  // fullness of the underwater hull, 0.35 (yacht) to 0.85 (bulk carrier)
  // Hull shape.
  float bowLength = 0.2f;     // share of the length over which the hull narrows to the stem
  float bowRake = 0.1f;       // how far the stem leans forward at deck height, share of the depth
  float sternWidth = 0.8f;    // transom breadth at deck, share of the beam (0 for a pointed stern)
  float sternLength = 0.1f;   // share of the length over which the hull narrows to the transom
  float sheer = 0.5f;         // m the deck rises from amidships to the stem
  float bulwarkHeight = 1;    // m of solid rail above the deck
  Vec4 hullColor{0.1f, 0.1f, 0.12f, 1};
  Vec4 bottomColor{0.55f, 0.1f, 0.08f, 1};  // below the waterline
  Vec4 bootTopColor{0.9f, 0.9f, 0.9f, 1};   // the band along the waterline
  Vec4 deckColor{0.45f, 0.42f, 0.38f, 1};
  Vec4 windowColor{1, 0.85f, 0.55f, 1};     // lit windows at night
  int portholeRows = 0;                     // rows of portholes along the hull sides, from the deck down
  std::vector<SuperstructureBlock> superstructure;
  std::vector<Funnel> funnels;
  std::vector<Mast> masts;
  CargoKind cargo = CargoKind::NONE;
  std::vector<Vec4> cargoColors;  // container boxes, hatch covers, vehicles
  std::vector<CargoBay> cargoBays;
  std::vector<NavLamp> navLamps;
  // What stands on her drawn hull but lives outside the model (the bridge's
  // camera mount, the funnels' smoke): it leans with the model as she heels.
  std::vector<Ref<Transform>> onHull;

  template <class V>
  void VisitFields(V& v) {
    v("kind", kind);
    v("length", length, Range{2, 400});
    v("beam", beam, Range{0.5, 80});
    v("depth", depth, Range{0.3, 40});
    v("draft", draft, Range{0.1, 30});
    v("blockCoefficient", blockCoefficient, Range{0.2, 1});
    v("bowLength", bowLength, Range{0, 0.5});
    v("bowRake", bowRake, Range{0, 1});
    v("sternWidth", sternWidth, Range{0, 1});
    v("sternLength", sternLength, Range{0, 0.5});
    v("sheer", sheer, Range{0, 10});
    v("bulwarkHeight", bulwarkHeight, Range{0, 5});
    v("hullColor", hullColor, kColour);
    v("bottomColor", bottomColor, kColour);
    v("bootTopColor", bootTopColor, kColour);
    v("deckColor", deckColor, kColour);
    v("windowColor", windowColor, kColour);
    v("portholeRows", portholeRows, Range{0, 8, OutOfRange::Clamp});
    v("superstructure", superstructure, Count{0, 16});
    v("funnels", funnels, Count{0, 8});
    v("masts", masts, Count{0, 16});
    v("cargo", cargo);
    v("cargoColors", cargoColors, kColour);
    v("cargoBays", cargoBays, Count{0, 8});
    v("navLamps", navLamps, Count{0, 32});
    v("onHull", onHull);
  }

  // Relations between the fields the ranges cannot say: what stands on the deck
  // fits the hull, and the hull floats.
  void CheckFields(ReadContext& ctx) const;

  // Builds the look's drawn model on its object as the look is created: set by
  // the drawing side (src/visuals), which the vessel's rules do not include.
  // Headless runs build the same model, its meshes on the CPU only.
  static inline void (*buildModel)(VesselLook&) = nullptr;
  void Awake() override;

  float keelY() const { return -draft; }
  float deckY() const { return depth - draft; }
  float freeboard() const { return depth - draft; }
  // The lamps lit in one light configuration.
  std::vector<const NavLamp*> LampsOf(ShipEffectsController::LightType group) const;

  // The heel a hull takes in a steady turn, in degrees (positive: port side
  // down), at `speed` m/s ahead and `yawRate` rad/s (positive: bow to
  // starboard). A ship leans out of her turn: the turn pulls her hull sideways
  // through the water below while her weight, higher up, carries on, so
  // tan(heel) = lateral acceleration / g * lever / GM. The lever (centre of
  // gravity over the centre of the side's resistance) and the metacentric height
  // are taken as shares of her depth and beam. Small craft, which bank into a
  // turn or hardly heel, take none; the largest heel is kMaxTurnHeel.
  float TurnHeel(float speed, float yawRate) const;
  static constexpr float kTurnHeelFromLength = 50;  // m
  static constexpr float kMaxTurnHeel = 6;          // degrees
};

}  // namespace bm
