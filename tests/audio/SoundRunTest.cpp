// The game's sound as a player's run meets it: headless, in a window on a machine
// without a sound card, and in a window with one (OpenAL's own silent device
// stands in for the card), each read from the run summary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Fields.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "sound-run";

struct GameRun {
  int status = -1;
  std::string output;
  Json summary;
};

GameRun Brinmoor(const std::string& env, const std::string& args, const std::string& name) {
  std::filesystem::create_directories(kOut);
  GameRun run;
  run.status = bm::testing::RunCommand(env + " " + BM_BRINMOOR_EXE + " " + args + " --data-dir " +
                                           (kOut / (name + "-data")).string() + " 2>&1",
                                       &run.output);
  if (const auto line = run.output.rfind("\n{"); line != std::string::npos)
    run.summary = Json::parse(run.output.substr(line + 1), nullptr, false);
  return run;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void ExpectCleanSoundingRun(const GameRun& run, const std::string& output) {
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.summary.is_object()) << run.output;
  EXPECT_EQ(run.summary["soundOutput"], output) << run.output;
  EXPECT_EQ(run.summary["warnings"], 0) << run.output;
  EXPECT_EQ(run.summary["errors"], 0) << run.output;
  ASSERT_TRUE(run.summary["sounds"].is_object()) << run.output;  // the manager is there
  EXPECT_EQ(run.summary["engineSound"]["playing"], true) << run.output;
}

const std::string kVoyage = "--frames 60 --seed 3 --free-sailing Default_Europe --under-way --summary";

TEST(SoundRun, HeadlessTheGameRunsSilentWithItsSoundsGoingOn) {
  const GameRun run = Brinmoor("", "--headless " + kVoyage, "headless");
  ExpectCleanSoundingRun(run, "null");
  EXPECT_EQ(Count(run.output, "sound:"), 0) << "headless runs do not look for a card";
}

TEST(SoundRun, AWindowWithoutASoundCardSaysSoOnceAndPlaysOnSilently) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  // A driver list that names no driver leaves OpenAL without a device, as a
  // machine without a card does.
  const GameRun run = Brinmoor("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=none", kVoyage, "no-card");
  ExpectCleanSoundingRun(run, "null");
  EXPECT_EQ(Count(run.output, "sound: no sound device could be opened"), 1) << run.output;
  EXPECT_EQ(Count(run.output, "ALSA lib"), 0) << run.output;
}

// The player sounds the horn (H) at frame 40; at frame 60 it still blows.
TEST(SoundRun, AWindowWithASoundDevicePlaysTheHornOnIt) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  std::filesystem::create_directories(kOut);
  const std::filesystem::path keys = kOut / "horn.txt";
  std::ofstream(keys) << "40 key down H\n41 key up H\n";
  const GameRun run =
      Brinmoor("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null", kVoyage + " --replay " + keys.string(), "device");
  ExpectCleanSoundingRun(run, "openal");
  EXPECT_EQ(Count(run.output, "sound:"), 0) << run.output;
  const Json& effects = run.summary["sounds"]["effects"];
  EXPECT_TRUE(effects["clip"] == "Effects/HornA" || effects["clip"] == "Effects/HornB") << effects.dump();
  EXPECT_EQ(effects["playing"], true) << effects.dump();
}

TEST(SoundRun, ClipsAreWrittenAsWaveFilesAndBadArgumentsAreRefused) {
  const std::filesystem::path dir = kOut / "clips";
  std::filesystem::remove_all(dir);
  std::string out;
  ASSERT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " clips --out " + dir.string() +
                                        " --only Effects/ShipBell 2>&1",
                                    &out),
            0)
      << out;
  const std::filesystem::path wav = dir / "Effects" / "ShipBell.wav";
  ASSERT_TRUE(std::filesystem::exists(wav)) << out;
  std::ifstream file(wav, std::ios::binary);
  char head[12] = {};
  file.read(head, sizeof head);
  EXPECT_EQ(std::string(head, 4), "RIFF");
  EXPECT_EQ(std::string(head + 8, 4), "WAVE");
  // 4.2 s of 16-bit mono at 32 kHz after the 44-byte header.
  EXPECT_EQ(std::filesystem::file_size(wav), 44u + 2u * 134400u);
  EXPECT_NE(out.find("Effects/ShipBell"), std::string::npos) << out;

  for (const char* bad : {" clips", " clips --out", " clips --loud", " clips --out x --only No/Such"})
    EXPECT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + bad + " 2>&1", &out), 2) << bad << ": " << out;
}

}  // namespace
}  // namespace bm
