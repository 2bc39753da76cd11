/*
 * Reads, writes, records and replays input as text, one event per line with its frame number
 * first. ParseInputScript turns the text into events sorted by frame, collecting an error for each
 * bad line; FormatInputEvent writes an event back in the same form. DiffInputFrames makes the
 * events that lead from one frame to the next, and InputScriptPlayer applies them to rebuild the
 * frames. Both ends share one rule: keys, buttons, axes, mouse position and screen size last until
 * changed, while mouse delta, wheel, touches and text belong to a single frame.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/input/InputNames.h"

namespace bm {
namespace {

// The results are views into `line`, so the text behind it must outlive them. Counting '\r' as a
// blank lets files with CRLF line ends through.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool Number(std::string_view w, float& out) {
  // from_chars for floats takes no leading "+"; neither do we.
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  // The whole word must be used up, so "1.5x" fails. from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out) && std::abs(out) < 1e7f;
}
// Whole numbers in decimal; "2.0" fails because the ".0" is left over, and a value too large for a
// long fails as well.
bool Whole(std::string_view w, long& out) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
  return ec == std::errc() && p == w.data() + w.size();
}

// Reads the words after the frame number into an event; an error text, or empty.
std::string ReadEvent(const std::vector<std::string_view>& w, InputEvent& e) {
  using K = InputEvent::Kind;
  // The caller has made sure there are at least two words; w[0] is the frame number, already read.
  const std::string_view what = w[1];
  const size_t n = w.size();
  // Counts all words including the frame number, so "5 key down W" needs 4. An empty text means
  // the shape fits.
  auto need = [&](size_t count, const char* shape) -> std::string {
    return n == count ? std::string() : std::string("expected \"") + shape + "\"";
  };
  if (what == "key" || what == "pad") {
    if (auto err = need(4, what == "key" ? "key down|up NAME" : "pad down|up BUTTON"); !err.empty()) return err;
    if (w[2] != "down" && w[2] != "up") return "expected down or up, not \"" + std::string(w[2]) + "\"";
    const bool down = w[2] == "down";
    if (what == "key") {
      auto k = KeyFromName(w[3]);
      if (!k) return "unknown key \"" + std::string(w[3]) + "\"";
      e.kind = down ? K::KeyDown : K::KeyUp;
      e.code = static_cast<int>(*k);
    } else {
      auto b = PadButtonFromName(w[3]);
      if (!b) return "unknown gamepad button \"" + std::string(w[3]) + "\"";
      e.kind = down ? K::PadDown : K::PadUp;
      e.code = static_cast<int>(*b);
    }
    return {};
  }
  if (what == "button") {
    if (auto err = need(4, "button down|up 0|1|2"); !err.empty()) return err;
    long b = -1;
    // The range check matters because the player uses the code directly as an index into
    // mouseButtons.
    if ((w[2] != "down" && w[2] != "up") || !Whole(w[3], b) || b < 0 || b >= kMouseButtonCount)
      return "expected \"button down|up 0|1|2\"";
    e.kind = w[2] == "down" ? K::ButtonDown : K::ButtonUp;
    e.code = static_cast<int>(b);
    return {};
  }
  if (what == "mouse") {
    if (n != 4 && n != 6) return "expected \"mouse X Y [DX DY]\"";
    e.kind = K::Mouse;
    if (!Number(w[2], e.position.x) || !Number(w[3], e.position.y)) return "mouse: X and Y must be numbers";
    if (n == 6 && (!Number(w[4], e.delta.x) || !Number(w[5], e.delta.y))) return "mouse: DX and DY must be numbers";
    // Remembered so that the player can work out the movement itself when only a position was
    // written.
    e.deltaGiven = n == 6;
    return {};
  }
  if (what == "wheel" || what == "dt") {
    if (auto err = need(3, what == "wheel" ? "wheel STEPS" : "dt SECONDS"); !err.empty()) return err;
    e.kind = what == "wheel" ? K::Wheel : K::FrameTime;
    if (!Number(w[2], e.value)) return std::string(what) + ": not a number";
    // Put as a negated "in range" test, so that a value failing both comparisons is refused too.
    // Only dt has this limit; wheel steps may be negative.
    if (e.kind == K::FrameTime && !(e.value >= 0 && e.value <= 1)) return "dt: seconds from 0 to 1";
    return {};
  }
  if (what == "axis") {
    if (auto err = need(4, "axis NAME VALUE"); !err.empty()) return err;
    auto a = PadAxisFromName(w[2]);
    if (!a) return "unknown axis \"" + std::string(w[2]) + "\"";
    e.kind = K::Axis;
    e.code = static_cast<int>(*a);
    if (!Number(w[3], e.value) || std::abs(e.value) > 1) return "axis: a value from -1 to 1";
    return {};
  }
  if (what == "touch") {
    if (auto err = need(8, "touch ID PHASE X Y DX DY"); !err.empty()) return err;
    long id = 0;
    auto phase = PhaseFromName(w[3]);
    // The id is checked before it is narrowed to int below.
    if (!Whole(w[2], id) || id < 0 || id > 1000) return "touch: the finger id is a whole number from 0 to 1000";
    if (!phase) return "touch: unknown phase \"" + std::string(w[3]) + "\"";
    e.kind = K::Touch;
    e.code = static_cast<int>(id);
    e.phase = *phase;
    if (!Number(w[4], e.position.x) || !Number(w[5], e.position.y) || !Number(w[6], e.delta.x) ||
        !Number(w[7], e.delta.y))
      return "touch: X Y DX DY must be numbers";
    return {};
  }
  if (what == "screen") {
    if (auto err = need(4, "screen WIDTH HEIGHT"); !err.empty()) return err;
    e.kind = K::Screen;
    if (!Number(w[2], e.position.x) || !Number(w[3], e.position.y) || !(e.position.x >= 1 && e.position.y >= 1) ||
        e.position.x > 16384 || e.position.y > 16384)
      return "screen: a size in pixels from 1 to 16384";
    return {};
  }
  if (what == "text") {
    // The quoted part is already in e.text, put there by ParseInputScript, so only the frame
    // number and the word "text" are left here.
    if (n != 2) return "text: the characters as a JSON string, such as \"127.0.0.1:10110\"";
    // With exceptions off, broken JSON gives a discarded value, which is not a string and so ends
    // in the error below. That also covers a line with no quotes, where e.text is empty.
    const nlohmann::json typed = nlohmann::json::parse(e.text, nullptr, false);
    if (!typed.is_string()) return "text: the characters as a JSON string, such as \"127.0.0.1:10110\"";
    e.kind = K::Text;
    e.text = typed.get<std::string>();
    return {};
  }
  if (what == "end") {
    if (auto err = need(2, "end"); !err.empty()) return err;
    e.kind = K::End;
    return {};
  }
  return "unknown event \"" + std::string(what) + "\"";
}

// Nine significant digits are enough for a float to read back as exactly the same value, so a
// replay gets the recorded numbers: 0.1f is written as 0.100000001.
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

}  // namespace

InputScript ParseInputScript(std::string_view text) {
  InputScript script;
  long lineNo = 0, lastFrame = 1;
  size_t start = 0;
  // In "1 key down W\n2 end" the first line ends at 12 and the next starts at 13; no further
  // newline is found, so `end` becomes 18, the text's size, and the loop stops after that line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the number in an error matches the one an editor
    // shows.
    ++lineNo;
    InputEvent e;
    // A text event's string runs to the end of the line and may hold a "#".
    const auto quote = line.find('"');
    // Looks only at the words before the first quote: for `7 text "a # b"` they are "7" and
    // "text", so the rest of the line is kept whole. A "#" after the closing quote is therefore
    // not a comment and makes the JSON fail.
    const auto firstTwo = quote == std::string_view::npos ? std::vector<std::string_view>{} : Words(line.substr(0, quote));
    if (firstTwo.size() == 2 && firstTwo[1] == "text") {
      e.text = std::string(line.substr(quote));
      line = line.substr(0, quote);
    } else if (auto hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    const auto w = Words(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) { script.errors.push_back("line " + std::to_string(lineNo) + ": " + why); };
    // The checks run in order and the first that fails gives the line's single error. Nothing from
    // a failed line is kept, even if ReadEvent had filled in part of the event.
    if (!Whole(w[0], e.frame) || e.frame < 1 || e.frame > 100'000'000) {
      fail("expected a frame number from 1 first, not \"" + std::string(w[0]) + "\"");
    } else if (w.size() < 2) {
      fail("expected an event after the frame number");
    } else if (e.frame < lastFrame) {
      fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame));
    } else if (std::string err = ReadEvent(w, e); !err.empty()) {
      fail(err);
    } else if (script.endFrame) {
      fail("after the end");
    } else {
      // Moved only by accepted lines, so one mistyped large frame number in a bad line does not
      // cause errors in all the lines after it.
      lastFrame = e.frame;
      // The end event is also stored in the list, and whatever follows it is refused by the check
      // above.
      if (e.kind == InputEvent::Kind::End) script.endFrame = e.frame;
      script.events.push_back(e);
    }
    if (end == text.size()) break;
  }
  return script;
}

// Writes the shapes that ReadEvent accepts, so a change to one needs the same change in the other.
std::string FormatInputEvent(const InputEvent& e) {
  using K = InputEvent::Kind;
  std::string f = std::to_string(e.frame) + " ";
  switch (e.kind) {
    case K::KeyDown: return f + "key down " + std::string(KeyName(static_cast<KeyCode>(e.code)));
    case K::KeyUp: return f + "key up " + std::string(KeyName(static_cast<KeyCode>(e.code)));
    case K::ButtonDown: return f + "button down " + std::to_string(e.code);
    case K::ButtonUp: return f + "button up " + std::to_string(e.code);
    case K::Mouse:
      // The delta is written out even when it is 0, giving the six-word form.
      return f + "mouse " + Num(e.position.x) + " " + Num(e.position.y) + " " + Num(e.delta.x) + " " + Num(e.delta.y);
    case K::Wheel: return f + "wheel " + Num(e.value);
    case K::Touch:
      return f + "touch " + std::to_string(e.code) + " " + std::string(PhaseName(e.phase)) + " " + Num(e.position.x) +
             " " + Num(e.position.y) + " " + Num(e.delta.x) + " " + Num(e.delta.y);
    case K::PadDown: return f + "pad down " + std::string(PadButtonName(static_cast<PadButton>(e.code)));
    case K::PadUp: return f + "pad up " + std::string(PadButtonName(static_cast<PadButton>(e.code)));
    case K::Axis: return f + "axis " + std::string(PadAxisName(static_cast<PadAxis>(e.code))) + " " + Num(e.value);
    case K::FrameTime: return f + "dt " + Num(e.value);
    case K::Screen: return f + "screen " + Num(e.position.x) + " " + Num(e.position.y);
    // JSON quoting escapes line breaks and quotes, which keeps the event on one line. Bytes that
    // are not valid UTF-8 become the replacement character instead of raising an exception.
    case K::Text: return f + "text " + nlohmann::json(e.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case K::End: return f + "end";
  }
  return f + "end";
}

// Appends to `out` what has to be replayed to get from `before` to `now`. Lasting state is written
// when it changed, one-frame values whenever they are present, since the player clears those
// before each frame. Frame times are not part of this.
void DiffInputFrames(const InputFrame& before, const InputFrame& now, long frame, std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  auto add = [&](InputEvent e) {
    e.frame = frame;
    out.push_back(e);
  };
  for (int k = 0; k < kKeyCount; ++k)
    if (before.keys.test(k) != now.keys.test(k)) add({frame, now.keys.test(k) ? K::KeyDown : K::KeyUp, k});
  for (int b = 0; b < kMouseButtonCount; ++b)
    if (before.mouseButtons[b] != now.mouseButtons[b])
      add({frame, now.mouseButtons[b] ? K::ButtonDown : K::ButtonUp, b});
  // A delta can come without a change of position, so either one is reason enough for an event.
  if (now.mousePosition != before.mousePosition || now.mouseDelta != Vec2(0))
    add({frame, K::Mouse, 0, now.mousePosition, now.mouseDelta});
  if (now.wheel != 0) add({frame, K::Wheel, 0, Vec2(0), Vec2(0), now.wheel});
  // Every touch is written in each frame it exists, even when it rests, because a touch left out
  // would vanish from the replayed frame.
  for (const Touch& t : now.touches) add({frame, K::Touch, t.fingerId, t.position, t.deltaPosition, 0, t.phase});
  for (int b = 0; b < kPadButtonCount; ++b)
    if (before.padButtons.test(b) != now.padButtons.test(b))
      add({frame, now.padButtons.test(b) ? K::PadDown : K::PadUp, b});
  for (int a = 0; a < kPadAxisCount; ++a)
    if (before.padAxes[a] != now.padAxes[a]) add({frame, K::Axis, a, Vec2(0), Vec2(0), now.padAxes[a]});
  // A size of 0 by 0 is left out; the parser takes no size below 1.
  if (now.screenSize != before.screenSize && now.screenSize != Vec2(0)) add({frame, K::Screen, 0, now.screenSize});
  if (!now.text.empty()) {
    InputEvent typed{frame, K::Text};
    typed.text = now.text;
    add(typed);
  }
}

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

// Looks a frame up without advancing playback, so it can be asked before Next reaches that frame.
// If a frame has several dt events, the first counts; empty means the script sets no time for it.
std::optional<double> InputScriptPlayer::FrameSeconds(long n) const {
  for (const InputEvent& e : script_.events) {
    // The events are sorted by frame, so nothing further on can match.
    if (e.frame > n) break;
    if (e.frame == n && e.kind == InputEvent::Kind::FrameTime) return e.value;
  }
  return std::nullopt;
}

// Advances one frame and fills `frame` completely from held_, which carries the lasting state from
// call to call. The one-frame values are cleared first so that they do not repeat.
void InputScriptPlayer::Next(InputFrame& frame) {
  using K = InputEvent::Kind;
  ++frame_;
  held_.mouseDelta = Vec2(0);
  held_.wheel = 0;
  held_.touches.clear();
  held_.text.clear();
  // next_ only moves forward, so each event is applied once. Events of one frame apply in the
  // order written: a key that goes down and up in the same frame ends up released, and the press
  // does not show.
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame_; ++next_) {
    const InputEvent& e = script_.events[next_];
    switch (e.kind) {
      case K::KeyDown: held_.keys.set(e.code); break;
      case K::KeyUp: held_.keys.reset(e.code); break;
      case K::ButtonDown: held_.mouseButtons[e.code] = true; break;
      case K::ButtonUp: held_.mouseButtons[e.code] = false; break;
      case K::Mouse:
        // Uses the old position, so it must come before the assignment below. From x = 100, a move
        // to 110 and then to 115 in one frame adds 10 and 5, a delta of 15.
        held_.mouseDelta += e.deltaGiven ? e.delta : e.position - held_.mousePosition;
        held_.mousePosition = e.position;
        break;
      case K::Wheel: held_.wheel += e.value; break;
      case K::Touch: held_.touches.push_back({e.code, e.position, e.delta, e.phase}); break;
      case K::PadDown: held_.padButtons.set(e.code); break;
      case K::PadUp: held_.padButtons.reset(e.code); break;
      case K::Axis: held_.padAxes[e.code] = e.value; break;
      case K::Screen: held_.screenSize = e.position; break;
      case K::Text: held_.text += e.text; break;
      // Neither changes the frame's contents: times are read through FrameSeconds, and the end is
      // known from the script's endFrame.
      case K::FrameTime:
      case K::End: break;
    }
  }
  frame = held_;
}

}  // namespace bm
