#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "catalogue/MissionContainer.h"

namespace {

std::string Catalogue(const std::string& missions) {
  return "<MissionCollection><Missions>" + missions + "</Missions></MissionCollection>";
}

std::string Mission(const std::string& name, const std::string& reward = "NULL",
                    const std::string& inner = "<XP>100</XP><RequiredStars>0</RequiredStars>") {
  return "<Mission name=\"" + name + "\" info=\"Sail out\" recomendedVessel=\"greyhond\" reward=\"" + reward + "\">" +
         inner + "</Mission>";
}

struct Warnings {
  std::vector<std::string> lines;
  bm::LogCapture capture{[this](bm::LogLevel level, std::string_view m) {
    if (level != bm::LogLevel::Info) lines.emplace_back(m);
  }};
};

TEST(MissionContainer, ReadsAttributesAndNumbers) {
  Warnings warnings;
  const auto catalogue = bm::MissionContainer::Parse(
      Catalogue(Mission("Harbour run", "silver_lining", "<XP>\n  +250 </XP><RequiredStars>-3</RequiredStars>") +
                Mission("Night watch", "NULL",
                        "<XP>75</XP><EndPort>Default_Europe</EndPort><RequiredStars>2</RequiredStars>") +
                Mission("Night watch", "NULL", "<XP>75</XP><RequiredStars>2</RequiredStars>")),
      "Missions");
  ASSERT_TRUE(catalogue);
  EXPECT_TRUE(warnings.lines.empty());
  ASSERT_EQ(catalogue->Count(), 3);
  const bm::MissionItem& first = catalogue->At(0);
  EXPECT_EQ(first.name, "Harbour run");
  EXPECT_EQ(first.info, "Sail out");
  EXPECT_EQ(first.recomendedVessel, "greyhond");
  EXPECT_EQ(first.reward, "silver_lining");
  EXPECT_EQ(first.xp, 250);
  EXPECT_EQ(first.RequiredStars, -3);
  // EndPort changes nothing: entries 1 and 2 differ only by it.
  const bm::MissionItem& withPort = catalogue->At(1);
  const bm::MissionItem& withoutPort = catalogue->At(2);
  EXPECT_EQ(withPort.reward, "NULL");
  EXPECT_EQ(withPort.name, withoutPort.name);
  EXPECT_EQ(withPort.xp, withoutPort.xp);
  EXPECT_EQ(withPort.RequiredStars, withoutPort.RequiredStars);
}

TEST(MissionContainer, TwelveMissionsAreEntriesZeroToEleven) {
  std::string missions;
  for (int n = 1; n <= 12; ++n) {
    char scene[32];
    std::snprintf(scene, sizeof scene, "Mission %02d", n);
    missions += Mission(scene);
    if (n % 4 == 0) missions += "<!-- chapter break -->\n  ";  // comments between entries shift nothing
  }
  const auto catalogue = bm::MissionContainer::Parse(Catalogue(missions), "Missions");
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->Count(), 12);
  EXPECT_EQ(catalogue->At(0).name, "Mission 01");
  EXPECT_EQ(catalogue->At(8).name, "Mission 09");
  EXPECT_EQ(catalogue->At(11).name, "Mission 12");
}

TEST(MissionContainer, IndexOutsideTheCatalogueGivesAnEmptyMissionWithoutReward) {
  const auto catalogue = bm::MissionContainer::Parse(Catalogue(Mission("Only")), "Missions");
  ASSERT_TRUE(catalogue);
  for (int index : {-1, 1, 20}) {
    Warnings errors;
    const bm::MissionItem& item = catalogue->At(index);
    EXPECT_EQ(item.reward, "NULL");
    EXPECT_EQ(item.xp, 0);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(std::to_string(index)), std::string::npos);
  }
}

struct MalformedCase {
  const char* label;
  std::string xml;
  std::vector<std::string> mentions;  // all must appear in the one warning
};

TEST(MissionContainer, MalformedFilesAreRejectedWithOneWarning) {
  const std::string good = Mission("Fine");
  const std::vector<MalformedCase> cases = {
      {"not XML", Catalogue(good) + "</Extra>", {"line 1"}},
      {"other root", "<ShipCollection><Missions/></ShipCollection>", {"<ShipCollection>"}},
      {"no Missions", "<MissionCollection><Mission/></MissionCollection>", {"<Missions>"}},
      {"no reward",
       Catalogue(good + R"(<Mission name="a" info="b" recomendedVessel="c"><XP>1</XP>)"
                        "<RequiredStars>0</RequiredStars></Mission>"),
       {"entry 1", "\"reward\""}},
      {"double m spelling",
       Catalogue(R"(<Mission name="a" info="b" recommendedVessel="c" reward="NULL"><XP>1</XP>)"
                 "<RequiredStars>0</RequiredStars></Mission>"),
       {"entry 0", "\"recomendedVessel\""}},
      {"no XP", Catalogue(Mission("a", "NULL", "<RequiredStars>0</RequiredStars>")), {"entry 0", "<XP>"}},
      {"no stars", Catalogue(Mission("a", "NULL", "<XP>5</XP>")), {"<RequiredStars>"}},
      {"text XP",
       Catalogue(good + good + Mission("a", "NULL", "<XP>lots</XP><RequiredStars>0</RequiredStars>")),
       {"entry 2", "<XP>", "lots"}},
      {"decimal XP", Catalogue(Mission("a", "NULL", "<XP>1.5</XP><RequiredStars>0</RequiredStars>")), {"<XP>"}},
      {"huge XP", Catalogue(Mission("a", "NULL", "<XP>99999999999</XP><RequiredStars>0</RequiredStars>")), {"<XP>"}},
      {"XP that would overflow a vessel's total",
       Catalogue(Mission("a", "NULL", "<XP>2147483647</XP><RequiredStars>0</RequiredStars>")),
       {"<XP> 2147483647 outside 0 to 100000"}},
      {"negative XP", Catalogue(Mission("a", "NULL", "<XP>-5</XP><RequiredStars>0</RequiredStars>")),
       {"<XP> -5 outside"}},
      {"empty stars",
       Catalogue(Mission("a", "NULL", "<XP>1</XP><RequiredStars> </RequiredStars>")),
       {"<RequiredStars>"}},
      {"foreign element", Catalogue(good + "<Note>later</Note>"), {"entry 1", "<Note>"}},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.label);
    Warnings warnings;
    EXPECT_FALSE(bm::MissionContainer::Parse(c.xml, "Missions"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("\"Missions\""), std::string::npos) << warnings.lines[0];
    for (const std::string& mention : c.mentions)
      EXPECT_NE(warnings.lines[0].find(mention), std::string::npos) << warnings.lines[0];
  }
}

TEST(MissionContainer, MissingResourceLoadsNothing) {
  bm::LogCapture silence({});
  EXPECT_FALSE(bm::MissionContainer::Load("NoSuchMissionCatalogue"));
}

}  // namespace
