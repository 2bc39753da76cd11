#pragma once
// The waters of a scene's own work that traffic keeps clear of: in a mission, the
// route still to sail (a lane from the player's ship to the due mark and from
// each mark to the next, a disc round every mark) and the ships the mission
// placed. The spawner puts no ship where it would start with these waters ahead
// of it, and a free traffic ship whose way ahead meets them turns away, as
// shipping keeps out of a fairway kept for other work.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "traffic/KeepClear.h"

namespace bm {

class KeepClearWaters : public Component {
  BM_COMPONENT(KeepClearWaters)
 public:
  static inline Ref<KeepClearWaters> instance;

  float laneHalfWidth = 400;  // m either side of a leg
  float markRadius = 700;     // m round a mark
  float shipRadius = 400;     // m round a ship of the scene's own
  float lookAhead = 600;      // m ahead of a traffic ship's bow that must stay clear
  // Ships of the scene's own (a mission's ship to be turned): kept clear of, and
  // keeping no clear of anything themselves.
  std::vector<Ref<Transform>> ships;

  template <class V>
  void VisitFields(V& v) {
    v("laneHalfWidth", laneHalfWidth, Range{0, 10000});
    v("markRadius", markRadius, Range{0, 10000});
    v("shipRadius", shipRadius, Range{0, 10000});
    v("lookAhead", lookAhead, Range{0, 10000});
    v("ships", ships);
  }

  // One mark of the route still to sail, in order from the due one.
  struct Mark {
    Vec3 position;
    bool sailedTo = true;  // false: reached by jump travel, so no lane leads to it
  };
  void SetRoute(std::vector<Mark> marks) { route_ = std::move(marks); }
  const std::vector<Mark>& route() const { return route_; }

  // The waters as they lie now (the first lane starts at the player's ship).
  KeepClear Area() const;
  // Whether a ship is one of the scene's own.
  bool Keeps(const GameObject& ship) const;
  // Whether a new traffic ship could start at p: clear of the waters by its look-ahead.
  bool FreeToStart(Vec3 p) const;

  void Awake() override;

 private:
  std::vector<Mark> route_;
};

}  // namespace bm
