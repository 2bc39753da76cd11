#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/Log.h"
#include "catalogue/ShipContainer.h"

namespace {

std::string Catalogue(const std::string& ships) {
  return "<?xml version=\"1.0\"?><ShipCollection><Ships>" + ships + "</Ships></ShipCollection>";
}

struct Warnings {
  std::vector<std::string> lines;
  bm::LogCapture capture{[this](bm::LogLevel level, std::string_view m) {
    if (level == bm::LogLevel::Warning) lines.emplace_back(m);
  }};
};

TEST(ShipContainer, ReadsEntriesInFileOrderWithMissingNumbersAtZero) {
  Warnings warnings;
  const auto catalogue = bm::ShipContainer::Parse(Catalogue(R"(
    <Ship name="derom"><Mass> 420000 </Mass><MaxSpeed>11.6</MaxSpeed><MaxDist>1500</MaxDist>
      <MassCapacity>5e4</MassCapacity></Ship>
    <Ship name="placy"><Mass>10500000</Mass><Colour>red</Colour><MaxSpeed>+13.5</MaxSpeed></Ship>)"),
                                                  "test");
  ASSERT_TRUE(catalogue);
  EXPECT_TRUE(warnings.lines.empty());
  ASSERT_EQ(catalogue->ships.size(), 2u);
  const bm::ShipItem& derom = catalogue->ships[0];
  EXPECT_EQ(derom.name, "derom");
  EXPECT_FLOAT_EQ(derom.mass, 420000.0f);
  EXPECT_FLOAT_EQ(derom.maxSpeed, 11.6f);
  EXPECT_FLOAT_EQ(derom.maxDist, 1500.0f);
  EXPECT_FLOAT_EQ(derom.massCapacity, 50000.0f);
  const bm::ShipItem& placy = catalogue->ships[1];
  EXPECT_EQ(placy.name, "placy");
  EXPECT_FLOAT_EQ(placy.maxSpeed, 13.5f);
  EXPECT_EQ(placy.maxDist, 0.0f);
  EXPECT_EQ(placy.massCapacity, 0.0f);
}

TEST(ShipContainer, FindTakesTheFirstExactMatch) {
  const auto catalogue = bm::ShipContainer::Parse(Catalogue(R"(
    <Ship name="greyhond"><Mass>1</Mass></Ship>
    <Ship name="greyhond"><Mass>2</Mass></Ship>
    <Ship name="Derom"><Mass>3</Mass></Ship>)"),
                                                  "test");
  ASSERT_TRUE(catalogue);
  const bm::ShipItem* greyhond = catalogue->Find("greyhond");
  ASSERT_NE(greyhond, nullptr);
  EXPECT_EQ(greyhond->mass, 1.0f);
  EXPECT_EQ(catalogue->Find("derom"), nullptr);
  EXPECT_EQ(catalogue->Find("greyhond "), nullptr);
  EXPECT_EQ(catalogue->Find(""), nullptr);
}

TEST(ShipContainer, EmptyShipsElementIsAnEmptyCatalogue) {
  const auto catalogue = bm::ShipContainer::Parse(Catalogue(""), "test");
  ASSERT_TRUE(catalogue);
  EXPECT_TRUE(catalogue->ships.empty());
  EXPECT_EQ(catalogue->Find("greyhond"), nullptr);
}

struct MalformedCase {
  const char* label;
  std::string xml;
  std::vector<std::string> mentions;  // all must appear in the one warning
};

TEST(ShipContainer, MalformedFilesAreRejectedWithOneWarning) {
  const std::vector<MalformedCase> cases = {
      {"not XML", "<ShipCollection><Ships>", {"line 1, column 23"}},
      {"a mismatched end tag", "<ShipCollection>\n  <Ships>\n    <Ship name=\"a\"></Shp>\n  </Ships>\n</ShipCollection>",
       {"line 3, column 22"}},
      {"empty text", "", {"no root element"}},
      {"other root", "<MissionCollection><Ships/></MissionCollection>", {"<MissionCollection>"}},
      {"no Ships", "<ShipCollection/>", {"<Ships>"}},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.label);
    Warnings warnings;
    EXPECT_FALSE(bm::ShipContainer::Parse(c.xml, "assets/Ships.xml"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("assets/Ships.xml"), std::string::npos) << warnings.lines[0];
    for (const std::string& mention : c.mentions)
      EXPECT_NE(warnings.lines[0].find(mention), std::string::npos) << warnings.lines[0];
  }
}

// One bad entry between two good ones: it alone is skipped, with one warning
// naming the file, the entry and the fault.
TEST(ShipContainer, AMalformedShipIsSkippedAndTheOthersLoad) {
  const std::vector<MalformedCase> cases = {
      {"nameless ship", R"(<Ship><Mass>2</Mass></Ship>)", {"Ship[1]", "\"name\""}},
      {"text mass", R"(<Ship name="bad"><Mass>heavy</Mass></Ship>)", {"Ship[1] \"bad\"", "<Mass>", "heavy"}},
      {"comma decimal", R"(<Ship name="bad"><MaxSpeed>11,6</MaxSpeed></Ship>)", {"\"bad\"", "<MaxSpeed>", "11,6"}},
      {"grouped digits", R"(<Ship name="bad"><Mass>420 000</Mass></Ship>)", {"\"bad\"", "<Mass>"}},
      {"empty number", R"(<Ship name="bad"><MaxDist/></Ship>)", {"\"bad\"", "<MaxDist>"}},
      {"infinite mass", R"(<Ship name="bad"><Mass>inf</Mass></Ship>)", {"<Mass>", "inf"}},
      {"not a number", R"(<Ship name="bad"><Mass>NaN</Mass></Ship>)", {"<Mass>", "NaN"}},
      {"bad last number", R"(<Ship name="bad"><Mass>5</Mass><MassCapacity>lots</MassCapacity></Ship>)",
       {"\"bad\"", "<MassCapacity>"}},
      {"astern top speed", R"(<Ship name="bad"><Mass>5</Mass><MaxSpeed>-50</MaxSpeed></Ship>)",
       {"\"bad\"", "<MaxSpeed> -50 outside 0.1 to 100"}},
      {"no top speed", R"(<Ship name="bad"><Mass>5</Mass><MaxSpeed>0</MaxSpeed></Ship>)", {"<MaxSpeed> 0 outside"}},
      {"weightless", R"(<Ship name="bad"><Mass>0</Mass><MaxSpeed>10</MaxSpeed></Ship>)", {"<Mass> 0 outside 1 to"}},
      {"heavier than any ship", R"(<Ship name="bad"><Mass>1e12</Mass></Ship>)", {"<Mass> 1e+12 outside"}},
      {"negative range", R"(<Ship name="bad"><Mass>5</Mass><MaxDist>-1</MaxDist></Ship>)", {"<MaxDist> -1 outside"}},
      {"negative cargo", R"(<Ship name="bad"><Mass>5</Mass><MassCapacity>-3</MassCapacity></Ship>)",
       {"<MassCapacity> -3 outside"}},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.label);
    Warnings warnings;
    const auto catalogue = bm::ShipContainer::Parse(
        Catalogue("<Ship name=\"first\"><Mass>1</Mass></Ship>\n" + c.xml + "\n<Ship name=\"last\"><Mass>3</Mass></Ship>"),
        "assets/Ships.xml");
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->ships.size(), 2u);
    EXPECT_EQ(catalogue->ships[0].name, "first");
    EXPECT_EQ(catalogue->ships[1].name, "last");
    EXPECT_FLOAT_EQ(catalogue->ships[1].mass, 3.0f);
    EXPECT_EQ(catalogue->Find("bad"), nullptr) << "no half-read entry";
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("assets/Ships.xml"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find("line 2"), std::string::npos) << warnings.lines[0];
    for (const std::string& mention : c.mentions)
      EXPECT_NE(warnings.lines[0].find(mention), std::string::npos) << warnings.lines[0];
  }
}

TEST(ShipContainer, TheGamesReaderNamesTheCatalogueFileItSkipsAnEntryOf) {
  const auto root = std::filesystem::path(BM_TEST_BINARY_DIR) / "ship-catalogue-assets";
  std::filesystem::create_directories(root);
  std::ofstream(root / "Ships.xml") << Catalogue(R"(<Ship name="derom"><Mass>4,2</Mass></Ship>
    <Ship name="greyhond"><Mass>80000</Mass><MaxSpeed>22</MaxSpeed></Ship>)");
  const auto previous = bm::Resources::AssetRoot();
  bm::Resources::SetAssetRoot(root);
  Warnings warnings;
  const auto catalogue = bm::ShipContainer::Load("Ships");
  bm::Resources::SetAssetRoot(previous);
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->ships.size(), 1u);
  EXPECT_EQ(catalogue->ships[0].name, "greyhond");
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0].rfind("assets/Ships.xml: Ship[0] \"derom\" (line 1) skipped: <Mass>", 0), 0u)
      << warnings.lines[0];
}

TEST(ShipContainer, MissingResourceLoadsNothing) {
  bm::LogCapture silence({});
  EXPECT_FALSE(bm::ShipContainer::Load("NoSuchShipCatalogue"));
}

TEST(ShipContainer, GameCatalogueHasEveryVessel) {
  Warnings warnings;
  const auto catalogue = bm::ShipContainer::Load("Ships");
  ASSERT_TRUE(catalogue);
  EXPECT_TRUE(warnings.lines.empty());
  EXPECT_EQ(catalogue->ships.size(), 11u);
  for (const char* id : {"aa_veta", "derom", "emma_jearsk", "greyhond", "griffin", "hadri", "isar_way", "placy",
                         "rms_tatinic", "serendipity", "silver_lining"}) {
    SCOPED_TRACE(id);
    const bm::ShipItem* ship = catalogue->Find(id);
    ASSERT_NE(ship, nullptr);
    EXPECT_GT(ship->mass, 0.0f);
    EXPECT_GT(ship->maxSpeed, 0.0f);
  }
  // The liner is the largest vessel of the fleet.
  for (const bm::ShipItem& ship : catalogue->ships)
    EXPECT_LE(ship.mass, catalogue->Find("rms_tatinic")->mass) << ship.name;
}

}  // namespace
