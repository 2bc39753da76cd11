/*
 * Checks that vessel templates build complete ships. The first test runs each catalogue entry
 * through a scenario and inspects the controller, colliders and look that result; the second
 * instantiates four traffic templates by name. Each pass is traced with its vessel's name, so a
 * failure says which one broke.
 */
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "catalogue/ShipContainer.h"
#include "traffic/PropShipController.h"
#include "vessel/VesselLook.h"
#include "vessel/VesselScenario.h"

using namespace bm;

namespace {

TEST(VesselTemplates, EveryCatalogueVesselHasATemplateThatBuildsItsShip) {
  const auto catalogue = ShipContainer::Load("Ships");
  ASSERT_TRUE(catalogue);
  // The count is pinned, so adding or removing a catalogue entry means changing this number too.
  ASSERT_EQ(catalogue->ships.size(), 11u);
  for (const ShipItem& item : catalogue->ships) {
    SCOPED_TRACE(item.name);
    VesselScenario s(item.name, std::nullopt);
    ASSERT_TRUE(s.ok());
    ShipController& c = s.controller();
    EXPECT_EQ(c.gameObject().tag, "Player");
    EXPECT_EQ(c.buoyancyPoints.size(), 5u);
    for (const auto& p : c.buoyancyPoints) EXPECT_TRUE(p);
    ASSERT_GE(c.listCameraPos.size(), 3u);
    EXPECT_EQ(c.listCameraPos[0]->gameObject().name, "Cabin");
    EXPECT_EQ(c.listCameraPos[1]->gameObject().name, "Outside1");
    EXPECT_EQ(c.listCameraPos[2]->gameObject().name, "Outside2");
    ASSERT_TRUE(c.anim);
    EXPECT_TRUE(c.anim->GetClip("sink"));
    EXPECT_TRUE(c.shipEffectsController);
    EXPECT_FALSE(c.buoyancyCurve.empty());
    EXPECT_FALSE(c.rb->useGravity());  // the buoyancy rule brings its own
    int triggers = 0, solids = 0;
    // The conditional picks the counter itself, not its value, so the increment lands on triggers
    // or solids.
    for (auto* box : c.gameObject().GetComponentsInChildren<BoxCollider>()) (box->isTrigger() ? triggers : solids)++;
    EXPECT_EQ(triggers, 1);
    EXPECT_GE(solids, 2);
    // The hull box has the look's dimensions.
    const VesselLook* look = s.look();
    ASSERT_TRUE(look);
    const auto* hull = c.transform().Find("Hull")->gameObject().GetComponent<BoxCollider>();
    // Beam runs along x, depth along y and length along z.
    EXPECT_EQ(hull->size(), Vec3(look->beam, look->depth, look->length));
  }
  // Only the largest vessel has the special helm and berth.
  VesselScenario liner("rms_tatinic", std::nullopt);
  EXPECT_TRUE(liner.controller().special);
}

TEST(VesselTemplates, TrafficTemplatesCarryTheirVesselsLook) {
  for (const char* name : {"Prop_Derom", "Prop_Griffin", "Prop_Emma_Jearsk", "Prop_EmmaJearsk"}) {
    SCOPED_TRACE(name);
    // Made anew for each name, so no template is instantiated into an engine that already holds
    // another.
    Engine engine;
    auto t = Resources::LoadTemplate(std::string("ShipsProps/") + name);
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(*t);
    EXPECT_EQ(go->tag, "PropShip");
    EXPECT_TRUE(go->GetComponent<PropShipController>());
    EXPECT_TRUE(go->GetComponentInChildren<VesselLook>());
  }
}

}  // namespace
