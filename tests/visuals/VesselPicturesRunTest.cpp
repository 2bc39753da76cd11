// The vessels' portraits as a player's machine makes them: the real program opens
// the menu in a window (SDL's offscreen driver), draws each vessel's picture from
// its model and keeps it in the data folder; the next start reads them back, a
// damaged one is drawn again without a word to the player, and a changed model
// gets a new picture. Headless runs draw nothing and end where the window ends.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "support/AssetsCopy.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kVessels{"greyhond",    "derom",         "griffin",     "emma_jearsk",
                                        "rms_tatinic", "aa_veta",       "isar_way",    "placy",
                                        "silver_lining", "serendipity", "hadri"};

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // top row first
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Image ReadPng(const fs::path& file) {
  Image image;
  int channels = 0;
  if (stbi_uc* p = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 3)) {
    image.rgb.assign(p, p + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(p);
  }
  return image;
}

class VesselPicturesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  }

  // Runs the program on the copy's assets and data folder; the summary, or null.
  Json Run(const std::string& args, bool window = true) {
    std::string out;
    // A small window, unless a picture of the menu is asked for: the portraits
    // are drawn at their own size whatever the window's.
    const bool small = window && args.find("--screenshot") == std::string::npos;
    const std::string command = (window ? "SDL_VIDEODRIVER=offscreen " : "") +
                                assets_.Command(args + (small ? " --window 640x360" : "") + " --summary");
    EXPECT_EQ(bm::testing::RunCommand(command, &out), 0) << out;
    output_ = out;
    const auto line = out.rfind("\n{");
    if (line == std::string::npos) {
      ADD_FAILURE() << "no summary: " << out;
      return Json();
    }
    return Json::parse(out.substr(line + 1), nullptr, false);
  }

  // The kept pictures by vessel: file name and picture.
  std::map<std::string, fs::path> Kept() const {
    std::map<std::string, fs::path> kept;
    const fs::path folder = assets_.data() / "pictures";
    if (!fs::exists(folder)) return kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      for (const std::string& v : kVessels)
        if (name.starts_with("vessel-" + v + "-") && name.size() == ("vessel-" + v + "-").size() + 20)
          kept[v] = entry.path();
    }
    return kept;
  }

  bm::testing::AssetsCopy assets_;
  std::string output_;
};

// Where the vessel stands in a portrait: the pixels that stand out from their
// row's background (the sea and the sky change only from row to row).
struct Subject {
  int pixels = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Subject SubjectOf(const Image& image) {
  Subject s;
  constexpr int kEdge = 12;  // columns at each side that show the row's sea or sky
  for (int y = 0; y < image.height; ++y) {
    std::vector<int> row(image.width);
    for (int x = 0; x < image.width; ++x) row[x] = image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2];
    std::vector<int> edges(row.begin(), row.begin() + kEdge);
    edges.insert(edges.end(), row.end() - kEdge, row.end());
    std::nth_element(edges.begin(), edges.begin() + kEdge, edges.end());
    const int background = edges[kEdge];
    for (int x = 0; x < image.width; ++x)
      if (std::abs(row[x] - background) > 60) {
        ++s.pixels;
        s.left = std::min(s.left, x);
        s.right = std::max(s.right, x);
        s.top = std::min(s.top, y);
        s.bottom = std::max(s.bottom, y);
      }
  }
  return s;
}

double MeanDifference(const Image& a, const Image& b) {
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

TEST_F(VesselPicturesRun, TheMenuDrawsEachVesselFromItsModelKeepsItAndDrawsAgainOnlyWhatChanged) {
  // A fresh store: the menu opens (with the news, once), and within its first
  // second every portrait is drawn.
  const Json first = Run("--frames 90");
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first["menu"], "News");
  EXPECT_EQ(first["pictures"], Json({{"ready", 11}, {"drawn", 11}, {"waiting", 0}})) << output_;
  EXPECT_EQ(first["errors"], 0) << output_;
  EXPECT_EQ(first["warnings"], 0) << output_;

  std::map<std::string, fs::path> kept = Kept();
  ASSERT_EQ(kept.size(), kVessels.size());
  std::map<std::string, Image> pictures;
  for (const auto& [vessel, file] : kept) {
    SCOPED_TRACE(vessel);
    Image p = ReadPng(file);
    ASSERT_EQ(p.width, 480);
    ASSERT_EQ(p.height, 270);
    // The vessel fills the picture without being cut at its edges.
    const Subject s = SubjectOf(p);
    EXPECT_GT(s.pixels, p.width * p.height / 30) << "hardly more than the sea and the sky";
    EXPECT_GT(s.right - s.left, p.width * 6 / 10) << "too small in its frame";
    EXPECT_GT(s.left, 2);
    EXPECT_LT(s.right, p.width - 3);
    EXPECT_GT(s.top, 2);
    EXPECT_LT(s.bottom, p.height - 3);
    pictures[vessel] = std::move(p);
  }
  for (auto a = pictures.begin(); a != pictures.end(); ++a)
    for (auto b = std::next(a); b != pictures.end(); ++b)
      EXPECT_GT(MeanDifference(a->second, b->second), 1.5) << a->first << " and " << b->first << " look alike";

  // The next start reads them back: nothing is drawn, and the vessel buttons show
  // them (the pilot boat's red hull on her button, top left of the list).
  const std::string screenshot = (assets_.data() / "menu.png").string();
  const Json second = Run("--frames 90 --screenshot '" + screenshot + "'");
  EXPECT_EQ(second["menu"], "Main");
  EXPECT_EQ(second["pictures"], Json({{"ready", 11}, {"drawn", 0}, {"waiting", 0}})) << output_;
  const Image menu = ReadPng(screenshot);
  ASSERT_EQ(menu.width, 1280);
  int red = 0;
  for (int y = 129; y < 182; ++y)
    for (int x = 37; x < 131; ++x) red += menu.At(x, y)[0] > menu.At(x, y)[2] + 60;
  EXPECT_GT(red, 150) << "the pilot boat's button does not show her portrait";
  EXPECT_EQ(Kept(), kept) << "kept pictures were written again";

  // A damaged file, and one cut short, are drawn again; the player sees no error.
  std::ofstream(kept["derom"], std::ios::binary | std::ios::trunc) << "not a picture at all";
  fs::resize_file(kept["hadri"], fs::file_size(kept["hadri"]) / 2);
  const Json third = Run("--frames 40");
  EXPECT_EQ(third["pictures"], Json({{"ready", 11}, {"drawn", 2}, {"waiting", 0}})) << output_;
  EXPECT_EQ(third["errors"], 0) << output_;
  EXPECT_EQ(third["warnings"], 0) << output_;
  for (const char* vessel : {"derom", "hadri"})
    EXPECT_LT(MeanDifference(ReadPng(kept[vessel]), pictures[vessel]), 0.5) << vessel << " is not whole again";

  // A changed model is drawn anew, and its old picture goes.
  std::string greyhond = assets_.Read("Ships/greyhond.json");
  const std::string red_hull = "\"hullColor\": [0.85, 0.2, 0.1, 1]";
  ASSERT_NE(greyhond.find(red_hull), std::string::npos);
  greyhond.replace(greyhond.find(red_hull), red_hull.size(), "\"hullColor\": [0.1, 0.6, 0.2, 1]");
  assets_.Write("Ships/greyhond.json", greyhond);
  const Json fourth = Run("--frames 40");
  EXPECT_EQ(fourth["pictures"], Json({{"ready", 11}, {"drawn", 1}, {"waiting", 0}})) << output_;
  const std::map<std::string, fs::path> now = Kept();
  ASSERT_TRUE(now.contains("greyhond"));
  EXPECT_NE(now.at("greyhond"), kept["greyhond"]);
  EXPECT_FALSE(fs::exists(kept["greyhond"]));
  EXPECT_GT(MeanDifference(ReadPng(now.at("greyhond")), pictures["greyhond"]), 1.0) << "the green hull does not show";
}

TEST_F(VesselPicturesRun, HeadlessNothingIsDrawnAndTheMenuEndsWhereTheWindowEnds) {
  const Json headless = Run("--headless --seed 5 --frames 60", false);
  EXPECT_EQ(headless["pictures"], Json({{"ready", 0}, {"drawn", 0}, {"waiting", 11}}));
  EXPECT_TRUE(Kept().empty());
  fs::remove_all(assets_.data());  // the same fresh store again
  const Json window = Run("--seed 5 --frames 60");
  EXPECT_EQ(window["pictures"]["drawn"], 11);
  EXPECT_EQ(window["hash"], headless["hash"]) << "drawing the pictures moved the menu's scene";
  EXPECT_EQ(window["menu"], headless["menu"]);
}

}  // namespace
}  // namespace bm
