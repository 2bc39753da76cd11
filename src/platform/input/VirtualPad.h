#pragma once
// A gamepad that a script holds: SDL's virtual game controller, attached inside
// the game's own process and set frame by frame from the pad and axis lines of a
// recorded-input script (InputScript.h). The window's input source then reads it
// through SDL's game-controller events like a pad in the player's hands, so a
// machine without a device (or without /dev/uinput) can still sail by gamepad.
// Keys, mouse and touches of the script are not played: the devices stay live.
#include <memory>
#include <string>

#include "platform/core/Input.h"
#include "platform/input/InputScript.h"

struct _SDL_Joystick;

namespace bm {

class VirtualPadSource : public InputSource {
 public:
  // Attaches the pad; null (with the reason in `error`) when SDL cannot.
  static std::unique_ptr<VirtualPadSource> Attach(InputScript script, std::unique_ptr<InputSource> devices,
                                                  std::string& error);
  ~VirtualPadSource() override;
  // Sets the pad to the script's next frame, then polls the devices (the pad among them).
  void Poll(InputFrame& frame) override;

 private:
  VirtualPadSource(InputScript script, std::unique_ptr<InputSource> devices, int deviceIndex, _SDL_Joystick* joystick)
      : player_(std::move(script)), devices_(std::move(devices)), deviceIndex_(deviceIndex), joystick_(joystick) {}
  InputScriptPlayer player_;
  std::unique_ptr<InputSource> devices_;
  int deviceIndex_;
  _SDL_Joystick* joystick_;
};

}  // namespace bm
