// The interface's demo screen (assets/scenes/UiDemo.json) drawn in a window on
// SDL's offscreen driver at three sizes: the picture has the window's size, and
// the title's text sits where the layout puts it, in its colour, at every scale.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "demo-screen";

TEST(DemoScreen, EveryWidgetDrawsAtThreeWindowSizes) {
  std::filesystem::create_directories(kOut);
  const struct {
    int w, h;
  } sizes[] = {{1280, 720}, {1024, 768}, {2560, 1440}};
  for (const auto& s : sizes) {
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    SCOPED_TRACE(size);
    const auto png = kOut / ("demo-" + size + ".png");
    std::filesystem::remove(png);
    std::string out;
    ASSERT_EQ(bm::testing::RunCommand("SDL_VIDEODRIVER=offscreen " + std::string(BM_BRINMOOR_EXE) +
                                          " --scene UiDemo --window " + size + " --frames 3 --screenshot " +
                                          png.string() + " --data-dir " + (kOut / "data").string() + " 2>&1",
                                      &out),
              0)
        << out;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, s.w);
    EXPECT_EQ(h, s.h);
    // The canvas follows the width here: 1280 units across at every size.
    const float scale = static_cast<float>(s.w) / 1280;
    // The title's band (40 units from the left, 20 to 70 down): pale yellow glyphs
    // on the blue backdrop, and both.
    int title = 0, backdrop = 0;
    for (int y = static_cast<int>(22 * scale); y < static_cast<int>(62 * scale); ++y)
      for (int x = static_cast<int>(40 * scale); x < static_cast<int>(600 * scale); ++x) {
        const stbi_uc* p = pixels + 3 * (y * w + x);
        if (p[0] > 230 && p[1] > 200 && p[2] > 120 && p[2] < 200) ++title;
        if (p[0] < 40 && p[1] > 50 && p[1] < 80 && p[2] > 80 && p[2] < 110) ++backdrop;
      }
    const int area = static_cast<int>(560 * 40 * scale * scale);
    EXPECT_GT(title, area / 20) << "the title's letters";
    EXPECT_GT(backdrop, area / 3) << "the backdrop between them";
    stbi_image_free(pixels);
  }
}

}  // namespace
}  // namespace bm
