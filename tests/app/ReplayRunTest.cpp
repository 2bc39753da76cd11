// --record and --replay through the real program: a scripted voyage recorded and
// replayed ends in the same run summary, hash and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "replay-run";

// Runs the program with `args` and returns its summary. `name` gives each run its own summary file
// and data directory, so no run sees what another one stored; seed and place are the same for all.
Json Summary(const std::string& args, const std::string& name) {
  std::filesystem::create_directories(kOut);
  const auto file = kOut / (name + ".json");
  // An old summary must go first, or a run that wrote none would be judged by the last one's.
  std::filesystem::remove(file);
  std::string out;
  const int status = bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --free-sailing Default_Europe --seed 7 --data-dir " +
                                                 (kOut / (name + "-data")).string() + " --summary " + file.string() +
                                                 " " + args + " 2>&1",
                                             &out);
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(status, 0) << out;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, and the check below can print the
  // program's output.
  Json j = Json::parse(text.str(), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << out;
  return j;
}

TEST(ReplayRun, ARecordedScriptReplayedHeadlessEndsInTheSameHash) {
  const auto script = kOut / "voyage.txt", recording = kOut / "voyage-recorded.txt";
  // Summary makes this directory too, but only after the script has to be written.
  std::filesystem::create_directories(kOut);
  // Each line is a frame number and an event. D is down from 400 to 520, 120 frames for the four
  // seconds, or 30 a second. The mouse lines follow although their frames are earlier, so the
  // order of lines need not be that of frames.
  std::ofstream(script) << "# ahead twice, then starboard helm for four seconds\n"
                           "200 key down W\n201 key up W\n205 key down W\n206 key up W\n"
                           "400 key down D\n520 key up D\n"
                           "450 mouse 600 400\n451 button down 0\n452 mouse 700 400\n453 button up 0\n"
                           "600 end\n";
  const Json scripted = Summary("--replay " + script.string() + " --record " + recording.string(), "scripted");
  const Json replayed = Summary("--replay " + recording.string(), "replayed");
  // As many frames with no input: the hashes must differ, or equal ones above would prove nothing.
  const Json idle = Summary("--frames 600", "idle");
  ASSERT_TRUE(scripted.contains("hash"));
  EXPECT_EQ(scripted["frames"], 600) << "a replay stops at the recording's end";
  EXPECT_EQ(scripted["thrust"], "MAX");
  EXPECT_GT(scripted["speedKnots"].get<double>(), 5);
  EXPECT_EQ(replayed["hash"], scripted["hash"]);
  EXPECT_EQ(replayed["frames"], scripted["frames"]);
  EXPECT_EQ(replayed["heading"], scripted["heading"]);
  EXPECT_NE(idle["hash"], scripted["hash"]) << "the input did sail the ship";
}

TEST(ReplayRun, AMissingOrUnwritableFileIsToldBeforeTheRun) {
  std::string out;
  // Status 2 is for a file named on the command line that cannot be used.
  EXPECT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --replay /nonexistent/x.txt 2>&1", &out), 2);
  EXPECT_NE(out.find("--replay: cannot read the input script /nonexistent/x.txt"), std::string::npos) << out;
  EXPECT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --frames 3 --data-dir " +
                                        (kOut / "unwritable-data").string() + " --record /nonexistent/r.txt 2>&1",
                                    &out),
            2);
  EXPECT_NE(out.find("--record: cannot write the recording /nonexistent/r.txt"), std::string::npos) << out;
}

}  // namespace
}  // namespace bm
