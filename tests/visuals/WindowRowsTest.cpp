// A ship's rows of windows read as windows from near and far: close by each
// pane is drawn, from where a pane and its gap would fall on a few pixels the
// rows are drawn as bands instead, later at the levels that draw the scene
// larger. The ferry as a player sails her, her own template, in open water.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "scene/BootFixture.h"
#include "scene/Loader.h"
#include "vessel/ShipController.h"
#include "vessel/VesselLook.h"

namespace bm {
namespace {

struct WindowRows : test::BootFixture {
  MeshRenderer* Part(const VesselLook& look, const char* name) {
    Transform* t = const_cast<VesselLook&>(look).transform().Find(name);
    return t ? t->gameObject().GetComponent<MeshRenderer>() : nullptr;
  }
};

TEST_F(WindowRows, PanesCloseByAndBandsFromFarOffLaterAtTheLargerLevels) {
  FreeSailing("Ocean_Europe", "isar_way");
  Loader::CreateRunWideObjects();
  ASSERT_TRUE(Boot("GameScene"));
  ShipController* ferry = ShipController::instance.get();
  ASSERT_TRUE(ferry);
  const VesselLook* look = ferry->gameObject().GetComponentInChildren<VesselLook>();
  ASSERT_TRUE(look);
  MeshRenderer* panes = Part(*look, "Windows");
  MeshRenderer* bands = Part(*look, "WindowBands");
  ASSERT_TRUE(panes && bands);
  ASSERT_GT(bands->mesh->indices.size(), 0u);
  EXPECT_LT(bands->mesh->indices.size() * 8, panes->mesh->indices.size()) << "a band is one quad for a row of panes";
  // The camera stands where the test puts it, abeam of her.
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  if (auto* view = camera->gameObject().GetComponent<CameraController>()) view->SetEnabled(false);
  const int level = Display::QualityLevel();
  const auto bandsFrom = [&](float metres) {
    camera->transform().SetPosition(ferry->transform().TransformPoint(Vec3(metres, 10, 0)));
    Frames(1);
    EXPECT_NE(panes->enabled(), bands->enabled()) << "one of the two at " << metres << " m";
    return bands->enabled();
  };
  struct Case {
    int level;
    float near, far;  // metres: panes drawn at the first, bands at the second
  } const cases[] = {{0, 40, 90}, {1, 60, 130}, {2, 80, 160}};
  for (const Case& c : cases) {
    Display::SetQualityLevel(c.level);
    EXPECT_FALSE(bandsFrom(c.near)) << "level " << c.level;
    EXPECT_TRUE(bandsFrom(c.far)) << "level " << c.level;
  }
  Display::SetQualityLevel(level);
}

}  // namespace
}  // namespace bm
