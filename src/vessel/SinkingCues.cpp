/*
 * Times the sinking effects from the moment the hull's life runs out, raising flags on the effects
 * object as its clock passes each cue.
 */
#include "vessel/SinkingCues.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "vessel/ShipController.h"
#include "vessel/ShipEffectsController.h"

namespace bm {

void SinkingCues::Update() {
  ShipEffectsController* fx = effects.get();
  const ShipController* controller = fx ? fx->shipController.get() : nullptr;
  const Ship* ship = controller ? controller->ship.get() : nullptr;
  if (!ship) return;
  // A negative clock means the sinking has not begun; once started, it runs on whatever the life
  // becomes.
  if (sinkingFor < 0) {
    if (ship->life > 0) return;
    sinkingFor = 0;
    if (GameObject* parent = fx->psSinkParent.get()) parent->SetActive(true);
  }
  const float before = sinkingFor;
  sinkingFor += Time::deltaTime();
  // Holds in just one frame per cue: for a cue at 2, the step from 1.99 to 2.01. A cue at 0 still
  // fires, and one long frame can raise several flags.
  auto reached = [&](float at) { return before <= at && sinkingFor > at; };
  if (reached(frontAt)) fx->playPsSinkFront = true;
  if (reached(middleAt)) fx->playPsSinkMiddle = true;
  if (reached(backAt)) fx->playPsSinkBack = true;
  if (reached(stopAt)) fx->stopPsSink = true;
}

BM_REGISTER_COMPONENT(SinkingCues)

}  // namespace bm
