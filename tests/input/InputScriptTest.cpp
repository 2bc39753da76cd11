/*
 * Holds the text form of recorded input to two promises: frames written out play back exactly, and
 * a line that cannot be read is reported without losing its neighbours. The round trip takes
 * made-up frames through differences, event lines, parser and player, then compares each result
 * with the frame it came from. Hand-written scripts pin down what carries over from one frame to
 * the next, and a table of faulty lines pins down the messages. Frames count from 1 and must not
 * run backwards.
 */
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"

namespace bm {
namespace {

// Depends on i alone, so frame i can be built once for recording and again for comparison. Inputs
// start and stop on different frames: mouse button 0 is held in 2 to 5, W in 3 to 7, Start in 6
// and 7.
InputFrame Sample(int i) {
  InputFrame f;
  f.mousePosition = Vec2(10.5f * i, 720 - 3.25f * i);
  // In every third frame the pointer moves but the delta is zero, so playback cannot pass by
  // working the delta out from positions alone.
  f.mouseDelta = i % 3 ? Vec2(10.5f, -3.25f) : Vec2(0);
  f.mouseButtons[0] = i >= 2 && i < 6;
  if (i >= 3 && i < 8) f.keys.set(static_cast<size_t>(KeyCode::W));
  if (i == 4) f.wheel = -2;
  // Steps of 0.125 are exact in binary, as are the pointer's quarters and halves, so the
  // comparison after a trip through text can be exact.
  if (i >= 5) f.padAxes[static_cast<size_t>(PadAxis::LeftX)] = 0.125f * static_cast<float>(i - 5);
  if (i == 6 || i == 7) f.padButtons.set(static_cast<size_t>(PadButton::Start));
  f.screenSize = i < 4 ? Vec2(1280, 720) : Vec2(2340, 1080);
  if (i == 2) f.touches.push_back({0, {100, 200}, {0, 0}, TouchPhase::Began});
  if (i == 3) f.touches.push_back({0, {110, 190}, {10, -10}, TouchPhase::Moved});
  if (i == 4) f.touches.push_back({0, {110, 190}, {0, 0}, TouchPhase::Ended});
  if (i == 5) f.text = "10.0.0.7:1#0\b\"\xC3\xBC";  // a comment sign, a Backspace, a quote, an umlaut
  if (i == 6) f.text = "9";
  return f;
}

// The sizes are compared first, which keeps the index into b.touches valid. Touches must also
// match in order.
bool Same(const InputFrame& a, const InputFrame& b) {
  if (a.touches.size() != b.touches.size()) return false;
  for (size_t i = 0; i < a.touches.size(); ++i)
    if (a.touches[i].fingerId != b.touches[i].fingerId || a.touches[i].position != b.touches[i].position ||
        a.touches[i].deltaPosition != b.touches[i].deltaPosition || a.touches[i].phase != b.touches[i].phase)
      return false;
  return a.keys == b.keys && a.mouseButtons == b.mouseButtons && a.mousePosition == b.mousePosition &&
         a.mouseDelta == b.mouseDelta && a.wheel == b.wheel && a.padButtons == b.padButtons && a.padAxes == b.padAxes &&
         a.screenSize == b.screenSize && a.text == b.text;
}

TEST(InputScript, FramesWrittenAsTextPlayBackExactly) {
  std::vector<InputEvent> events;
  InputFrame last;
  for (int i = 1; i <= 10; ++i) {
    // Only changes against the frame before are recorded; the first is measured against a default
    // frame.
    DiffInputFrames(last, Sample(i), i, events);
    last = Sample(i);
  }
  std::string text = "# a recording\n";
  for (const InputEvent& e : events) text += FormatInputEvent(e) + "\n";
  text += "10 end\n";
  InputScript script = ParseInputScript(text);
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  // Both checks on the script must precede the move into the player.
  EXPECT_TRUE(script.errors.empty()) << script.errors.front();
  EXPECT_EQ(script.endFrame, 10);
  InputScriptPlayer player(std::move(script));
  for (int i = 1; i <= 10; ++i) {
    // A new frame each time: a key still held has to come from the player, not from what the last
    // call left behind.
    InputFrame f;
    player.Next(f);
    EXPECT_TRUE(Same(f, Sample(i))) << "frame " << i << "\n" << text;
  }
}

TEST(InputScript, AHandWrittenScriptHoldsKeysAndMovesThePointer) {
  InputScriptPlayer player(ParseInputScript(
      "2 key down W   # thrust\n"
      "\n"
      "3 mouse 100 100\n"
      "4 mouse 130 90\n"
      "4 dt 0.05\n"
      "5 key up W\n"));
  // One Next per frame, so frames[0] is the script's frame 1 and frames[3] its frame 4.
  std::vector<InputFrame> frames(5);
  for (auto& f : frames) player.Next(f);
  EXPECT_FALSE(frames[0].keys.test(static_cast<size_t>(KeyCode::W)));
  EXPECT_TRUE(frames[1].keys.test(static_cast<size_t>(KeyCode::W)));
  EXPECT_TRUE(frames[3].keys.test(static_cast<size_t>(KeyCode::W))) << "held until let go";
  EXPECT_FALSE(frames[4].keys.test(static_cast<size_t>(KeyCode::W)));
  EXPECT_EQ(frames[3].mouseDelta, Vec2(30, -10)) << "moved from where it was";
  EXPECT_EQ(frames[4].mousePosition, Vec2(130, 90));
  EXPECT_EQ(frames[4].mouseDelta, Vec2(0));
  // FrameSeconds takes the script's own frame number, and a dt line counts for its frame alone.
  EXPECT_EQ(player.FrameSeconds(4), 0.05f);
  EXPECT_FALSE(player.FrameSeconds(3));
}

TEST(InputScript, BadLinesAreNamedAndLeftOut) {
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"x key down W", "frame number"},
      {"0 key down W", "frame number"},
      {"3", "an event"},
      {"3 key down Q9", "unknown key"},
      {"3 key sideways W", "down or up"},
      {"3 button down 7", "button down|up"},
      {"3 mouse 1", "mouse X Y"},
      {"3 mouse nan 4", "numbers"},
      {"3 wheel", "wheel STEPS"},
      {"3 axis LeftX 3", "-1 to 1"},
      {"3 axis Sideways 0", "unknown axis"},
      {"3 touch 0 wiggled 1 2 0 0", "unknown phase"},
      {"3 touch -4 began 1 2 0 0", "finger id"},
      {"3 dt 5", "0 to 1"},
      {"3 screen 0 720", "1 to 16384"},
      {"3 jump", "unknown event"},
      {"3 text", "JSON string"},
      {"3 text \"unclosed", "JSON string"},
      {"3 text \"a\" # typed", "JSON string"},
      {"99999999999999999999 key down W", "frame number"},
  };
  for (const auto& c : cases) {
    InputScript s = ParseInputScript(std::string("1 key down A\n") + c.line + "\n4 key up A\n");
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_NE(s.errors[0].find("line 2: "), std::string::npos) << s.errors[0];
    EXPECT_NE(s.errors[0].find(c.says), std::string::npos) << s.errors[0];
    EXPECT_EQ(s.events.size(), 2u) << "the good lines stay";
  }
  // Frame 3 falls behind frame 5, and frame 10 lies past the end at 9: one error each, in the
  // order of the lines.
  InputScript backwards = ParseInputScript("5 key down A\n3 key up A\n9 end\n10 key down B\n");
  ASSERT_EQ(backwards.errors.size(), 2u);
  EXPECT_NE(backwards.errors[0].find("comes after frame 5"), std::string::npos);
  EXPECT_NE(backwards.errors[1].find("after the end"), std::string::npos);
  // Nothing at all, or bytes that are not text, make an empty script and no crash.
  EXPECT_TRUE(ParseInputScript("").events.empty());
  // The explicit length of 7 keeps the leading zero byte, which would otherwise end the string at
  // once.
  EXPECT_FALSE(ParseInputScript(std::string("\0\xff\xfe 1 2", 7)).errors.empty());
}

}  // namespace
}  // namespace bm
