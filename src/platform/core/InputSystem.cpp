/*
 * Moves the input state on by a frame or a slice, keeping the old one for comparison. A frame
 * replaces the state, while a slice carries it over without its one-time events. Both then rebuild
 * the touch list, which the pointer may fill when no finger is down.
 */
#include "platform/core/InputSystem.h"

namespace bm {

void InputSystem::BeginFrame() {
  previous_ = std::move(current_);
  current_ = InputFrame{};
  if (!queued_.empty()) {
    current_ = std::move(queued_.front());
    queued_.pop_front();
  } else if (source_) {
    source_->Poll(current_);
  }
  touches_ = current_.touches;
  if (touches_.empty() && mouseActsAsTouch_) AddPointerTouch();
  for (auto& call : afterPoll_) call();
}

void InputSystem::BeginSlice() {
  // Copied, not moved: with both states holding the same keys and buttons, presses and releases
  // read false in this slice.
  previous_ = current_;
  current_.wheel = 0;
  current_.text.clear();
  current_.mouseDelta = Vec2(0);
  std::erase_if(current_.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : current_.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
  touches_ = current_.touches;
  if (touches_.empty() && mouseActsAsTouch_) AddPointerTouch();
}

void InputSystem::AddPointerTouch() {
  const bool held = current_.mouseButtons[0], wasHeld = previous_.mouseButtons[0];
  if (!held && !wasHeld) return;
  Touch t;
  t.fingerId = -1;
  t.position = current_.mousePosition;
  if (held && !wasHeld) {
    t.phase = TouchPhase::Began;
  } else {
    t.deltaPosition = current_.mouseDelta;
    if (!held) t.phase = TouchPhase::Ended;
    else t.phase = current_.mouseDelta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  touches_.push_back(t);
}

}  // namespace bm
