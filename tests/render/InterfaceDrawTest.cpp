// The interface drawn by its renderer, as the game's overlay pass draws it, into
// a 320 x 240 picture: pieces that need different shaders keep the layering of
// the hierarchy, a picture is drawn with its own texture, texts shown later
// find their new glyphs on the GPU, and rings drawn as annuli give the very
// pixels of their whole squares.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GlTestContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/UiRenderer.h"

namespace bm {
namespace {

constexpr int kWidth = 320, kHeight = 240;
const Vec4 kBackdrop{0.1f, 0.2f, 0.3f, 1};

// An element of the canvas: its place from the bottom-left corner, in pixels.
std::string Element(const std::string& name, Vec2 at, Vec2 size, const std::string& widget, float turn = 0) {
  return R"({"name": ")" + name + R"(", "rotation": [0, 0, )" + std::to_string(turn) +
         R"(], "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [)" +
         std::to_string(size.x) + ", " + std::to_string(size.y) + R"(], "anchoredPosition": [)" + std::to_string(at.x) +
         ", " + std::to_string(at.y) + "]}, " + widget + "]}";
}

class InterfaceDraw : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    target = RenderTarget::Create(kWidth, kHeight);
    ASSERT_TRUE(target);
    ui = std::make_unique<UiRenderer>();
  }
  void TearDown() override {
    ui.reset();
    target.reset();
    RenderTarget::BindDefault();
  }

  void BuildCanvas(const std::string& children) {
    const Json object = Json::parse(
        R"({"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}], "children": [)" +
        children + "]}");
    for (const auto& e : ValidateObjectTree(object, "test.json", false)) ADD_FAILURE() << e;
    Instantiate(Template("test", "test.json", object));
    engine.Frame(1.0 / 30);
  }

  // The interface over a plain backdrop, rows bottom-up.
  std::vector<std::uint8_t> Draw(bool tightPieces) {
    target->Bind();
    renderer().BeginFrame(kWidth, kHeight, kBackdrop, true);
    ui->mesh().tightPieces = tightPieces;
    ui->Draw(renderer(), kWidth, kHeight);
    EXPECT_TRUE(Renderer::CheckGlErrors("interface"));
    return target->ReadColor();
  }

  // The pixels the last draw's triangles cover.
  double ShadedArea() const {
    double area = 0;
    const auto& v = ui->mesh().vertices;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return area;
  }

  LogCapture quiet{nullptr};
  Engine engine;
  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<UiRenderer> ui;
};

test::Rgba Colour(Vec4 c) {
  return {static_cast<int>(std::lround(c.x * 255)), static_cast<int>(std::lround(c.y * 255)),
          static_cast<int>(std::lround(c.z * 255)), 255};
}

TEST_F(InterfaceDraw, PiecesOfEveryShaderKeepTheLayeringOfTheHierarchy) {
  // In order: a rounded panel, a text beside it, an opaque block on the panel, a
  // ring over the block's edge, a small rounded patch on the block (the panel's
  // shader again, so it must not join the panel's draw under the block), and a
  // rounded square far off that may.
  BuildCanvas(Element("Panel", {20, 20}, {160, 120}, R"({"type": "Image", "shape": "RoundedRect", "cornerRadius": 8, "color": [0, 1, 0, 1]})") + "," +
              Element("Label", {200, 40}, {110, 30}, R"({"type": "Text", "text": "Anchor", "fontSize": 22, "color": [1, 1, 1, 1]})") + "," +
              Element("Block", {60, 40}, {60, 60}, R"({"type": "Image", "color": [1, 0, 0, 1]})") + "," +
              Element("Ring", {100, 30}, {50, 50}, R"({"type": "Image", "shape": "Ring", "thickness": 6, "color": [0, 0, 1, 1]})") + "," +
              Element("Patch", {70, 50}, {20, 20}, R"({"type": "Image", "shape": "RoundedRect", "cornerRadius": 4, "color": [1, 1, 0, 1]})") + "," +
              Element("Far", {240, 160}, {60, 60}, R"({"type": "Image", "shape": "RoundedRect", "color": [1, 0, 1, 1]})"));
  const std::vector<std::uint8_t> picture = Draw(true);
  EXPECT_GE(ui->mesh().draws.size(), 5u) << "the panel, text, block, ring and patch need draws of their own";
  const struct {
    const char* what;
    int x, y;
    Vec4 colour;
  } probes[] = {
      {"the panel", 40, 120, {0, 1, 0, 1}},
      {"the panel's cut corner", 20, 20, kBackdrop},
      {"the block on the panel", 65, 45, {1, 0, 0, 1}},
      {"the patch on the block", 80, 60, {1, 1, 0, 1}},
      {"the ring over the block", 103, 55, {0, 0, 1, 1}},
      {"the ring over the panel", 147, 55, {0, 0, 1, 1}},
      {"the panel through the ring's hole", 125, 55, {0, 1, 0, 1}},
      {"the far square", 270, 190, {1, 0, 1, 1}},
  };
  for (const auto& p : probes)
    EXPECT_LE(test::PixelAt(picture, kWidth, p.x, p.y).DistanceTo(Colour(p.colour)), 3) << p.what;
  int lettering = 0;
  for (int y = 40; y < 70; ++y)
    for (int x = 200; x < 310; ++x) lettering += test::PixelAt(picture, kWidth, x, y).r > 200;
  EXPECT_GT(lettering, 50) << "the text's glyphs";
}

TEST_F(InterfaceDraw, APictureIsDrawnWithItsOwnTexture) {
  // The text comes first, so the glyphs' texture is bound when the picture's draw begins.
  BuildCanvas(Element("Label", {20, 20}, {150, 30}, R"({"type": "Text", "text": "Compass", "fontSize": 22})") + "," +
              Element("Compass", {200, 120}, {64, 64}, R"({"type": "Image", "sprite": "UI/Compass.png"})"));
  const std::vector<std::uint8_t> picture = Draw(true);
  int needle = 0, face = 0;
  for (int y = 120; y < 184; ++y)
    for (int x = 200; x < 264; ++x) {
      const test::Rgba p = test::PixelAt(picture, kWidth, x, y);
      needle += p.r > 150 && p.g < 100 && p.b < 100;
      face += p.r > 180 && p.g > 180 && p.b > 150;
    }
  EXPECT_GT(needle, 20) << "the compass's red needle";
  EXPECT_GT(face, 500) << "the compass's pale face";
}

TEST_F(InterfaceDraw, TextsShownLaterAreDrawnFromTheRowsTheirNewGlyphsWentInto) {
  // The first frame puts the atlas on the GPU whole; the second only the rows a
  // larger text's new glyphs went into. A renderer of its own, which uploads
  // the whole atlas at its first frame, must draw the very same picture.
  BuildCanvas(Element("Label", {20, 20}, {150, 30}, R"({"type": "Text", "text": "Anchor", "fontSize": 22})"));
  Draw(true);
  BuildCanvas(Element("Later", {20, 120}, {290, 60}, R"({"type": "Text", "text": "Harbour 47", "fontSize": 40})"));
  const std::vector<std::uint8_t> afterNewGlyphs = Draw(true);
  ui = std::make_unique<UiRenderer>();
  const std::vector<std::uint8_t> uploadedWhole = Draw(true);
  int lettering = 0, differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      lettering += y >= 120 && test::PixelAt(afterNewGlyphs, kWidth, x, y).r > 200;
      differing += test::PixelAt(afterNewGlyphs, kWidth, x, y).DistanceTo(test::PixelAt(uploadedWhole, kWidth, x, y)) > 0;
    }
  EXPECT_GT(lettering, 300) << "the later text's glyphs";
  EXPECT_EQ(differing, 0);
}

TEST_F(InterfaceDraw, RingsDrawnAsAnnuliGiveThePixelsOfTheirWholeSquares) {
  const std::string ring = R"({"type": "Image", "shape": "Ring", "color": [0.9, 0.6, 0.2, 0.7], )";
  BuildCanvas(Element("Thin", {10, 10}, {100, 100}, ring + R"("thickness": 2})") + "," +
              Element("Thick", {120, 10}, {80, 80}, ring + R"("thickness": 16})") + "," +
              Element("Swept", {210, 10}, {70, 70}, ring + R"("thickness": 8, "fillMethod": "Radial360", "fillAmount": 0.6})") + "," +
              Element("Wide", {10, 130}, {120, 60}, ring + R"("thickness": 3})") + "," +
              Element("Bar", {140, 130}, {80, 80}, ring + R"("thickness": 5, "fillMethod": "Horizontal", "fillAmount": 0.7})") + "," +
              Element("Turned", {250, 140}, {60, 60}, ring + R"("thickness": 4})", 30));
  const std::vector<std::uint8_t> whole = Draw(false);
  const double wholeArea = ShadedArea();
  const std::vector<std::uint8_t> annuli = Draw(true);
  EXPECT_LT(ShadedArea(), 0.6 * wholeArea) << "the annuli leave out the squares' middles";
  int differing = 0, drawn = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int d = test::PixelAt(whole, kWidth, x, y).DistanceTo(test::PixelAt(annuli, kWidth, x, y));
      EXPECT_LE(d, 3) << "at " << x << ", " << y;
      differing += d > 0;
      drawn += test::PixelAt(whole, kWidth, x, y).DistanceTo(Colour(kBackdrop)) > 0;
    }
  EXPECT_GT(drawn, 3000) << "the rings are there";
  EXPECT_LT(differing, 40) << "only the rounding of a few edge pixels may differ";
}

}  // namespace
}  // namespace bm
