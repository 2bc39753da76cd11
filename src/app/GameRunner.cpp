#include "app/GameRunner.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Store.h"
#include "scene/VoyageChoice.h"

namespace bm {

long RunHeadlessFrames(Engine& engine, const LaunchOptions& options) {
  long frames = 0;
  while (!engine.quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine.time() + 1e-9 >= *options.seconds) break;
    engine.Frame(kHeadlessFrameSeconds);
    ++frames;
  }
  return frames;
}

int RunGame(const LaunchOptions& given) {
  LaunchOptions options = given;
  if (!options.dataDir.empty()) SetDataDirectoryOverride(options.dataDir);
  if (options.seed) Random::Seed(*options.seed);
  if (!options.headless) {
    // There is no window yet: play a headless run of the first scene instead.
    std::printf("brinmoor: no window in this build yet; running the %s scene headless for 10 s\n",
                options.scene.empty() ? kFirstScene : options.scene.c_str());
    options.headless = true;
    if (!options.frames && !options.seconds) options.seconds = 10.0;
  }

  const VoyageChoice voyage{options.freeSailingPort, options.mission, options.vessel};
  if (options.scene.empty() || voyage.any()) {
    if (std::string error = StoreVoyage(voyage); !error.empty()) {
      std::fprintf(stderr, "brinmoor: %s\n", error.c_str());
      return 2;
    }
  }

  Engine engine;
  std::string scene = options.scene.empty() ? kFirstScene : options.scene;
  if (!engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "brinmoor: could not start: scene \"%s\" is missing or malformed (see above)\n", scene.c_str());
    return 1;
  }
  long frames = RunHeadlessFrames(engine, options);
  Store().Flush();
  std::printf("brinmoor: ran %ld frames (%.2f s of game time) in scene %s\n", frames, engine.time(),
              engine.ActiveSceneName().c_str());
  return 0;
}

}  // namespace bm
