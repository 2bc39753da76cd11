/*
 * Records portName as unlocked in the player's preferences when a collider tagged as the player's
 * enters the trigger.
 */
#include "missions/FreeSailingWaypoint.h"

#include "missions/ContactTag.h"
#include "persistence/PlayerPrefsManager.h"

namespace bm {

void FreeSailingWaypoint::OnTriggerEnter(Collider& other) {
  if (ColliderIsTagged(other, "Player")) PlayerPrefsManager::SetPortUnlocked(portName);
}

BM_REGISTER_COMPONENT(FreeSailingWaypoint)

}  // namespace bm
