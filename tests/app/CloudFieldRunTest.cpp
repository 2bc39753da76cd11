// The clouds over the sea are the same from start to start: the game started
// twice in a window with one seed, hour and weather draws the same picture to
// the pixel, and at every graphics level the same clouds stand in the sky,
// however small the level draws the scene before spreading it over the window.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/PlayerPrefsManager.h"
#include "platform/store/Store.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

// The picture the game shows after the opening fade, started in a fresh data
// folder whose options hold graphics level `level`.
Picture SkyAtLevel(int level, const std::string& name) {
  const auto dir = std::filesystem::path(BM_TEST_BINARY_DIR) / "cloud-field" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The level as the options window keeps it.
  SetStore(KeyValueStore::Open(dir / "progress.sqlite3"));
  PlayerPrefsManager::SetGraphic(level);
  Store().Flush();
  ResetStore();
  const auto png = dir / "sky.png";
  std::string out;
  const int status = bm::testing::RunCommand(
      std::string("SDL_VIDEODRIVER=offscreen ") + BM_BRINMOOR_EXE +
          " --free-sailing Ocean_Europe --vessel greyhond --seed 3 --hour 12 --weather PARTLY_CLOUDY --frames 90"
          " --screenshot " + png.string() + " --data-dir " + dir.string() + " 2>&1",
      &out);
  EXPECT_EQ(status, 0) << out;
  Picture p;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 3);
  if (!pixels) {
    ADD_FAILURE() << "no picture at level " << level << ": " << out;
    return p;
  }
  p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
  stbi_image_free(pixels);
  return p;
}

// The share of the sky between the top panels, above the horizon, where the two
// pictures differ by more than a faint shade once each is softened over 5x5
// pixels (what is left of the scaling itself).
double SkyDiffering(const Picture& a, const Picture& b) {
  constexpr int kLeft = 340, kRight = 860, kTop = 100, kBottom = 270, kSoft = 2;
  const auto soft = [&](const Picture& p, int x, int y, int c) {
    int sum = 0;
    for (int dy = -kSoft; dy <= kSoft; ++dy)
      for (int dx = -kSoft; dx <= kSoft; ++dx)
        sum += p.rgb[(static_cast<std::size_t>(y + dy) * p.width + x + dx) * 3 + c];
    return sum / double((2 * kSoft + 1) * (2 * kSoft + 1));
  };
  int differing = 0, count = 0;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x, ++count) {
      double d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(soft(a, x, y, c) - soft(b, x, y, c));
      differing += d > 24;
    }
  return static_cast<double>(differing) / count;
}

TEST(CloudField, TwoStartsWithOneSeedShowTheSameCloudsAndSoDoesEveryLevel) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  const Picture fast = SkyAtLevel(0, "fast");
  const Picture again = SkyAtLevel(0, "fast-again");
  const Picture beautiful = SkyAtLevel(2, "beautiful");
  ASSERT_EQ(fast.width, 1280);
  ASSERT_EQ(fast.height, 720);
  ASSERT_EQ(beautiful.rgb.size(), fast.rgb.size());
  ASSERT_EQ(again.rgb.size(), fast.rgb.size());
  EXPECT_TRUE(again.rgb == fast.rgb) << "a second start with the same seed draws another picture";
  // Fast draws the scene at half the window's size: read at the detail of its own
  // pixels, its clouds would come out another shape than Beautiful's (2.3 % of
  // this sky differs then; 0.03 % when both read the window's detail).
  const double differing = SkyDiffering(fast, beautiful);
  std::printf("sky differing between Fast and Beautiful: %.3f %%\n", differing * 100);
  EXPECT_LT(differing, 0.004) << "the clouds at Fast are not those at Beautiful";
}

}  // namespace
}  // namespace bm
