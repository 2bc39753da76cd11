// The player's ship in the run summary: which vessel, where it is and how it
// lies, what it was told to do and what is left of its hull. Every field is
// null while there is no player ship with a motion model.
#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"
#include "vessel/ShipController.h"
#include "vessel/ShipEngineSound.h"

namespace bm {
namespace {

const ShipController* Player() {
  const ShipController* controller = ShipController::instance.get();
  return controller && controller->ship ? controller : nullptr;
}

// The field's value for the player's ship, or null without one.
template <class Read>
SummaryFields::Writer OfPlayer(Read read) {
  return [read](const Engine&) -> Json {
    const ShipController* player = Player();
    return player ? Json(read(*player)) : Json(nullptr);
  };
}

}  // namespace

BM_SUMMARY_FIELD(vessel, OfPlayer([](const ShipController& c) { return c.shipName; }))
BM_SUMMARY_FIELD(position, OfPlayer([](const ShipController& c) {
                   const Vec3 p = c.transform().position();
                   return Json::array({p.x, p.y, p.z});
                 }))
BM_SUMMARY_FIELD(heading, OfPlayer([](const ShipController& c) { return c.transform().eulerAngles().y; }))
BM_SUMMARY_FIELD(speedKnots, OfPlayer([](const ShipController& c) { return c.ship->SpeedKnot(); }))
BM_SUMMARY_FIELD(thrust, OfPlayer([](const ShipController& c) { return std::string(EnumName(c.ship->thrust)); }))
BM_SUMMARY_FIELD(helm, OfPlayer([](const ShipController& c) { return c.ship->sideDir; }))
BM_SUMMARY_FIELD(anchored, OfPlayer([](const ShipController& c) { return c.ship->anchored; }))
BM_SUMMARY_FIELD(hull, OfPlayer([](const ShipController& c) { return c.ship->life; }))
BM_SUMMARY_FIELD(engineSound, OfPlayer([](const ShipController& c) -> Json {
                   const ShipEngineSound* e = c.GetComponent<ShipEngineSound>();
                   if (!e || !e->source) return nullptr;
                   return {{"playing", e->source->isPlaying()}, {"volume", e->source->volume()},
                           {"pitch", e->source->pitch()}};
                 }))

}  // namespace bm
