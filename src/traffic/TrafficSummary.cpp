// The traffic in the run summary: how many traffic ships are alive, how many of them
// the spawner keeps, and how many of them (or of those the spawner has removed)
// once stood still for over a minute.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SummaryFields.h"
#include "traffic/AIManager.h"
#include "traffic/PropShipController.h"

namespace bm {

BM_SUMMARY_FIELD(traffic, [](const Engine&) -> Json {
  return static_cast<int>(FindObjectsOfType<PropShipController>().size());
})

// The spawner's own ships (the path ships and a mission's ship are not among them).
BM_SUMMARY_FIELD(trafficSpawned, [](const Engine&) -> Json {
  const AIManager* spawner = FindObjectOfType<AIManager>();
  return spawner ? spawner->LiveShips() : 0;
})

BM_SUMMARY_FIELD(trafficStuck, [](const Engine&) -> Json {
  int stuck = 0;
  for (const PropShipController* ship : FindObjectsOfType<PropShipController>()) stuck += ship->stuck ? 1 : 0;
  if (const AIManager* spawner = FindObjectOfType<AIManager>()) stuck += spawner->removedStuck;
  return stuck;
})

}  // namespace bm
