// The window's command-line flags, and a windowed run that writes a picture
// on SDL's offscreen driver (no display needed).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

TEST(WindowFlags, ReadPictureAndStartOverrides) {
  // Both spellings are used, `--hour=20.5` and `--frames 5`.
  auto p = ParseCommandLine({"--screenshot", "shot.png", "--frames", "5", "--stats", "--hour=20.5", "--weather",
                             "Default", "--fullscreen"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.screenshot, "shot.png");
  EXPECT_TRUE(p.options.stats);
  EXPECT_TRUE(p.options.fullscreen);
  EXPECT_FLOAT_EQ(*p.options.hour, 20.5f);
  EXPECT_EQ(p.options.weather, "DEFAULT") << "weather names in any case";
  // Hours beyond either end, an hour that is no number, an unknown weather, an empty file name and
  // a value for a plain switch. The last has one element, hence the size check in the message.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--hour", "25"}, {"--hour", "-1"}, {"--hour", "noon"}, {"--weather", "FOGGY"}, {"--screenshot", ""},
           {"--stats=yes"}})
    EXPECT_NE(ParseCommandLine(bad).error, "") << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
  EXPECT_NE(UsageText().find("raise the anchor"), std::string::npos) << "the keys are listed";
}

// `env` stands before the program in the shell command, so its setting holds for that run alone.
// The text is appended to `output`, and a caller that wants one run's text clears it in between.
int RunBrinmoorWith(const std::string& env, const std::string& args, std::string* output) {
  std::string text;
  const int status = bm::testing::RunCommand(env + " " + BM_BRINMOOR_EXE + " " + args + " 2>&1", &text);
  *output += text;
  return status;
}

// At the first level (a fresh store's) the scene is drawn at half the window's
// lines and scaled up; the picture still has the window's size.
TEST(WindowFlags, ScreenshotRunWritesAPictureOfTheWindowSize) {
  const auto png = std::filesystem::path(BM_TEST_BINARY_DIR) / "window-flags-shot.png";
  const auto data = std::filesystem::path(BM_TEST_BINARY_DIR) / "window-flags-data";
  std::filesystem::remove(png);
  // A store left by an earlier run could hold another level, and the scene size expected below
  // would be wrong.
  std::filesystem::remove_all(data);
  std::string out;
  ASSERT_EQ(RunBrinmoorWith("SDL_VIDEODRIVER=offscreen",
                            "--frames 14 --stats --screenshot " + png.string() + " --data-dir " + data.string(), &out),
            0)
      << out;
  // 640x360 is half of 1280x720 each way, a quarter of the pixels.
  EXPECT_NE(out.find("scene drawn at 640x360, scaled up to the window"), std::string::npos) << out;
  EXPECT_NE(out.find(" upscale "), std::string::npos) << "the upscaling pass is timed: " << out;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << out;
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  stbi_image_free(pixels);
  std::filesystem::remove(png);
}

TEST(WindowFlags, NoGlWindowIsAClearMessageAndAnExitStatus) {
  std::string out;
  // No window is status 3, apart from the 2 that flags which do not go together give below.
  EXPECT_EQ(RunBrinmoorWith("SDL_VIDEODRIVER=no-such-driver", "--frames 1", &out), 3);
  EXPECT_NE(out.find("cannot open a window with OpenGL 3.3"), std::string::npos) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(RunBrinmoorWith("", "--headless --stats", &out), 2) << out;
}

}  // namespace
}  // namespace bm
