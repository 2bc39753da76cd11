/*
 * Checks text from its bytes to its fading on screen. The layout tests call LayOutText directly
 * with a font, a box and a style, without an engine, and read back the lines, baselines and glyph
 * positions; expected widths come from the font's own metrics, not from fixed pixel numbers. The
 * fade test needs the fixture, because CrossFadeAlpha moves on only as frames run.
 */
#include "UiFixture.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

using namespace bm;
using namespace bm::test;

namespace {

// Returns a reference, so a missing font has to throw; the test that asked for it then fails with
// the message instead of following a null pointer.
FontFace& Font() {
  FontFace* f = FontFace::Find("DejaVuSans");
  if (!f) throw std::runtime_error("DejaVuSans is not installed (fonts-dejavu-core)");
  return *f;
}

std::vector<std::u32string> Lines(const TextBlock& b) {
  std::vector<std::u32string> out;
  for (const auto& l : b.lines) out.push_back(l.text);
  return out;
}

}  // namespace

TEST(TextLayoutTest, WrapsAtSpacesBreaksAtNewlinesAndSplitsOverlongWords) {
  FontFace& font = Font();
  TextStyle style{20, TextAlignment::UpperLeft, true, 1};
  const float w = font.Glyph(U'n', 20).advance;  // every letter below is about this wide

  // Eight letters' width holds the seven characters of "one two" but not the thirteen of the whole
  // text. The space at the break belongs to neither line.
  TextBlock b = LayOutText(font, "one two three", {w * 8, 200}, style);
  EXPECT_EQ(Lines(b), (std::vector<std::u32string>{U"one two", U"three"}));
  for (const auto& l : b.lines) EXPECT_LE(l.width, w * 8);

  b = LayOutText(font, "one\ntwo three", {w * 40, 200}, style);
  EXPECT_EQ(Lines(b), (std::vector<std::u32string>{U"one", U"two three"}));

  // There is no space to break at, so the word itself is split. About five letters fit on a line,
  // which gives some 5, 5 and 2; joining the lines shows that no letter is lost or doubled at a
  // split.
  b = LayOutText(font, "uuuuuuuuuuuu", {w * 5, 200}, style);
  ASSERT_GE(b.lines.size(), 2u);
  for (const auto& l : b.lines) EXPECT_LE(l.width, w * 5);
  EXPECT_EQ(b.lines[0].text + b.lines[1].text + (b.lines.size() > 2 ? b.lines[2].text : U""), U"uuuuuuuuuuuu");

  style.wrap = false;
  b = LayOutText(font, "one two three", {w * 8, 200}, style);
  EXPECT_EQ(b.lines.size(), 1u) << "without wrapping only newlines break";

  // Lines go down by the font's line height from the top of the box.
  style.wrap = true;
  // Baselines are measured upwards from the bottom of the box, so each later line has a smaller
  // value and the first lies below the top at 300.
  b = LayOutText(font, "a\nb\nc", {200, 300}, style);
  ASSERT_EQ(b.lines.size(), 3u);
  const float step = font.Metrics(20).lineHeight;
  EXPECT_NEAR(b.lines[0].baseline - b.lines[1].baseline, step, 1);
  EXPECT_NEAR(b.lines[1].baseline - b.lines[2].baseline, step, 1);
  EXPECT_LT(b.lines[0].baseline, 300);
}

TEST(TextLayoutTest, AlignsEachLineInTheBox) {
  FontFace& font = Font();
  const Vec2 box{400, 200};
  struct Case {
    TextAlignment a;
    float left;  // where the line starts, as a share of the room left beside it
    int row;     // 0 top, 1 middle, 2 bottom
  } cases[] = {{TextAlignment::UpperLeft, 0, 0}, {TextAlignment::MiddleCenter, 0.5f, 1},
               {TextAlignment::LowerRight, 1, 2}, {TextAlignment::UpperRight, 1, 0}};
  for (const Case& c : cases) {
    TextBlock b = LayOutText(font, "Anchor Up", box, {24, c.a, true, 1});
    ASSERT_EQ(b.lines.size(), 1u);
    // The room left is the box's width less the line's: a share of 0 starts the line at the left
    // edge, 0.5 centres it, and 1 makes it end at the right edge.
    EXPECT_NEAR(b.glyphs.front().pen.x, (box.x - b.lines[0].width) * c.left, 1);
    const LineMetrics m = font.Metrics(24);
    // The descender is negative, so adding it to the baseline gives the line's lower edge. The row
    // then picks which of top, middle and bottom has to meet the box.
    const float top = b.lines[0].baseline + m.ascender, bottom = b.lines[0].baseline + m.descender;
    const float want[3] = {box.y, box.y / 2, 0};
    const float got[3] = {top, (top + bottom) / 2, bottom};
    EXPECT_NEAR(got[c.row], want[c.row], 1);
  }
}

TEST(TextLayoutTest, ReadsUtf8WithAccentsAndSymbolsAndSurvivesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("Brücke ⚓ é"), U"Brücke ⚓ é");
  // The literal is in two parts because a hex escape takes every hex digit that follows, and "b"
  // is one.
  EXPECT_EQ(DecodeUtf8("a\xff" "b"), U"a\uFFFDb");
  // These are the first two of the anchor's three bytes; together they become one replacement
  // character, not one for each byte.
  EXPECT_EQ(DecodeUtf8("\xe2\x9a"), U"\uFFFD") << "a sequence cut short";
  FontFace& font = Font();
  // Accented letters and the anchor have glyphs of their own (not the font's blank).
  for (char32_t c : {U'ü', U'é', U'⚓'}) EXPECT_GT(font.Glyph(c, 32).width, 0) << static_cast<int>(c);
  TextBlock b = LayOutText(font, "Brücke", {500, 100}, {32, TextAlignment::UpperLeft, true, 1});
  // Seven bytes but six characters: a glyph is laid out for each character.
  EXPECT_EQ(b.glyphs.size(), 6u);
}

TEST(TextLayoutTest, RasterisesForTheSizeOnScreen) {
  FontFace& font = Font();
  // Twice the canvas scale is twice the pixels, not one bitmap stretched.
  EXPECT_NEAR(font.Glyph(U'H', 48).height, 2 * font.Glyph(U'H', 24).height, 1);
}

using FadeTest = UiFixture;

TEST_F(FadeTest, FadesRunOnGameOrRealTime) {
  GameObject* canvas = Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Game", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Anchor Up"}]},
    {"name": "Real", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Paused"}]}]})");
  Text* game = canvas->transform().Find("Game")->gameObject().GetComponent<Text>();
  Text* real = canvas->transform().Find("Real")->gameObject().GetComponent<Text>();
  game->CrossFadeAlpha(0, 1, false);
  real->CrossFadeAlpha(0, 1, true);
  for (int i = 0; i < 15; ++i) Frame();  // half a second
  EXPECT_NEAR(game->alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(real->alpha(), 0.5f, 1e-3f);
  // With the time scale at 0, six frames of 1/30 s take the real-time fade from 0.5 to 0.3 and
  // leave the other where it was.
  engine.SetTimeScale(0);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_NEAR(game->alpha(), 0.5f, 1e-3f) << "game time stands still while paused";
  EXPECT_NEAR(real->alpha(), 0.3f, 1e-3f);
  engine.SetTimeScale(1);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(game->alpha(), 0);
  EXPECT_EQ(real->alpha(), 0);
  EXPECT_FALSE(game->fading());
  // Setting the alpha ends a fade; a fade back in reaches exactly its target.
  game->CrossFadeAlpha(1, 2, false);
  Frame();
  game->SetAlpha(0.25f);
  Frame();
  EXPECT_EQ(game->alpha(), 0.25f);
  // The fade takes three frames and five are run, so the exact comparison also shows that the
  // alpha stops at its target and does not overshoot.
  game->CrossFadeAlpha(1, 0.1f, false);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(game->alpha(), 1);
}
