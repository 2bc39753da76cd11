#pragma once
// Holds this frame's input and the previous frame's, read at the start of each
// frame from the queued frames (Input::Inject) or else from the source.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Input.h"

namespace bm {

class InputSystem : public EngineSystem {
 public:
  void BeginFrame() override;
  // Keys, buttons, axes and fingers stay held; presses, releases, movement and the
  // wheel were the first slice's.
  void BeginSlice() override;

  void Queue(InputFrame frame) { queued_.push_back(std::move(frame)); }
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  // Hands the source over (to be wrapped by a recording or a replay).
  std::unique_ptr<InputSource> TakeSource() { return std::move(source_); }
  void SetMouseActsAsTouch(bool on) { mouseActsAsTouch_ = on; }
  // Called after each frame's input is read, in the order added (the interface
  // routes touches here, before any component sees them).
  void AddAfterPoll(std::function<void()> call) { afterPoll_.push_back(std::move(call)); }

  void SetTextEntry(bool on, std::uint64_t frame) {
    if (textEntry_ && !on) textEntryEndedFrame_ = frame;
    textEntry_ = on;
  }
  bool TextEntry(std::uint64_t frame) const { return textEntry_ || textEntryEndedFrame_ == frame; }

  const InputFrame& current() const { return current_; }
  const InputFrame& previous() const { return previous_; }
  // Real touches, or the pointer standing in for one.
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  void AddPointerTouch();

  std::deque<InputFrame> queued_;
  std::unique_ptr<InputSource> source_;
  InputFrame current_, previous_;
  std::vector<Touch> touches_;
  bool mouseActsAsTouch_ = true;
  bool textEntry_ = false;
  std::uint64_t textEntryEndedFrame_ = ~std::uint64_t{0};
  std::vector<std::function<void()>> afterPoll_;
};

}  // namespace bm
