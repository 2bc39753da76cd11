#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "app/PlayerControls.h"
#include "app/RecordedRun.h"
#include "app/RunSummary.h"
#include "app/StartOverrides.h"
#include "app/WindowedGame.h"
#include "missions/MissionAutopilot.h"
#include "missions/MissionManagerNew.h"
#include "missions/MissionOutcome.h"
#include "instruments/NmeaFeed.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/services/GamesServices.h"
#include "platform/services/ServiceAnswers.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Store.h"
#include "scene/Loader.h"
#include "scene/VoyageChoice.h"

namespace bm {

// Game seconds a result window needs to record its award.
constexpr double kResultWindowSeconds = 3;

long RunHeadlessFrames(Engine& engine, const LaunchOptions& options, const StartOverrides* overrides,
                       const RecordedRun* recorded) {
  // The game clock is a float sum of frame times and drifts a little below the
  // mark over a long run (2000 s: 60,000 frames, not 60,001), so the mark counts as
  // reached within a quarter of a frame.
  constexpr double kSlack = kHeadlessFrameSeconds / 4;
  long frames = 0;
  double resultShownAt = -1;
  while (!engine.quitRequested()) {
    // The result window records its award while its bar fills and its stars pop
    // in; the autopilot's run ends once that is done.
    if (options.autopilot && resultShownAt < 0 && CurrentMissionOutcome() != MissionOutcome::NONE)
      resultShownAt = engine.time();
    if (resultShownAt >= 0 && engine.time() >= resultShownAt + kResultWindowSeconds) break;
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine.time() + kSlack >= *options.seconds) break;
    engine.Frame(recorded ? recorded->FrameSeconds(frames + 1, kHeadlessFrameSeconds) : kHeadlessFrameSeconds);
    if (overrides) overrides->AfterFrame(engine);
    ++frames;
  }
  return frames;
}

namespace {

// Wall and processor time since it was made.
struct RunClock {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t processor = std::clock();
  double WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  }
  double ProcessorSeconds() const { return static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC; }
};

// How fast the headless run went: game seconds per wall second.
void PrintRunSpeed(double gameSeconds, const RunClock& clock) {
  const double wall = clock.WallSeconds(), processor = clock.ProcessorSeconds();
  std::printf("brinmoor: %.2f s of game time in %.2f s of wall time (%.0fx real time), %.2f s of processor time\n",
              gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0, processor);
}

// The autopilot's run as its exit status: 0 completed, 3 the ship lost, 4 out of
// time; with the mission's game time.
int ReportAutopilot() {
  const MissionOutcome outcome = CurrentMissionOutcome();
  const MissionManagerNew* mission = MissionManagerNew::instance.get();
  if (!mission) {
    std::printf("brinmoor: autopilot: no mission is running\n");
    return 4;
  }
  const std::string_view name = MissionOutcomeName(outcome);
  std::printf("brinmoor: autopilot: mission %s after %.1f s of game time (waypoint %d of %zu)\n",
              name.empty() ? "not finished" : std::string(name).c_str(), mission->missionTime(),
              mission->shownWaypoint(), mission->listWaypoints.size());
  switch (outcome) {
    case MissionOutcome::COMPLETED: return 0;
    case MissionOutcome::FAILED:
    case MissionOutcome::LOST: return 3;
    case MissionOutcome::NONE: break;
  }
  return 4;
}

}  // namespace

bool StartFirstScene(Engine& engine, const std::string& scene) {
  if (scene == kSeaScene) Loader::CreateRunWideObjects();
  if (engine.LoadSceneNow(scene)) return true;
  std::fprintf(stderr, "brinmoor: could not start: scene \"%s\" is missing or malformed (see above)\n", scene.c_str());
  return false;
}

int RunGame(const LaunchOptions& given) {
  LaunchOptions options = given;
  if (!options.dataDir.empty()) SetDataDirectoryOverride(options.dataDir);
  if (options.seed) Random::Seed(*options.seed);
  if (options.headless && (!options.screenshot.empty() || options.stats)) {
    std::fprintf(stderr, "brinmoor: --screenshot and --stats need the window; leave out --headless\n");
    return 2;
  }
  const StartOverrides overrides(options);
  overrides.BeforeScene();

  const VoyageChoice voyage{options.freeSailingPort, options.mission, options.vessel};
  if (voyage.any()) {
    if (std::string error = StoreVoyage(voyage); !error.empty()) {
      std::fprintf(stderr, "brinmoor: %s\n", error.c_str());
      return 2;
    }
  }

  RecordedRun recorded;
  if (std::string error = recorded.Load(options); !error.empty()) {
    std::fprintf(stderr, "brinmoor: %s\n", error.c_str());
    return 2;
  }
  Engine engine;
  std::optional<WindowedGame> window;
  if (!options.headless) {
    window.emplace(engine, options);
    if (!window->Open()) return 3;
  }
  // Runs of fixed frames (headless, or a window stepping fixed frames) finish
  // each load at a fixed frame, so they repeat; on the real clock loads go on in
  // the background while the window keeps drawing.
  Resources::SetTemplateLoads(window && !window->FixedFrames() ? Resources::TemplateLoads::Background
                                                               : Resources::TemplateLoads::NextFrame);
  ServiceAnswers::SetMode(window && !window->FixedFrames() ? ServiceAnswersMode::Background
                                                          : ServiceAnswersMode::NextFrame);
  CreatePlayerControls();
  if (std::string error = recorded.Install(options); !error.empty()) {
    std::fprintf(stderr, "brinmoor: %s\n", error.c_str());
    return 2;
  }
  // A voyage chosen on the command line goes straight to sea; a plain start opens the menu.
  const std::string scene = !options.scene.empty() ? options.scene : voyage.any() ? kSeaScene : kFirstScene;
  if (!StartFirstScene(engine, scene)) return 1;
  const bool storedFeed = options.nmea.empty() && PlayerPrefsManager::NmeaFeedOn();
  if (std::string url = storedFeed ? PlayerPrefsManager::NmeaAddress() : options.nmea; !url.empty()) {
    std::string error;
    if (!StartNmeaFeed(url, error)) {
      // Asked for on the command line, a feed that cannot start ends the run before
      // it begins; a stored setting that no longer works only costs the feed.
      if (!options.nmea.empty()) {
        std::fprintf(stderr, "brinmoor: --nmea: %s\n", error.c_str());
        return 2;
      }
      LogWarning("the instruments feed (setting \"nmeaAddress\") is off: ", error);
    }
  }
  if (options.autopilot) {
    GameObject* autopilot = CreateGameObject("Autopilot");
    autopilot->AddComponent<MissionAutopilot>();
    // From the menu it waits for the mission that Play starts.
    if (scene == kFirstScene) DontDestroyOnLoad(autopilot);
  }
  int status = 0;
  if (window) {
    status = window->Run(overrides);
  } else {
    const RunClock clock;
    long frames = RunHeadlessFrames(engine, options, &overrides, &recorded);
    std::printf("brinmoor: ran %ld frames (%.2f s of game time) in scene %s\n", frames, engine.time(),
                engine.ActiveSceneName().c_str());
    PrintRunSpeed(engine.time(), clock);
    if (options.autopilot) status = ReportAutopilot();
  }
  Store().FlushBeforeExit();
  if (options.summary && !WriteRunSummary(engine, *options.summary) && status == 0) status = 1;
  // A save still on its way is finished before the program ends.
  GamesServices::Reset();
  return status;
}

}  // namespace bm
