// The HUD in the run summary: the time compression, what the readouts show, the
// window that is open and what the player did through the HUD. The HUD's fields
// are null while there is no HUD.
#include "hud/CustomButtonThrust.h"
#include "hud/HudManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"

namespace bm {
namespace {

template <class Read>
SummaryFields::Writer OfHud(Read read) {
  return [read](const Engine&) -> Json {
    const HudManager* hud = HudManager::instance.get();
    return hud ? Json(read(*hud)) : Json(nullptr);
  };
}

// "down" or "up" once the ring has run; "lowering" or "raising" while it runs.
std::string AnchorState(const HudManager& hud) {
  if (!hud.anchorDone) return hud.anchored ? "lowering" : "raising";
  return hud.anchored ? "down" : "up";
}

}  // namespace

BM_SUMMARY_FIELD(timeScale, [](const Engine& engine) -> Json { return engine.timeScale(); })
BM_SUMMARY_FIELD(speedText, OfHud([](const HudManager& h) { return h.speedText(); }))
BM_SUMMARY_FIELD(headingText, OfHud([](const HudManager& h) { return h.headingText(); }))
BM_SUMMARY_FIELD(thrustLevel, OfHud([](const HudManager& h) -> Json {
                   const CustomButtonThrust* lever = h.thrustControl.get();
                   return lever ? Json(lever->toggleIndex) : Json(nullptr);
                 }))
BM_SUMMARY_FIELD(anchorState, OfHud([](const HudManager& h) { return AnchorState(h); }))
BM_SUMMARY_FIELD(cameraText, OfHud([](const HudManager& h) { return h.textCamera.text; }))
BM_SUMMARY_FIELD(hudWindow, OfHud([](const HudManager& h) -> Json {
                   for (const Ref<GameObject>& w : h.listObjWindow)
                     if (const GameObject* go = w.get(); go && go->activeSelf()) return go->name;
                   return nullptr;
                 }))
BM_SUMMARY_FIELD(hudTally, OfHud([](const HudManager& h) -> Json {
                   return {{"anchorPresses", h.tally.anchorPresses}, {"mapOpened", h.tally.mapOpened},
                           {"pauseOpened", h.tally.pauseOpened}, {"cameraChanges", h.tally.cameraChanges}};
                 }))

}  // namespace bm
