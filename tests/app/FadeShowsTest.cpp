// The fade that opens the game shows: a picture taken while it runs is dark,
// one taken after it is the clear scene (the blank image behind the scene
// stays black without hiding anything).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/RunCommand.h"

namespace bm {
namespace {

// Mean brightness (0..255) of a picture the game wrote after `frames` frames of
// a plain start at noon in sunshine; negative when no picture came.
double MeanBrightnessAfter(int frames) {
  const auto dir = std::filesystem::path(BM_TEST_BINARY_DIR) / "fade-shows";
  std::filesystem::create_directories(dir);
  const auto png = dir / ("frame-" + std::to_string(frames) + ".png");
  std::filesystem::remove(png);
  std::string out;
  const int status = bm::testing::RunCommand(
      std::string("SDL_VIDEODRIVER=offscreen ") + BM_BRINMOOR_EXE + " --free-sailing Default_Europe --seed 7 --hour 12 --weather SUNNY --frames " +
          std::to_string(frames) + " --screenshot " + png.string() + " --data-dir " + (dir / "data").string() + " 2>&1",
      &out);
  EXPECT_EQ(status, 0) << out;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 3);
  if (!pixels) {
    ADD_FAILURE() << "no picture after " << frames << " frames: " << out;
    return -1;
  }
  double sum = 0;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
  for (std::size_t i = 0; i < count; ++i) sum += pixels[i];
  stbi_image_free(pixels);
  return sum / static_cast<double>(count);
}

TEST(FadeShows, DarkWhileTheOpeningFadeRunsAndClearAfterIt) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  // The fade to clear starts a second after the fade object is made and takes
  // 46 frames: at frame 45 it is about four fifths black, by frame 120 done.
  const double during = MeanBrightnessAfter(45);
  const double after = MeanBrightnessAfter(120);
  std::printf("mean brightness mid-fade %.1f, after the fade %.1f\n", during, after);
  EXPECT_GT(after, 80) << "the scene at noon should be clear and bright after the fade";
  EXPECT_GT(during, 0) << "mid-fade the scene shows through";
  EXPECT_LT(during, after * 0.4) << "mid-fade the screen should be dark";
}

}  // namespace
}  // namespace bm
