/*
 * Plays the horn through the shared sound manager when a ship's collider enters, and stays silent
 * if there is no manager.
 */
#include "missions/HornTrigger.h"

#include "audio/SoundsManager.h"
#include "missions/ContactTag.h"

namespace bm {

void HornTrigger::OnTriggerEnter(Collider& other) {
  if (!ColliderIsTagged(other, "PropShip")) return;
  if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySound(SoundsManager::SoundType::SHIP_HORN_01);
}

BM_REGISTER_COMPONENT(HornTrigger)

}  // namespace bm
