// What the player's controls did, in the run summary: where the camera was turned
// and zoomed to (null without a camera), and whether the list of keys is up.
#include "app/KeyHelp.h"
#include "camera/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"

namespace bm {
namespace {

template <class Read>
SummaryFields::Writer OfCamera(Read read) {
  return [read](const Engine&) -> Json {
    const CameraController* cam = CameraController::instance.get();
    return cam ? Json(read(*cam)) : Json(nullptr);
  };
}

}  // namespace

BM_SUMMARY_FIELD(cameraYaw, OfCamera([](const CameraController& c) { return c.newAngle.y; }))
BM_SUMMARY_FIELD(cameraPitch, OfCamera([](const CameraController& c) { return c.newAngle.x; }))
BM_SUMMARY_FIELD(cameraDistance, OfCamera([](const CameraController& c) { return c.targetDistance; }))
BM_SUMMARY_FIELD(keyHelpShown, [](const Engine&) -> Json {
  const KeyHelp* help = FindObjectOfType<KeyHelp>();
  return help ? Json(help->shown()) : Json(nullptr);
})

}  // namespace bm
