#include "platform/input/VirtualPad.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace bm {
namespace {

// Sticks -1..1 and triggers 0..1 to SDL's signed 16-bit axis values.
Sint16 ToSdlAxis(float v) {
  if (!std::isfinite(v)) return 0;
  v = std::fmax(-1.0f, std::fmin(1.0f, v));
  return static_cast<Sint16>(std::lround(v < 0 ? v * 32768.0f : v * 32767.0f));
}

}  // namespace

std::unique_ptr<VirtualPadSource> VirtualPadSource::Attach(InputScript script, std::unique_ptr<InputSource> devices,
                                                           std::string& error) {
  // The window may not have the focus (a virtual display, an offscreen window);
  // the pad's events count all the same.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no game controllers: ") + SDL_GetError();
    return nullptr;
  }
  // Our button and axis numbers are SDL's game-controller ones, so the virtual
  // device is mapped as a standard controller.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!joystick) {
    error = std::string("the virtual gamepad could not be attached: ") + SDL_GetError();
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  return std::unique_ptr<VirtualPadSource>(
      new VirtualPadSource(std::move(script), std::move(devices), index, joystick));
}

VirtualPadSource::~VirtualPadSource() {
  devices_.reset();  // closes its controllers first
  SDL_JoystickClose(joystick_);
  SDL_JoystickDetachVirtual(deviceIndex_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualPadSource::Poll(InputFrame& frame) {
  InputFrame scripted;
  player_.Next(scripted);
  for (int b = 0; b < kPadButtonCount; ++b)
    SDL_JoystickSetVirtualButton(joystick_, b, scripted.padButtons.test(static_cast<size_t>(b)) ? 1 : 0);
  for (int a = 0; a < kPadAxisCount; ++a)
    SDL_JoystickSetVirtualAxis(joystick_, a, ToSdlAxis(scripted.padAxes[static_cast<size_t>(a)]));
  if (devices_) devices_->Poll(frame);
}

}  // namespace bm
