#pragma once
// --record FILE and --replay FILE: the run's input written down by frame, or
// taken from such a file instead of the keyboard, mouse and gamepads
// (platform/input/InputScript.h). A replay without --frames or --seconds stops
// at the recording's end; headless, each frame lasts as long as it did when it
// was recorded, so the replay ends where the recorded run ended.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/input/InputScript.h"

namespace bm {

class RecordedRun {
 public:
  // Reads the replay's script (before the window opens); an error text, or empty.
  // Lines it cannot read are reported and skipped.
  std::string Load(LaunchOptions& options);
  // Puts the replay and the recording between the devices and the engine.
  std::string Install(const LaunchOptions& options);
  // How long frame `n` lasts in this run.
  double FrameSeconds(long n, double usual) const;

 private:
  std::unique_ptr<InputScript> script_, padScript_;
  const InputScriptPlayer* player_ = nullptr;
};

}  // namespace bm
