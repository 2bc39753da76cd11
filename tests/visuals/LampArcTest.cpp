// A vessel's lamps as a camera on another bearing sees them: each shows only
// within its arc, whatever way she heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

using LightType = ShipEffectsController::LightType;

// The shown lamps of the lit configuration, by colour: "W" white, "R" red, "G" green.
std::string Shown(GameObject& group) {
  std::string out;
  for (Transform* t : group.transform().children()) {
    auto* r = t->gameObject().GetComponent<MeshRenderer>();
    auto* l = t->gameObject().GetComponent<Light>();
    if (!r || !l || !r->enabled()) continue;
    EXPECT_TRUE(l->enabled()) << "the glow goes with the lamp";
    out += l->color.y > 0.9f && l->color.x > 0.9f ? 'W' : l->color.x > 0.9f ? 'R' : 'G';
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LampArc, UnderWaySheShowsTheLampsOfTheSideSeen) {
  SetStore(KeyValueStore::InMemory());
  {
    Engine engine;
    const auto t = Resources::LoadTemplate("Ships/griffin");  // 95 m: two masthead lights
    ASSERT_TRUE(t);
    GameObject* ship = Instantiate(*t, Vec3(0), Euler(0, 90, 0), nullptr);  // heading east
    ShipController* c = ship->GetComponent<ShipController>();
    ASSERT_TRUE(c && c->shipEffectsController);
    GameObject* eye = CreateGameObject("Main Camera");
    eye->AddComponent<Camera>();
    engine.Frame(1.0 / 30);
    c->shipEffectsController->EnableLight(LightType::UNDERWAY, true);
    GameObject& underway = *c->shipEffectsController->lightsArray[1].obj[0];
    struct Case {
      const char* where;
      Vec3 eye;
      const char* shown;
    };
    const Case cases[] = {
        {"right ahead", Vec3(600, 30, 0), "GRWW"},   {"on her port beam", Vec3(0, 30, 600), "RWW"},
        {"on her starboard bow", Vec3(400, 30, -400), "GWW"}, {"right astern", Vec3(-600, 30, 0), "W"},
    };
    for (const Case& k : cases) {
      eye->transform().SetPosition(k.eye);
      engine.Frame(1.0 / 30);
      EXPECT_EQ(Shown(underway), k.shown) << k.where;
    }
  }
  ShipEffectsController::CurrentLight = LightType::AUTO;
  ResetStore();
}

}  // namespace
}  // namespace bm
