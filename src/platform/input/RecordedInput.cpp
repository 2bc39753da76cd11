/*
 * Writes live input out as script text and feeds scripts back as input. The recorder lets its
 * inner source fill the frame, has DiffInputFrames compare it with the previous one and writes a
 * line per difference, so a frame without events adds nothing to the file. Replay fills its frames
 * from an InputScriptPlayer instead. Frame numbers come from counting Poll calls, so a source must
 * be polled exactly once per frame.
 */
#include "platform/input/RecordedInput.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"

namespace bm {
namespace {
constexpr double kUsualFrameSeconds = 1.0 / 30.0;  // frames that lasted this long carry no "dt"
constexpr std::size_t kLargestScript = 256u << 20;
}  // namespace

std::unique_ptr<RecordingSource> RecordingSource::Open(const std::string& path, std::unique_ptr<InputSource> inner,
                                                       std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::fputs("# brinmoor input: frame event arguments (see --help)\n", f);
  std::fflush(f);
  return std::unique_ptr<RecordingSource>(new RecordingSource(f, std::move(inner)));
}

RecordingSource::~RecordingSource() {
  std::fprintf(file_, "%ld end\n", frame_);
  std::fclose(file_);
}

void RecordingSource::Poll(InputFrame& frame) {
  if (inner_) inner_->Poll(frame);
  ++frame_;
  events_.clear();
  if (Engine::HasCurrent()) {
    const double dt = Engine::Current().unscaledDeltaTime();
    // A 1/30 held as a float is off by about 2e-9 and still counts as usual; a 1/60 s frame
    // differs by 0.0167 and gets a line, ahead of its other events.
    if (std::abs(dt - kUsualFrameSeconds) > 1e-7) {
      InputEvent e;
      e.frame = frame_;
      e.kind = InputEvent::Kind::FrameTime;
      e.value = static_cast<float>(dt);
      events_.push_back(e);
    }
  }
  DiffInputFrames(last_, frame, frame_, events_);
  for (const InputEvent& e : events_) std::fprintf(file_, "%s\n", FormatInputEvent(e).c_str());
  if (!events_.empty()) std::fflush(file_);
  last_ = frame;
}

void ReplaySource::Poll(InputFrame& frame) {
  if (devices_) {
    // Polling still has side effects the program needs, such as SdlInputSource draining its event
    // queue and noting a quit request.
    InputFrame dropped;
    devices_->Poll(dropped);
  }
  player_.Next(frame);
}

bool ReadInputScript(const std::string& path, InputScript& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the input script " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().size() > kLargestScript) {
    error = "the input script " + path + " is larger than 256 MB";
    return false;
  }
  out = ParseInputScript(text.str());
  return true;
}

}  // namespace bm
