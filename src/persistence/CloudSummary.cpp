// The run summary's cloud-save fields: the status line and the player's name as
// shown (null outside the menu), whether a cloud load has completed on this
// device, and whether a save or load is under way.
#include "persistence/PlayGamesManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/SummaryFields.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

Json TextOf(const Ref<Text>& text) {
  if (const Text* t = text.get()) return t->text;
  return nullptr;
}

}  // namespace

BM_SUMMARY_FIELD(cloudStatus, [](const Engine&) -> Json {
  const PlayGamesManager* m = PlayGamesManager::instance.get();
  return m ? TextOf(m->textCloudSave) : Json(nullptr);
});
BM_SUMMARY_FIELD(playerName, [](const Engine&) -> Json {
  const PlayGamesManager* m = PlayGamesManager::instance.get();
  return m ? TextOf(m->textUsername) : Json(nullptr);
});
BM_SUMMARY_FIELD(loadedCloudData, [](const Engine&) -> Json { return PlayerPrefsManager::LoadedCloudData(); });
BM_SUMMARY_FIELD(cloudProcessing, [](const Engine&) -> Json {
  const PlayGamesManager* m = PlayGamesManager::instance.get();
  return m ? Json(m->isProcessing()) : Json(nullptr);
});

}  // namespace bm
