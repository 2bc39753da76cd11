// The real program, run as a player's script would run it, checked through the
// run summary it writes (--summary), not through its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "headless-run";

// Standard error is folded into standard output, so the tests can look for error messages and the
// summary in the same text.
int RunBrinmoor(const std::string& args, std::string* out = nullptr) {
  return bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " " + args + " 2>&1", out);
}

// A file that cannot be opened gives an empty string, which callers take as a run that wrote no
// summary.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with --summary into a file of its own; the summary's text.
std::string SummaryOf(const std::string& args, const std::string& name, std::string* out) {
  std::filesystem::create_directories(kOut);
  const auto file = kOut / (name + ".json");
  // A summary left by an earlier run would otherwise be read as this run's result if the program
  // failed before writing its own.
  std::filesystem::remove(file);
  // Each name has its own data folder, so runs under different names share no stored state. A
  // failed run is reported with its output, so `out` must not be null, and the function still
  // returns whatever was written.
  EXPECT_EQ(RunBrinmoor(args + " --data-dir " + (kOut / (name + "-data")).string() + " --summary " + file.string(), out),
            0)
      << *out;
  return ReadFile(file);
}

// The ordinary berths of a port, as the game scene builds them.
std::vector<Vec3> BerthsOf(const std::string& portPath) {
  LogCapture quiet{nullptr};
  SetStore(KeyValueStore::InMemory());
  std::vector<Vec3> berths;
  {
    // The scene is loaded in this process, and the engine lives only in this block, so it is gone
    // before the store is reset. The positions are copied out as plain vectors and outlive it. The
    // list stays empty if the world or the port is not found.
    Engine engine;
    if (!engine.LoadSceneNow("GameScene")) return berths;
    GameObject* world = FindGameObject("World");
    Transform* port = world ? world->transform().Find(portPath) : nullptr;
    for (int i = 0; port && i < port->childCount(); ++i)
      if (port->GetChild(i)->gameObject().name.starts_with("Berth_")) berths.push_back(port->GetChild(i)->position());
  }
  ResetStore();
  return berths;
}

TEST(HeadlessRun, FreeSailingFromDefaultRepeatsAndLiesAtItsBerth) {
  const std::string voyage = "--headless --seed 7 --free-sailing Default_Europe --seconds 60";
  std::string out;
  const std::string first = SummaryOf(voyage, "default-1", &out);
  const std::string second = SummaryOf(voyage, "default-2", &out);
  ASSERT_FALSE(first.empty()) << out;
  // The whole text is compared, so a difference in any field fails, not only one in the hash.
  EXPECT_EQ(first, second) << "the same command with the same seed is the same run";

  const Json s = Json::parse(first);
  EXPECT_EQ(s["scene"], "GameScene");
  // 60 s at 30 frames a second is 1800 frames; the set-up limit of 30 frames below is therefore
  // the first second.
  EXPECT_EQ(s["frames"], 1800);
  EXPECT_NEAR(s["time"].get<double>(), 60.0, 1e-6);
  ASSERT_TRUE(s["setUpTime"].is_number()) << "the scene was never set up: " << first;
  EXPECT_LE(s["setUpTime"].get<double>(), 1.0);
  EXPECT_LE(s["setUpFrame"].get<long>(), 30);
  EXPECT_EQ(s["vessel"], "greyhond");
  EXPECT_EQ(s["anchored"], false) << "the HUD raises the anchor once its ring has run, 5 s after the start";
  EXPECT_EQ(s["thrust"], "OFF");
  EXPECT_EQ(s["hull"], 100.0);
  EXPECT_EQ(s["errors"], 0);
  EXPECT_EQ(s["warnings"], 0);
  EXPECT_EQ(s["hash"].get<std::string>().size(), 16u);

  // At one of the berths the voyage may start from, a minute later; and at the
  // end of the first second, set up, at its berth, still at anchor.
  const auto berths = BerthsOf("EuropePorts/Default");
  // With no berths the distance below would stay at 1e9 and the ship would seem misplaced, when it
  // was the port that was not found.
  ASSERT_GE(berths.size(), 2u);
  // One second is 30 frames, well short of the 5 s after which the anchor comes up. The seed is
  // the same, so the set-up must fall on the same frame as in the long run.
  const Json early = Json::parse(SummaryOf("--headless --seed 7 --free-sailing Default_Europe --seconds 1", "default-1s", &out));
  EXPECT_EQ(early["anchored"], true) << early.dump();
  EXPECT_EQ(early["setUpFrame"], s["setUpFrame"]);
  for (const Json* summary : {&s, &early}) {
    const Json& p = (*summary)["position"];
    const Vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    float nearest = 1e9f;
    // Distance is measured on the water plane, x and z only; height has its own check below.
    for (const Vec3& b : berths) nearest = std::min(nearest, glm::length(Vec2(at.x - b.x, at.z - b.z)));
    EXPECT_LT(nearest, 2.0f) << summary->dump();
    EXPECT_LT(std::abs(at.y), 3.0f) << "afloat";
  }
}

TEST(HeadlessRun, SummaryGoesToStandardOutputOrSaysWhyItCannotBeWritten) {
  std::string out;
  ASSERT_EQ(RunBrinmoor("--headless --frames 45 --summary --data-dir " + (kOut / "stdout-data").string(), &out), 0);
  // The summary is the last line that starts with a brace, after whatever else the program
  // printed. The search finds the newline before it, so parsing starts one character later.
  const auto line = out.rfind("\n{");
  ASSERT_NE(line, std::string::npos) << out;
  // The last argument turns exceptions off: bad text gives a discarded value, and the test can
  // then show the output.
  const Json s = Json::parse(out.substr(line + 1), nullptr, false);
  ASSERT_FALSE(s.is_discarded()) << out;
  EXPECT_EQ(s["frames"], 45);
  EXPECT_NEAR(s["time"].get<double>(), 1.5, 1e-6);
  // Checks of later runs read these by name: they are there, whatever else is added.
  for (const char* name : {"scene", "setUpFrame", "setUpTime", "frames", "time", "vessel", "position", "heading",
                           "speedKnots", "thrust", "helm", "anchored", "hull", "warnings", "errors", "hash"})
    EXPECT_TRUE(s.contains(name)) << name;
  EXPECT_EQ(s["position"].size(), 3u);
  EXPECT_TRUE(s["heading"].is_number() && s["speedKnots"].is_number() && s["helm"].is_number()) << s.dump();

  // A scene without a ship or a set-up reads as null there, and the run goes on.
  ASSERT_EQ(RunBrinmoor("--headless --scene UiDemo --frames 3 --summary --data-dir " +
                            (kOut / "menu-data").string(), &out), 0) << out;
  const Json menu = Json::parse(out.substr(out.rfind("\n{") + 1), nullptr, false);
  EXPECT_EQ(menu["scene"], "UiDemo");
  EXPECT_TRUE(menu["setUpFrame"].is_null());
  EXPECT_TRUE(menu["vessel"].is_null());
  EXPECT_TRUE(menu["position"].is_null());

  // The folder is never created, so the file cannot be opened: the run itself works, yet the
  // program must exit with 1 and say why.
  EXPECT_EQ(RunBrinmoor("--headless --frames 1 --summary " + (kOut / "no-such-folder" / "s.json").string() +
                            " --data-dir " + (kOut / "stdout-data").string(), &out), 1);
  EXPECT_NE(out.find("cannot write the run summary"), std::string::npos) << out;
}

TEST(HeadlessRun, BadArgumentsPrintUsageAndFail) {
  std::string out;
  // Exit status 2 stands for arguments that do not parse, 1 for a run that was understood but
  // failed, such as a scene that does not exist.
  EXPECT_EQ(RunBrinmoor("--frames lots", &out), 2);
  EXPECT_NE(out.find("Usage: brinmoor"), std::string::npos);
  EXPECT_EQ(RunBrinmoor("--headless --scene NoSuchScene --frames 1", &out), 1);
  EXPECT_NE(out.find("NoSuchScene"), std::string::npos);
}

TEST(HeadlessRun, SecondsOfGameTimeAreWholeFramesEvenOverALongRun) {
  const struct {
    // At 30 frames a second 2000 s is 60000 frames, long enough for a rounding error added up
    // frame by frame to shift the count. 0.05 s is 1.5 frames and must run as 2.
    const char* seconds;
    long frames;
  } cases[] = {{"2000", 60000}, {"1", 30}, {"0.05", 2}};
  for (const auto& c : cases) {
    std::string out;
    // The three cases share one name, which works because the old summary is deleted before each
    // run. A run that wrote nothing parses to a discarded value, and the next check stops there.
    const Json s = Json::parse(SummaryOf(std::string("--headless --seconds ") + c.seconds, "seconds", &out), nullptr, false);
    ASSERT_TRUE(s.is_object()) << out;
    EXPECT_EQ(s["frames"], c.frames) << c.seconds << " s";
  }
}

}  // namespace
}  // namespace bm
