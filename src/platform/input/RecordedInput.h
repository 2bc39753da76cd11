#pragma once
// Input sources for --record and --replay (the format is in InputScript.h).
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Input.h"
#include "platform/input/InputScript.h"

namespace bm {

// Passes the devices' input on and writes it down, frame by frame; the file is
// complete after every frame, so a run that is killed keeps what it had.
class RecordingSource : public InputSource {
 public:
  // Null (with the reason in `error`) when the file cannot be written.
  static std::unique_ptr<RecordingSource> Open(const std::string& path, std::unique_ptr<InputSource> inner,
                                               std::string& error);
  ~RecordingSource() override;
  void Poll(InputFrame& frame) override;
  InputSource* inner() const { return inner_.get(); }

 private:
  RecordingSource(std::FILE* file, std::unique_ptr<InputSource> inner) : file_(file), inner_(std::move(inner)) {}
  std::FILE* file_;
  std::unique_ptr<InputSource> inner_;
  InputFrame last_;
  long frame_ = 0;
  std::vector<InputEvent> events_;
};

// Plays a script instead of the devices. The devices' own source, if given, is
// still polled (the window's close button keeps working) but its input is dropped.
class ReplaySource : public InputSource {
 public:
  ReplaySource(InputScript script, std::unique_ptr<InputSource> devices)
      : player_(std::move(script)), devices_(std::move(devices)) {}
  void Poll(InputFrame& frame) override;
  const InputScriptPlayer& player() const { return player_; }

 private:
  InputScriptPlayer player_;
  std::unique_ptr<InputSource> devices_;
};

// Reads a script file; false (with the reason) when it cannot be read at all.
// Bad lines are in the script's errors.
bool ReadInputScript(const std::string& path, InputScript& out, std::string& error);

}  // namespace bm
