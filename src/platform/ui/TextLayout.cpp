/*
 * Turns UTF-8 into placed glyphs in three steps: decode, break into lines, then position each line
 * in the box. BreakParagraph handles one paragraph at a time and appends to a shared list of
 * lines. Breaking and alignment measure with the same Measurer, whose advances and kerning match
 * those that move the pen at the end.
 */
#include "platform/ui/TextLayout.h"

#include <utf8.h>

#include "platform/ui/FontFace.h"

namespace bm {

std::u32string DecodeUtf8(std::string_view text) {
  std::string valid;
  // Has to come first: utf8to32 throws on malformed input.
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), 0xFFFD);
  std::u32string out;
  utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
  return out;
}

namespace {

struct Measurer {
  FontFace& font;
  int px;
  float Width(std::u32string_view s) const {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      w += font.Glyph(s[i], px).advance;
      if (i + 1 < s.size()) w += font.Kerning(s[i], s[i + 1], px);
    }
    return w;
  }
};

// Breaks one paragraph into lines no wider than `width` (when wrapping).
void BreakParagraph(const Measurer& m, std::u32string_view para, float width, bool wrap,
                    std::vector<std::u32string>& lines) {
  // An empty paragraph still adds an empty line, so blank lines keep their height.
  if (!wrap || m.Width(para) <= width) {
    lines.emplace_back(para);
    return;
  }
  std::u32string line;
  bool wrapped = false;
  size_t i = 0;
  while (i < para.size()) {
    // The next word with the spaces before it.
    size_t j = i;
    while (j < para.size() && para[j] == U' ') ++j;
    while (j < para.size() && para[j] != U' ') ++j;
    std::u32string_view word = para.substr(i, j - i);
    std::u32string trial = line + std::u32string(word);
    // An empty line takes the next word whatever its width, so the loop cannot stall on a word
    // that never fits.
    if (line.empty() || m.Width(trial) <= width) {
      if (line.empty()) {
        // Leading spaces of a wrapped line are dropped.
        size_t k = 0;
        while (wrapped && k < word.size() && word[k] == U' ') ++k;
        word.remove_prefix(k);
        // A word wider than the whole line breaks between letters.
        while (m.Width(word) > width && word.size() > 1) {
          // Starts at one letter even if that is too wide, so each pass shortens the word. At
          // width 50 with letters 20 wide and no kerning, "abcdef" gives "ab" and "cd" as lines
          // and leaves "ef" to begin the next.
          size_t n = 1;
          while (n < word.size() && m.Width(word.substr(0, n + 1)) <= width) ++n;
          lines.emplace_back(word.substr(0, n));
          word.remove_prefix(n);
          wrapped = true;
        }
        line = std::u32string(word);
      } else {
        line = std::move(trial);
      }
      i = j;
    } else {
      // i stays where it is: the same word is tried again on the new line, this time without its
      // leading spaces.
      lines.push_back(std::move(line));
      line.clear();
      wrapped = true;
    }
  }
  lines.push_back(std::move(line));
}

}  // namespace

TextBlock LayOutText(FontFace& font, std::string_view utf8, Vec2 box, const TextStyle& style) {
  const Measurer m{font, style.pixelSize};
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<std::u32string> raw;
  size_t start = 0;
  // Runs one step past the end to close the last paragraph; a text ending in "\n" therefore gets
  // an empty last line.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == U'\n') {
      std::u32string_view para(text.data() + start, i - start);
      if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);
      BreakParagraph(m, para, box.x, style.wrap, raw);
      start = i + 1;
    }

  const LineMetrics lm = font.Metrics(style.pixelSize);
  const float step = lm.lineHeight * style.lineSpacing;
  // The subtraction cannot wrap, since every paragraph adds at least one line. With ascender 20,
  // descender -5 and step 30, three lines are 25 + 60 = 85 high.
  const float height = lm.ascender - lm.descender + step * static_cast<float>(raw.size() - 1);
  const int a = static_cast<int>(style.alignment);
  // Relies on the order of TextAlignment: MiddleRight is 5, so column 2 and row 1.
  const int column = a % 3, row = a / 3;  // 0 left / upper
  // Top of the text's first line, from the box's bottom.
  const float top = row == 0 ? box.y : row == 1 ? (box.y + height) * 0.5f : height;

  TextBlock block;
  block.size = {0, height};
  for (size_t l = 0; l < raw.size(); ++l) {
    TextLine line;
    line.text = std::move(raw[l]);
    while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();  // trailing spaces do not align
    line.width = m.Width(line.text);
    line.baseline = std::round(top - lm.ascender - step * static_cast<float>(l));
    // A line wider than the box gets a negative start when centred, and overhangs both sides
    // equally.
    const float x0 = column == 0 ? 0 : column == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    float x = std::round(x0);
    for (size_t i = 0; i < line.text.size(); ++i) {
      block.glyphs.push_back({line.text[i], {x, line.baseline}});
      x += font.Glyph(line.text[i], style.pixelSize).advance;
      if (i + 1 < line.text.size()) x += font.Kerning(line.text[i], line.text[i + 1], style.pixelSize);
    }
    block.size.x = std::max(block.size.x, line.width);
    block.lines.push_back(std::move(line));
  }
  return block;
}

}  // namespace bm
