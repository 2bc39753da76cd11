/*
 * Checks the look data of the ship templates: their dimensions, superstructure and cargo bays, and
 * above all which navigation lamps each light configuration shows and where they stand. The
 * template tests load JSON through LookOf, which feeds the Model child's component to the
 * registered VesselLook reader and keeps the reader's errors, then ask LampsOf for the lamps of
 * one LightType. Two further tests need no template: one tries LampSeenFrom at bearings around the
 * ship, the other gives the reader malformed JSON. Positions are in the ship's own frame, with x
 * to starboard, y up and z towards the bow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "vessel/VesselLook.h"

using namespace bm;
using LightType = ShipEffectsController::LightType;

namespace {

// Each id is the file name of a template under Ships/. The three tests that loop over this list
// hold every entry to the same rules, so a vessel added here needs a complete set of lamps as well
// as a hull.
const std::vector<std::string> kVessels = {"greyhond",   "derom",   "griffin",       "emma_jearsk",
                                           "rms_tatinic", "aa_veta", "isar_way",      "placy",
                                           "silver_lining", "serendipity", "hadri"};

// With exceptions switched off, a missing or malformed file comes back as a discarded value, which
// the caller has to test for before reading from it.
Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false);
}

// The VesselLook component of a template's "Model" child, read as the template loader reads it.
struct LookOf {
  VesselLook look;
  std::vector<std::string> errors;
  // errors ends up empty only when a VesselLook was found and read without complaint. An
  // unreadable file or an absent component adds an entry of its own and leaves look at its
  // defaults. The first VesselLook on a Model child wins, since the search returns there.
  explicit LookOf(const std::string& resource) {
    const Json root = ReadJson(Resources::AssetRoot() / (resource + ".json"));
    if (root.is_discarded()) {
      errors.push_back("unreadable");
      return;
    }
    for (const Json& child : root.value("children", Json::array()))
      if (child.value("name", "") == "Model")
        for (const Json& c : child.value("components", Json::array()))
          if (c.value("type", "") == "VesselLook") {
            ReadContext ctx;
            ComponentRegistry::Find("VesselLook")->read(look, c, ctx);
            errors = ctx.errors;
            return;
          }
    errors.push_back("no VesselLook on Model");
  }
};

TEST(VesselLook, EveryVesselAndTrafficTemplateDescribesItsLook) {
  for (const std::string& id : kVessels) {
    SCOPED_TRACE(id);
    LookOf l("Ships/" + id);
    // A failed ASSERT ends the whole test, so the vessels after a broken one are not looked at in
    // that run.
    ASSERT_TRUE(l.errors.empty()) << l.errors.front();
    const VesselLook& v = l.look;
    EXPECT_FALSE(v.kind.empty());
    EXPECT_GT(v.length, v.beam);
    EXPECT_GT(v.depth, v.draft);
    EXPECT_GT(v.freeboard(), 0);
    EXPECT_FALSE(v.superstructure.empty());
    EXPECT_FALSE(v.masts.empty());
    for (const SuperstructureBlock& b : v.superstructure) {
      // The centre less half the height is the block's underside: a block 6 high centred 3 above
      // the deck starts exactly at deck level.
      EXPECT_GE(b.center.y - b.size.y / 2, v.deckY() - 0.01f);  // stands on the deck
      // z runs from amidships, so the distance of the centre plus half the block's length reaches
      // its farther end, which must stay within half the hull.
      EXPECT_LE(std::abs(b.center.z) + b.size.z / 2, v.length / 2 + 0.01f);
    }
    if (v.cargo == CargoKind::CONTAINERS || v.cargo == CargoKind::HATCHES) {
      EXPECT_FALSE(v.cargoBays.empty());
    }
  }
  for (const char* prop : {"Prop_Derom", "Prop_Griffin", "Prop_Emma_Jearsk", "Prop_EmmaJearsk"}) {
    SCOPED_TRACE(prop);
    LookOf l(std::string("ShipsProps/") + prop);
    EXPECT_TRUE(l.errors.empty());
  }
  // A look that failed to read would still carry the default length, so this comparison relies on
  // the error checks above.
  EXPECT_EQ(LookOf("ShipsProps/Prop_Emma_Jearsk").look.length, LookOf("Ships/emma_jearsk").look.length);
}

TEST(VesselLook, EachLightConfigurationLightsTheLampsItsRulesAskFor) {
  auto count = [](const std::vector<const NavLamp*>& lamps, LampColor color, LampArc arc) {
    int n = 0;
    for (const NavLamp* l : lamps) n += l->color == color && l->arc == arc;
    return n;
  };
  for (const std::string& id : kVessels) {
    SCOPED_TRACE(id);
    const LookOf l("Ships/" + id);
    const VesselLook& v = l.look;
    const auto anchored = v.LampsOf(LightType::ANCHORED);
    // Two lamps in all and two white all-round ones together rule out any other lamp at anchor.
    EXPECT_EQ(anchored.size(), 2u);
    EXPECT_EQ(count(anchored, LampColor::WHITE, LampArc::ALL_ROUND), 2);

    const auto underway = v.LampsOf(LightType::UNDERWAY);
    // A minimum, not an exact count: a hull of 50 or longer needs two masthead lights, a shorter
    // one needs one.
    EXPECT_GE(count(underway, LampColor::WHITE, LampArc::MASTHEAD), v.length >= 50 ? 2 : 1);
    EXPECT_EQ(count(underway, LampColor::RED, LampArc::PORT_SIDE), 1);
    EXPECT_EQ(count(underway, LampColor::GREEN, LampArc::STARBOARD_SIDE), 1);
    EXPECT_EQ(count(underway, LampColor::WHITE, LampArc::STERN), 1);
    for (const NavLamp* lamp : underway) {
      if (lamp->arc == LampArc::PORT_SIDE) {
        EXPECT_LT(lamp->position.x, 0);
      }
      if (lamp->arc == LampArc::STARBOARD_SIDE) {
        EXPECT_GT(lamp->position.x, 0);
      }
    }

    EXPECT_EQ(count(v.LampsOf(LightType::NOT_UNDER_COMMAND), LampColor::RED, LampArc::ALL_ROUND), 2);
    EXPECT_EQ(v.LampsOf(LightType::NOT_UNDER_COMMAND).size(), 2u);
    const auto nucUnderway = v.LampsOf(LightType::NOT_UNDER_COMMAND_UNDERWAY);
    EXPECT_EQ(count(nucUnderway, LampColor::RED, LampArc::ALL_ROUND), 2);
    EXPECT_EQ(count(nucUnderway, LampColor::WHITE, LampArc::MASTHEAD), 0);  // no masthead light when not under command
    const auto ram = v.LampsOf(LightType::RESTRICTED_MANEUVERABILITY);
    EXPECT_EQ(count(ram, LampColor::RED, LampArc::ALL_ROUND), 2);
    EXPECT_EQ(count(ram, LampColor::WHITE, LampArc::ALL_ROUND), 1);
    EXPECT_TRUE(v.LampsOf(LightType::OFF).empty());
  }
}

// Where the lamps stand, as an officer on another ship reads them.
TEST(VesselLook, TheLampsStandWhereTheRulesOfTheRoadPutThem) {
  auto of = [](const std::vector<const NavLamp*>& lamps, LampArc arc, LampColor color) {
    std::vector<const NavLamp*> out;
    for (const NavLamp* l : lamps)
      if (l->arc == arc && l->color == color) out.push_back(l);
    return out;
  };
  // Top to bottom, the all-round lamps of one signal; in a vertical line.
  auto signal = [](const std::vector<const NavLamp*>& lamps) {
    std::vector<const NavLamp*> out;
    for (const NavLamp* l : lamps)
      if (l->arc == LampArc::ALL_ROUND) out.push_back(l);
    // Sorted by height because the template may list the lamps in any order, while the colours are
    // checked from the top down.
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a->position.y > b->position.y; });
    for (const NavLamp* l : out) {
      EXPECT_NEAR(l->position.x, out[0]->position.x, 0.05f);
      EXPECT_NEAR(l->position.z, out[0]->position.z, 0.05f);
    }
    return out;
  };
  for (const std::string& id : kVessels) {
    SCOPED_TRACE(id);
    const LookOf l("Ships/" + id);
    const VesselLook& v = l.look;
    const auto underway = v.LampsOf(LightType::UNDERWAY);
    auto mastheads = of(underway, LampArc::MASTHEAD, LampColor::WHITE);
    ASSERT_FALSE(mastheads.empty());
    // Foremost first, so that index 0 is the forward masthead light and index 1 the next one aft
    // in the checks below.
    std::sort(mastheads.begin(), mastheads.end(), [](auto a, auto b) { return a->position.z > b->position.z; });
    // at(0) throws when no lamp matches, which fails the test instead of reading past an empty
    // list.
    const NavLamp* port = of(underway, LampArc::PORT_SIDE, LampColor::RED).at(0);
    const NavLamp* starboard = of(underway, LampArc::STARBOARD_SIDE, LampColor::GREEN).at(0);
    const NavLamp* stern = of(underway, LampArc::STERN, LampColor::WHITE).at(0);
    for (const NavLamp* m : mastheads) EXPECT_NEAR(m->position.x, 0, 0.01f) << "on the centreline";
    // Both heights are taken from the deck: with the forward masthead light 20 above it, the
    // sidelights may stand at most 15 above it.
    EXPECT_LE(port->position.y - v.deckY(), 0.75f * (mastheads[0]->position.y - v.deckY()) + 0.01f)
        << "sidelights no higher above the hull than three quarters of the forward masthead light";
    if (mastheads.size() > 1) {
      EXPECT_GT(mastheads[1]->position.y, mastheads[0]->position.y + 4) << "the after masthead light stands higher";
    }
    EXPECT_FLOAT_EQ(port->position.x, -starboard->position.x);
    EXPECT_FLOAT_EQ(port->position.z, starboard->position.z);
    // On a hull 200 long the stern is at z = -100, and the light must lie abaft -80, in the last
    // tenth of the length.
    EXPECT_LT(stern->position.z, -0.4f * v.length);
    EXPECT_LT(stern->position.z, port->position.z);

    const auto anchored = v.LampsOf(LightType::ANCHORED);
    // The pair is told apart by z alone, so the order in the template does not matter.
    const NavLamp* fore = anchored[0]->position.z > anchored[1]->position.z ? anchored[0] : anchored[1];
    const NavLamp* aft = fore == anchored[0] ? anchored[1] : anchored[0];
    EXPECT_GT(fore->position.z, 0.4f * v.length);
    EXPECT_LT(aft->position.z, -0.4f * v.length);
    EXPECT_GT(fore->position.y, aft->position.y) << "the forward anchor light is the higher";

    const auto nuc = signal(v.LampsOf(LightType::NOT_UNDER_COMMAND));
    ASSERT_EQ(nuc.size(), 2u);
    EXPECT_GE(nuc[0]->position.y - nuc[1]->position.y, 0.9f);
    const auto ram = signal(v.LampsOf(LightType::RESTRICTED_MANEUVERABILITY));
    ASSERT_EQ(ram.size(), 3u);
    EXPECT_EQ(ram[0]->color, LampColor::RED);
    EXPECT_EQ(ram[1]->color, LampColor::WHITE);
    EXPECT_EQ(ram[2]->color, LampColor::RED);
    // Restricted but making way: her masthead, side and stern lights too.
    const auto ramAll = v.LampsOf(LightType::RESTRICTED_MANEUVERABILITY);
    EXPECT_EQ(of(ramAll, LampArc::MASTHEAD, LampColor::WHITE).size(), mastheads.size());
    EXPECT_EQ(of(ramAll, LampArc::STERN, LampColor::WHITE).size(), 1u);
  }
}

TEST(VesselLook, EachLampShowsOverItsArc) {
  struct Case {
    float bearing;  // of the viewer, degrees from the bow, positive to starboard
    bool masthead, port, starboard, stern;
  };
  // The bearings 112 and 113 straddle the edge where the masthead light and sidelights give way to
  // the stern light. Dead ahead, both sidelights show.
  const Case cases[] = {
      {0, true, true, true, false},        {45, true, false, true, false},    {-45, true, true, false, false},
      {112, true, false, true, false},     {113, false, false, false, true},  {-113, false, false, false, true},
      {180, false, false, false, true},    {-112, true, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LampSeenFrom(LampArc::MASTHEAD, c.bearing), c.masthead) << c.bearing;
    EXPECT_EQ(LampSeenFrom(LampArc::PORT_SIDE, c.bearing), c.port) << c.bearing;
    EXPECT_EQ(LampSeenFrom(LampArc::STARBOARD_SIDE, c.bearing), c.starboard) << c.bearing;
    EXPECT_EQ(LampSeenFrom(LampArc::STERN, c.bearing), c.stern) << c.bearing;
    EXPECT_TRUE(LampSeenFrom(LampArc::ALL_ROUND, c.bearing));
  }
}

TEST(VesselLook, MalformedLookDataIsReportedByField) {
  VesselLook look;
  ReadContext ctx;
  ComponentRegistry::Find("VesselLook")
      ->read(look, Json::parse(R"({"type": "VesselLook", "length": "long", "navLamps": [{"color": "PURPLE"}],
                                   "hullColour": [1, 0, 0, 1]})"),
             ctx);
  // One error each for a length of the wrong type, an unknown lamp colour and an unknown key. The
  // messages are joined before the search, so their order is free.
  ASSERT_EQ(ctx.errors.size(), 3u);
  std::string all;
  for (const auto& e : ctx.errors) all += e + "\n";
  EXPECT_NE(all.find("length"), std::string::npos);
  EXPECT_NE(all.find("PURPLE"), std::string::npos);
  EXPECT_NE(all.find("hullColour"), std::string::npos);
  EXPECT_EQ(look.length, 20);  // the default stays
}

}  // namespace
