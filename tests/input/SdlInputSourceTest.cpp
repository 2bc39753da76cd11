// SDL events to input frames: pixel coordinates from the bottom-left, a key or
// button tapped within one frame still reads as held for that frame, finger
// phases, the wheel, and the window's own requests.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/input/SdlInputSource.h"

namespace bm {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInputSourceTest : public ::testing::Test {
 protected:
  SdlInputSourceTest() { source.SetPixelSize(Vec2(640, 360), Vec2(1280, 720)); }  // a high-density display
  InputFrame Next() {
    InputFrame f;
    source.FinishFrame(f);
    return f;
  }
  SdlInputSource source;
};

TEST_F(SdlInputSourceTest, MouseIsInDrawablePixelsFromTheBottomLeftWithUpwardDeltas) {
  source.Handle(Mouse(SDL_MOUSEMOTION, 100, 300));
  Next();
  source.Handle(Mouse(SDL_MOUSEMOTION, 110, 290));
  const InputFrame f = Next();
  EXPECT_EQ(f.mousePosition, Vec2(220, 720 - 580));
  EXPECT_EQ(f.mouseDelta, Vec2(20, 20));
  EXPECT_EQ(Next().mouseDelta, Vec2(0));
}

TEST_F(SdlInputSourceTest, KeysAndButtonsTappedWithinAFrameAreHeldForThatFrame) {
  source.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  source.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
  source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
  source.Handle(Mouse(SDL_MOUSEBUTTONUP, 5, 5));
  InputFrame f = Next();
  EXPECT_TRUE(f.keys.test(static_cast<std::size_t>(KeyCode::Escape))) << "Escape is the back key";
  EXPECT_TRUE(f.mouseButtons[0]);
  f = Next();
  EXPECT_FALSE(f.keys.test(static_cast<std::size_t>(KeyCode::Escape)));
  EXPECT_FALSE(f.mouseButtons[0]);
  // Held across frames until released; letters and arrows map by name.
  source.Handle(Key(SDL_KEYDOWN, SDLK_w));
  source.Handle(Key(SDL_KEYDOWN, SDLK_LEFT));
  Next();
  f = Next();
  EXPECT_TRUE(f.keys.test(static_cast<std::size_t>(KeyCode::W)));
  EXPECT_TRUE(f.keys.test(static_cast<std::size_t>(KeyCode::LeftArrow)));
  source.Handle(Key(SDL_KEYUP, SDLK_w));
  EXPECT_FALSE(Next().keys.test(static_cast<std::size_t>(KeyCode::W)));
}

TEST_F(SdlInputSourceTest, FingersAreTouchesWithPhases) {
  source.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  InputFrame f = Next();
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(f.touches[0].position, Vec2(320, 180));
  EXPECT_EQ(Next().touches[0].phase, TouchPhase::Stationary);
  source.Handle(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f));
  f = Next();
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(f.touches[0].deltaPosition, Vec2(320, 0));
  source.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.75f));
  EXPECT_EQ(Next().touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(Next().touches.empty());
  // A tap inside one frame begins in that frame and ends in the next.
  source.Handle(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
  source.Handle(Finger(SDL_FINGERUP, 78, 0.1f, 0.1f));
  EXPECT_EQ(Next().touches.at(0).phase, TouchPhase::Began);
  EXPECT_EQ(Next().touches.at(0).phase, TouchPhase::Ended);
  // A finger the window never saw go down is ignored.
  source.Handle(Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));
  EXPECT_TRUE(Next().touches.empty());
}

TEST_F(SdlInputSourceTest, WheelFullscreenAndQuit) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  source.Handle(wheel);
  EXPECT_EQ(Next().wheel, 2);
  EXPECT_EQ(Next().wheel, 0);
  source.Handle(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  source.Handle(quit);
  const WindowRequests asked = source.TakeRequests();
  EXPECT_TRUE(asked.toggleFullscreen);
  EXPECT_TRUE(asked.quit);
  EXPECT_FALSE(Next().keys.test(static_cast<std::size_t>(KeyCode::Return))) << "Alt+Enter is the window's";
  EXPECT_FALSE(source.TakeRequests().quit);
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// Typed characters come as the window's text events, in UTF-8 and in order; each
// press of Backspace and each of its repeats is a '\b' among them; the text is
// the frame's own.
TEST_F(SdlInputSourceTest, TypedTextAndBackspacesArriveInOrderOncePerFrame) {
  auto typed = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
  };
  source.Handle(typed("19"));
  source.Handle(typed("2.ü"));
  source.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_BACKSPACE);
  repeat.key.repeat = 1;
  source.Handle(repeat);
  source.Handle(typed("8"));
  const InputFrame f = Next();
  EXPECT_EQ(f.text, "192.\xC3\xBC\b\b8");
  EXPECT_TRUE(f.keys.test(static_cast<size_t>(KeyCode::Backspace)));
  EXPECT_EQ(Next().text, "");
}

}  // namespace
}  // namespace bm
