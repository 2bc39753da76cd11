#pragma once
// The desktop's input: SDL events turned into the frames the input facility
// reads. The mouse is the pointer (and, through the facility, one touch), SDL
// finger events are touches with their phases, Escape is the back key, the
// wheel scrolls. Positions are drawable pixels from the bottom-left corner.
//
// Gamepads are SDL game controllers, opened when attached and closed when
// removed, at any time.
//
// Besides input, the window asks for things here: closing it quits, F11 or
// Alt+Enter toggles fullscreen.
#include <SDL2/SDL_events.h>

#include <bitset>
#include <map>
#include <string>

#include "platform/core/Input.h"

struct SDL_Window;

namespace bm {

struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
};

class SdlInputSource : public InputSource {
 public:
  // `window` gives the pixel scale and height at each poll; null keeps the size
  // set with SetPixelSize (tests).
  explicit SdlInputSource(SDL_Window* window = nullptr);
  ~SdlInputSource() override;

  // Drains SDL's event queue into the frame that begins now.
  void Poll(InputFrame& frame) override;

  // The parts of Poll, for tests that feed events by hand.
  void Handle(const SDL_Event& event);
  void FinishFrame(InputFrame& frame);
  void SetPixelSize(Vec2 windowSize, Vec2 drawableSize);

  // What the window was asked since the last call; cleared by it.
  WindowRequests TakeRequests();

 private:
  struct Finger {
    int id;
    Vec2 position;
    Vec2 delta{0};
    TouchPhase phase;
    bool endNextFrame = false;  // lifted in the frame it touched: Began now, Ended next
  };
  Vec2 ToPixels(float windowX, float windowY) const;
  void SetKey(SDL_Keycode key, bool down);

  SDL_Window* window_;
  Vec2 windowSize_{1, 1}, drawableSize_{1, 1};
  std::bitset<kKeyCount> held_, releaseNextFrame_, pressedThisFrame_;
  std::array<bool, kMouseButtonCount> buttons_{}, buttonReleaseNextFrame_{}, buttonPressedThisFrame_{};
  Vec2 mouse_{0}, mouseDelta_{0};
  float wheel_ = 0;
  std::string text_;
  std::map<SDL_FingerID, Finger> fingers_;
  struct Pad {
    void* handle = nullptr;  // SDL_GameController
    std::bitset<kPadButtonCount> buttons, pressedThisFrame, releaseNextFrame;
    std::array<float, kPadAxisCount> axes{};
  };
  std::map<int, Pad> pads_;  // by joystick instance id
  bool padsReady_ = false;
  int nextFingerId_ = 0;
  WindowRequests requests_;
};

}  // namespace bm
