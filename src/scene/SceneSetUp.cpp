/*
 * Stamps the engine's own record with the current frame and time, and reports that stamp as two
 * summary fields, each null until a set-up has been recorded.
 */
#include "scene/SceneSetUp.h"

#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"

namespace bm {

void SceneSetUp::RecordNow() {
  Engine& engine = Engine::Current();
  engine.System<SceneSetUp>().last = Moment{engine.frameCount(), engine.time()};
}

namespace {
std::optional<SceneSetUp::Moment> LastSetUp(const Engine& engine) {
  // An engine without the record and a record without a moment both give none.
  const SceneSetUp* record = engine.FindSystem<SceneSetUp>();
  return record ? record->last : std::nullopt;
}
}  // namespace

BM_SUMMARY_FIELD(setUpFrame, [](const Engine& e) -> Json {
  auto moment = LastSetUp(e);
  return moment ? Json(moment->frame) : Json(nullptr);
})
BM_SUMMARY_FIELD(setUpTime, [](const Engine& e) -> Json {
  auto moment = LastSetUp(e);
  return moment ? Json(moment->time) : Json(nullptr);
})

}  // namespace bm
