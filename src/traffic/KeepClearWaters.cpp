/*
 * Builds the kept-clear area afresh each time it is asked for, so the first lane and the ships'
 * discs follow the current positions.
 */
#include "traffic/KeepClearWaters.h"

#include "platform/core/GameObject.h"
#include "vessel/ShipController.h"

namespace bm {

namespace {
Vec2 Chart(Vec3 p) { return {p.x, p.z}; }
}  // namespace

void KeepClearWaters::Awake() { instance = this; }

KeepClear KeepClearWaters::Area() const {
  KeepClear area;
  const ShipController* player = ShipController::instance.get();
  for (size_t i = 0; i < route_.size(); ++i) {
    const Vec2 mark = Chart(route_[i].position);
    area.AddDisc(mark, markRadius);
    // A mark reached by jump travel keeps its disc but gets no lane.
    if (!route_[i].sailedTo) continue;
    if (i > 0) area.AddLane(Chart(route_[i - 1].position), mark, laneHalfWidth);
    else if (player) area.AddLane(Chart(player->transform().position()), mark, laneHalfWidth);
  }
  for (const Ref<Transform>& ship : ships)
    if (const Transform* t = ship.get()) area.AddDisc(Chart(t->position()), shipRadius);
  return area;
}

bool KeepClearWaters::Keeps(const GameObject& ship) const {
  for (const Ref<Transform>& own : ships)
    if (own.get() == &ship.transform()) return true;
  return false;
}

// With the default sizes a start point must lie more than 700 + 600 = 1300 m from a mark.
bool KeepClearWaters::FreeToStart(Vec3 p) const { return Area().Clearance(Chart(p)) > lookAhead; }

BM_REGISTER_COMPONENT(KeepClearWaters)

}  // namespace bm
