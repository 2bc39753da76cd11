// The keys that sail the ship in the window: R raises the anchor, W and S (or
// the arrows) step the thrust, a held A or D (or arrow) holds the helm, X stops.
#include <gtest/gtest.h>

#include "app/DesktopShipKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "vessel/VesselScenario.h"

namespace bm {
namespace {

TEST(DesktopShipKeys, SailTheShipFromTheKeyboard) {
  VesselScenario s("greyhond", std::nullopt);
  ASSERT_TRUE(s.ok());
  CreateGameObject("Keys")->AddComponent<DesktopShipKeys>();
  const auto press = [&](KeyCode key, int frames = 1) {
    for (int i = 0; i < frames; ++i) Input::Inject(InputFrame{}.Hold(key));
    Input::Inject(InputFrame{});
    s.Run(static_cast<float>((frames + 1) * VesselScenario::kFrame) + 0.001f);
  };
  EXPECT_TRUE(s.ship().anchored);
  press(KeyCode::R);
  EXPECT_FALSE(s.ship().anchored);
  press(KeyCode::W);
  EXPECT_EQ(s.ship().thrust, Ship::Thrust::MIN);
  press(KeyCode::UpArrow);
  EXPECT_EQ(s.ship().thrust, Ship::Thrust::MAX);
  press(KeyCode::S);
  EXPECT_EQ(s.ship().thrust, Ship::Thrust::MIN) << "one step per press, not per frame held";
  s.Run(20);  // way on, so the helm bites
  for (int i = 0; i < 10; ++i) Input::Inject(InputFrame{}.Hold(KeyCode::D));
  s.Run(static_cast<float>(10 * VesselScenario::kFrame) - 0.001f);
  EXPECT_GT(s.ship().sideDir, 0) << "held to starboard";
  Input::Inject(InputFrame{});
  s.Run(static_cast<float>(VesselScenario::kFrame) + 0.001f);
  EXPECT_EQ(s.ship().sideDir, 0) << "released: the helm is let go";
  press(KeyCode::X);
  EXPECT_EQ(s.ship().thrust, Ship::Thrust::OFF);
}

}  // namespace
}  // namespace bm
