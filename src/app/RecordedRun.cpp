/*
 * Reads input scripts and stacks them onto the engine's input source. Load can set the run's
 * length; Install needs a current engine and moves the loaded scripts out, so it is called once,
 * after Load.
 */
#include "app/RecordedRun.h"

#include "platform/core/Engine.h"
#include "platform/core/InputSystem.h"
#include "platform/core/Log.h"
#include "platform/input/RecordedInput.h"
#include "platform/input/VirtualPad.h"

namespace bm {

std::string RecordedRun::Load(LaunchOptions& options) {
  if (!options.padReplay.empty()) {
    auto pad = std::make_unique<InputScript>();
    std::string error;
    if (!ReadInputScript(options.padReplay, *pad, error)) return "--pad-replay: " + error;
    for (const std::string& e : pad->errors) LogWarning("--pad-replay ", options.padReplay, ": ", e, " (left out)");
    if (!options.frames && !options.seconds && pad->endFrame) options.frames = *pad->endFrame;
    padScript_ = std::move(pad);
  }
  if (options.replay.empty()) return {};
  auto script = std::make_unique<InputScript>();
  std::string error;
  if (!ReadInputScript(options.replay, *script, error)) return "--replay: " + error;
  for (const std::string& e : script->errors) LogWarning("--replay ", options.replay, ": ", e, " (left out)");
  // A limit already set wins, including one from the pad script: if the pad ends at frame 600 and
  // the replay at 900, the run stops at 600.
  if (!options.frames && !options.seconds && script->endFrame) options.frames = *script->endFrame;
  script_ = std::move(script);
  return {};
}

std::string RecordedRun::Install(const LaunchOptions& options) {
  InputSystem& input = Engine::Current().System<InputSystem>();
  // Each source wraps the one before: replay, then pad, then the recording outermost, so that it
  // takes in what the others deliver.
  std::unique_ptr<InputSource> source = input.TakeSource();
  if (script_) {
    auto replay = std::make_unique<ReplaySource>(std::move(*script_), std::move(source));
    // Points into the source handed on below; moving the unique_ptr leaves the address unchanged.
    player_ = &replay->player();
    source = std::move(replay);
  }
  if (padScript_) {
    std::string error;
    auto pad = VirtualPadSource::Attach(std::move(*padScript_), std::move(source), error);
    if (!pad) return "--pad-replay: " + error;
    source = std::move(pad);
  }
  if (!options.record.empty()) {
    std::string error;
    auto recording = RecordingSource::Open(options.record, std::move(source), error);
    if (!recording) return "--record: " + error;
    source = std::move(recording);
  }
  input.SetSource(std::move(source));
  return {};
}

// n counts from 1. A pad script does not change frame lengths; only a replay does.
double RecordedRun::FrameSeconds(long n, double usual) const {
  if (player_)
    if (auto s = player_->FrameSeconds(n)) return *s;
  return usual;
}

}  // namespace bm
