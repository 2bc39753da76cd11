// The fixed view (the orbit locked astern, where a voyage starts) shows the
// whole hull of every vessel of the fleet, where it starts and zoomed in as far
// as the vessel's limits let the wheel bring it.
#include <gtest/gtest.h>

#include "app/GameRunner.h"
#include "camera/CameraController.h"
#include "catalogue/ShipContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraComponent.h"
#include "platform/store/Store.h"
#include "scene/VoyageChoice.h"
#include "vessel/ShipController.h"
#include "vessel/VesselLook.h"

namespace bm {
namespace {

TEST(FixedView, TheWholeHullOfEveryVesselIsInView) {
  const auto fleet = ShipContainer::Load("Ships");
  ASSERT_TRUE(fleet && !fleet->ships.empty());
  for (const ShipItem& vessel : fleet->ships) {
    SCOPED_TRACE(vessel.name);
    SetStore(KeyValueStore::InMemory());
    Random::Seed(7);
    ASSERT_EQ(StoreVoyage(VoyageChoice{"Default_Europe", std::nullopt, vessel.name}), "");
    {
      Engine engine;
      ASSERT_TRUE(StartFirstScene(engine, kSeaScene));
      for (int i = 0; i < 12; ++i) engine.Frame(kHeadlessFrameSeconds);
      CameraController* controller = CameraController::instance.get();
      ShipController* ship = ShipController::instance.get();
      ASSERT_TRUE(controller && ship && Camera::main());
      ASSERT_FALSE(controller->centeringCamera);
      const VesselLook* look = ship->gameObject().GetComponentInChildren<VesselLook>();
      ASSERT_TRUE(look);
      for (const bool zoomedIn : {false, true}) {
        SCOPED_TRACE(zoomedIn ? "zoomed in" : "at the start");
        if (zoomedIn) {
          controller->Zoom(-1e4f);
          engine.Frame(kHeadlessFrameSeconds);
          EXPECT_EQ(controller->targetDistance, static_cast<float>(controller->targetDistanceBounds[0]));
        }
        // The hull above the water, bow to stern and side to side, in the window's 16:9.
        Camera::aspect = 16.0f / 9.0f;
        const Transform& model = look->transform();
        for (float z : {-0.5f, 0.5f})
          for (float x : {-0.5f, 0.5f})
            for (float y : {0.0f, look->deckY()}) {
              const Vec3 corner = model.TransformPoint(Vec3(x * look->beam, y, z * look->length));
              const Vec3 v = Camera::main()->WorldToViewportPoint(corner);
              EXPECT_GT(v.z, 0) << "behind the camera";
              EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
                  << "hull corner " << x << ", " << y << ", " << z << " out of the picture at " << v.x << ", " << v.y;
            }
      }
    }
    ResetStore();
  }
}

}  // namespace
}  // namespace bm
