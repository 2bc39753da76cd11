#pragma once
// Recorded input as text: one event a line, each with the number of the frame it
// belongs to (the first frame is 1). `--record FILE` writes it, `--replay FILE`
// plays it back instead of the devices; people write it by hand for tests.
//
//   # brinmoor input
//   1 mouse 640 360 0 0        the pointer at (640, 360) px from the bottom-left, moved (0, 0);
//                              without the movement, it moved from where it was
//   2 button down 0            pointer button 0 (primary), 1 (secondary), 2 (middle)
//   9 button up 0
//   3 key down W               key names as in Bindings.json: W, UpArrow, F1, Escape ...
//   5 key up W
//   6 wheel 1                  scroll steps in that frame, positive away from the player
//   7 touch 0 began 100 200 0 0    finger id, phase (began moved stationary ended
//                                  canceled), x y, moved dx dy; listed in each frame it is down
//   8 pad down A               gamepad buttons: A B X Y Back Guide Start LeftStick ... DPadRight
//   8 pad up A
//   8 axis LeftX -0.8          LeftX LeftY RightX RightY TriggerLeft TriggerRight, held until changed
//   4 dt 0.016667              the frame lasted this long (frames without one: 1/30 s)
//   1 screen 1280 720          the window's drawable size the positions refer to, held until changed
//   5 text "10.0.0.7:10110\b"  characters typed in that frame, as a JSON string to the end of
//                              the line ("\b" a Backspace; no comment after it)
//   900 end                    the recording ends after this frame
//
// Blank lines and text after "#" are ignored. Keys, buttons and axes stay as set
// until changed; the mouse's movement, the wheel and touches count only in the
// frame they are written for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

namespace bm {

struct InputEvent {
  enum class Kind {
    KeyDown, KeyUp, ButtonDown, ButtonUp, Mouse, Wheel, Touch, PadDown, PadUp, Axis, FrameTime, Screen, Text, End
  };
  long frame = 1;
  Kind kind = Kind::End;
  int code = 0;      // key, pointer button, pad button or axis; finger id for touches
  Vec2 position{0};  // mouse, touch; the size for screen
  Vec2 delta{0};     // mouse, touch
  float value = 0;   // wheel, axis, frame seconds
  TouchPhase phase = TouchPhase::Began;
  bool deltaGiven = true;  // "mouse X Y" alone: moved by the change of position
  std::string text;        // typed characters
};

struct InputScript {
  std::vector<InputEvent> events;   // in frame order
  std::vector<std::string> errors;  // "line 7: ..." for each line left out
  std::optional<long> endFrame;
};

// Reads a script; bad lines are reported and skipped, the rest kept. Frames must
// not go backwards.
InputScript ParseInputScript(std::string_view text);
std::string FormatInputEvent(const InputEvent& event);

// The events that turn the frame `before` into `now`, for frame number `frame`.
void DiffInputFrames(const InputFrame& before, const InputFrame& now, long frame, std::vector<InputEvent>& out);

// Plays a script back frame by frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script);
  // The next frame's input (frame 1 first).
  void Next(InputFrame& frame);
  long frame() const { return frame_; }
  // How long the frame `n` lasted, when the script says.
  std::optional<double> FrameSeconds(long n) const;
  const InputScript& script() const { return script_; }

 private:
  InputScript script_;
  size_t next_ = 0;
  long frame_ = 0;
  InputFrame held_;  // keys, buttons, axes and the pointer as they stand
};

}  // namespace bm
