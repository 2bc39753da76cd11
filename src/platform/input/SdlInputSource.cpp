// SDL events to input frames.
#include "platform/input/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace bm {
namespace {

// Several keycodes may share one KeyCode, as the main and keypad Enter do. F11 has no entry
// because Handle turns it into a fullscreen request before any lookup.
constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_SPACE, KeyCode::Space}, {SDLK_TAB, KeyCode::Tab},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_PLUS, KeyCode::Plus},
    {SDLK_EQUALS, KeyCode::Plus}, {SDLK_KP_PLUS, KeyCode::Plus}, {SDLK_MINUS, KeyCode::Minus},
    {SDLK_KP_MINUS, KeyCode::Minus}, {SDLK_F1, KeyCode::F1}, {SDLK_F2, KeyCode::F2}, {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4}, {SDLK_F5, KeyCode::F5}, {SDLK_F6, KeyCode::F6}, {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8}, {SDLK_F9, KeyCode::F9}, {SDLK_F10, KeyCode::F10}, {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End},
    {SDLK_COMMA, KeyCode::Comma}, {SDLK_PERIOD, KeyCode::Period},
};

// The signed 16-bit range is lopsided, so each side has its own divisor: -32768 gives exactly -1
// and 32767 exactly 1.
float AxisValue(Sint16 v) { return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f; }

// Letters and digits run in order in both enumerations.
int KeyIndex(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(KeyCode::A) + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0);
  for (const auto& [sdl, code] : kKeys)
    if (sdl == key) return static_cast<int>(code);
  // SetKey ignores a key with this result; it must not reach the bitsets as an index.
  return -1;
}

// SDL numbers the buttons left 1, middle 2, right 3, so subtracting one would swap secondary and
// middle.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
  // Gamepads come and go while the game runs; their events open and close them.
  padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Controllers are closed while their subsystem is still up. SDL counts subsystem initialisations,
// so the quit must match a successful init in the constructor.
SdlInputSource::~SdlInputSource() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.handle));
  if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputSource::SetPixelSize(Vec2 windowSize, Vec2 drawableSize) {
  // ToPixels divides by the window size, so a size of zero is raised to 1.
  windowSize_ = glm::max(windowSize, Vec2(1));
  drawableSize_ = glm::max(drawableSize, Vec2(1));
}

// SDL's window coordinates run down from the top, so y is flipped after scaling. With an 800x600
// window and a 1600x1200 drawable, (400, 150) becomes (800, 900).
Vec2 SdlInputSource::ToPixels(float x, float y) const {
  const Vec2 scale = drawableSize_ / windowSize_;
  return Vec2(x * scale.x, drawableSize_.y - y * scale.y);
}

void SdlInputSource::Poll(InputFrame& frame) {
  // The sizes are refreshed before the events are handled, because the handlers convert positions
  // with them.
  if (window_) {
    int w = 1, h = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SetPixelSize(Vec2(w, h), Vec2(dw, dh));
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  FinishFrame(frame);
}

// A press stays in held_ until a FinishFrame has reported it, so a quick tap isn't lost between
// two polls. Down, up, down within one frame cancels the pending release and leaves the key held.
void SdlInputSource::SetKey(SDL_Keycode key, bool down) {
  const int i = KeyIndex(key);
  if (i < 0) return;
  if (down) {
    held_.set(i);
    pressedThisFrame_.set(i);
    releaseNextFrame_.reset(i);
  } else if (pressedThisFrame_.test(i)) {
    releaseNextFrame_.set(i);  // went down and up within one frame: still counts as held once
  } else {
    held_.reset(i);
  }
}

void SdlInputSource::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: requests_.quit = true; break;
    case SDL_KEYDOWN:
      // SDL's text events carry no Backspace, so it is added here, ahead of the repeat check that
      // would drop it.
      if (e.key.keysym.sym == SDLK_BACKSPACE) text_ += '\b';  // held, it repeats in the text
      if (e.key.repeat) break;
      // Leaving before SetKey keeps the Return of Alt+Enter out of the game's keys; its later
      // key-up then clears a bit that isn't set.
      if (e.key.keysym.sym == SDLK_F11 ||
          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        requests_.toggleFullscreen = true;
        break;
      }
      SetKey(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP: SetKey(e.key.keysym.sym, false); break;
    case SDL_TEXTINPUT: text_ += e.text.text; break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      const Vec2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Movement adds up over the events of a frame: steps of 10 and 5 pixels report 15.
      mouseDelta_ += p - mouse_;
      mouse_ = p;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const int b = ButtonIndex(e.button.button);
      if (b < 0) break;
      mouse_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        buttons_[b] = true;
        // Buttons follow the same scheme as SetKey: a release in the frame of the press waits
        // until FinishFrame has reported the press.
        buttonPressedThisFrame_[b] = true;
        buttonReleaseNextFrame_[b] = false;
      } else if (buttonPressedThisFrame_[b]) {
        buttonReleaseNextFrame_[b] = true;
      } else {
        buttons_[b] = false;
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped ("natural") scrolling SDL reports the opposite sign; negating it keeps
      // positive meaning away from the player.
      wheel_ += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions arrive as fractions of the window from the top left. On a 1280x720
      // drawable, (0.25, 0.25) becomes (320, 540).
      const Vec2 p(e.tfinger.x * drawableSize_.x, (1.0f - e.tfinger.y) * drawableSize_.y);
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // SDL's finger id serves just as the map key; the frame gets a small number counted from
        // 0.
        fingers_[e.tfinger.fingerId] = Finger{nextFingerId_++, p, Vec2(0), TouchPhase::Began};
        break;
      }
      if (it == fingers_.end()) break;  // a finger that went down before the window saw it
      Finger& f = it->second;
      // A finger that moves in its first frame keeps the phase Began but still carries this delta.
      f.delta += p - f.position;
      f.position = p;
      if (e.type == SDL_FINGERUP) {
        if (f.phase == TouchPhase::Began) f.endNextFrame = true;
        else f.phase = TouchPhase::Ended;
      } else if (f.phase != TouchPhase::Began) f.phase = TouchPhase::Moved;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, while in the removal, button and axis events it is the
      // instance id, hence the lookup before storing.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts opens of the same controller, so this close gives back the extra one and the
        // stored handle stays valid.
        if (pads_.count(id)) SDL_GameControllerClose(c);  // already open (attached before the window saw it)
        else pads_[id] = Pad{c};
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.handle));
        // Whatever the pad held goes with it, so its buttons and axes drop out of the next frame.
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The range check matters because bitset::set throws on an index past its end.
      if (auto it = pads_.find(e.cbutton.which); it != pads_.end() && e.cbutton.button < kPadButtonCount) {
        Pad& pad = it->second;
        if (e.type == SDL_CONTROLLERBUTTONDOWN) {
          pad.buttons.set(e.cbutton.button);
          pad.pressedThisFrame.set(e.cbutton.button);
        } else if (pad.pressedThisFrame.test(e.cbutton.button)) {
          pad.releaseNextFrame.set(e.cbutton.button);
        } else {
          pad.buttons.reset(e.cbutton.button);
        }
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(e.caxis.which); it != pads_.end() && e.caxis.axis < kPadAxisCount)
        it->second.axes[e.caxis.axis] = AxisValue(e.caxis.value);
      break;
    default: break;
  }
}

// Order matters: the state is copied into the frame first, and the delayed releases and per-frame
// sums are applied and cleared afterwards. Doing the releases first would hide a tap made within
// one frame.
void SdlInputSource::FinishFrame(InputFrame& frame) {
  frame.keys = held_;
  // Without a window the caller's screenSize is left as it was.
  if (window_) frame.screenSize = drawableSize_;
  frame.mouseButtons = buttons_;
  frame.mousePosition = mouse_;
  frame.mouseDelta = mouseDelta_;
  frame.wheel = wheel_;
  frame.text = std::move(text_);
  // A moved-from string has unspecified contents, so it is emptied explicitly before new text is
  // appended.
  text_.clear();
  // Every pad counts: buttons held on any, each axis from the pad that pushes it furthest.
  frame.padButtons.reset();
  frame.padAxes = {};
  for (auto& [id, pad] : pads_) {
    frame.padButtons |= pad.buttons;
    // Comparing magnitudes keeps the sign: -0.8 on one pad beats 0.5 on another. On a tie the pad
    // with the lower instance id wins.
    for (int a = 0; a < kPadAxisCount; ++a)
      if (std::abs(pad.axes[a]) > std::abs(frame.padAxes[a])) frame.padAxes[a] = pad.axes[a];
    pad.buttons &= ~pad.releaseNextFrame;
    pad.releaseNextFrame.reset();
    pad.pressedThisFrame.reset();
  }
  frame.touches.clear();
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    frame.touches.push_back(Touch{f.id, f.position, f.delta, f.phase});
    // An ended touch is reported once, then removed; erase returns the next entry, so the loop
    // must not advance again.
    if (f.phase == TouchPhase::Ended) {
      it = fingers_.erase(it);
      continue;
    }
    f.delta = Vec2(0);
    // A tap within one frame thus reads Began, then Ended; a resting finger reads Began, then
    // Stationary until it moves.
    f.phase = f.endNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
    ++it;
  }
  // Numbering restarts once no finger is left, so the next single touch is 0 again.
  if (fingers_.empty()) nextFingerId_ = 0;
  // What went down and up within this frame is released from the next one on.
  held_ &= ~releaseNextFrame_;
  for (int b = 0; b < kMouseButtonCount; ++b)
    if (buttonReleaseNextFrame_[b]) buttons_[b] = false;
  releaseNextFrame_.reset();
  pressedThisFrame_.reset();
  buttonReleaseNextFrame_ = {};
  buttonPressedThisFrame_ = {};
  mouseDelta_ = Vec2(0);
  wheel_ = 0;
}

// Requests outlast FinishFrame and stay set over several polls until they are taken here.
WindowRequests SdlInputSource::TakeRequests() { return std::exchange(requests_, WindowRequests{}); }

}  // namespace bm
