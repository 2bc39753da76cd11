// The render system drawing a scene on a real GL context: the main camera's
// view, mesh renderers with their own materials, the sea under the sky, and
// the weather's particles (rain streaks, snow flakes, lightning bolts, smoke)
// as billboards; the interface's dim over the whole window. Pictures are
// compared with the same frame without the thing.
#include <gtest/gtest.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <optional>

#include "DetailedShip.h"
#include "GlTestContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Display.h"
#include "platform/render/GraphicsLevels.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiRenderer.h"

namespace bm {
namespace {

constexpr int kSize = 64;

class SceneDrawTest : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine = std::make_unique<Engine>();
    render = &engine->System<RenderSystem>();
    ASSERT_TRUE(render->Attach(kSize, kSize));
    GameObject* eye = CreateGameObject("Main Camera");
    eye->transform().SetPosition(Vec3(0, 8, -40));
    eye->AddComponent<Camera>();
  }
  void TearDown() override {
    if (render) render->Detach();
  }
  std::vector<std::uint8_t> Picture() {
    engine->Frame(1.0 / 30);
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_TRUE(Renderer::CheckGlErrors("scene frame"));
    return pixels;
  }
  static int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (int i = 0; i < kSize * kSize; ++i)
      if (test::PixelAt(a, kSize, i % kSize, i / kSize).DistanceTo(test::PixelAt(b, kSize, i % kSize, i / kSize)) > 12)
        ++n;
    return n;
  }

  // A four-cornered mesh on `o` (corners in order round it, front where they
  // run clockwise), shining in `glow` when one is given.
  static MeshRenderer* AddQuad(GameObject* o, std::vector<Vec3> corners, std::optional<Vec4> glow = std::nullopt) {
    auto* r = o->AddComponent<MeshRenderer>();
    MeshData quad;
    quad.positions = std::move(corners);
    quad.indices = {0, 3, 2, 0, 2, 1};
    quad.RecalculateNormals();
    r->SetMesh(std::make_shared<const MeshData>(quad));
    if (glow) {
      r->material.SetColor("_Color", Vec4(0, 0, 0, 1));
      r->material.SetColor("_EmissionColor", *glow);
    }
    return r;
  }

  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
};

TEST_F(SceneDrawTest, MeshesSeaAndSkyFromTheMainCamera) {
  const auto skyOnly = Picture();
  GameObject* sea = CreateGameObject("Sea");
  sea->AddComponent<OceanRenderer>();
  const auto withSea = Picture();
  EXPECT_GT(Changed(skyOnly, withSea), kSize * kSize / 4) << "the sea fills the lower part of the view";
  EXPECT_GT(render->LastFrame().seaTriangles, 0u);

  // A red block before the camera, in its own material instance.
  GameObject* block = CreateGameObject("Block");
  block->transform().SetPosition(Vec3(0, 8, 0));
  AddQuad(block, {{-3, -3, -3}, {3, -3, -3}, {3, 3, -3}, {-3, 3, -3}}, Vec4(1, 0, 0, 1));  // facing the camera (-z)
  const auto withBlock = Picture();
  const test::Rgba centre = test::PixelAt(withBlock, kSize, kSize / 2, kSize / 2);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 80);
  // Out of view, it is left out.
  block->transform().SetPosition(Vec3(0, 8, -100));
  Picture();
  // The sky is a fan of at most three triangles over the part of the screen it can show in.
  const std::size_t rest = render->LastFrame().triangles - render->LastFrame().seaTriangles;
  EXPECT_TRUE(rest >= 1 && rest <= 3) << "only the sea and the sky, not " << rest << " triangles besides the sea";
}

// A port a hundred kilometres out: a pontoon's deck 1.5 m above a calm sea,
// seen from a camera high over the harbour 300 m off, shows deck in every
// pixel, never sea (single precision through the full view matrix let the
// sea's depth pass the deck's there, and a quay's 3.5 m now and then).
TEST_F(SceneDrawTest, AQuayFarFromTheWorldsOriginHidesTheSeaUnderIt) {
  const Vec3 port(125798, 0, 66052);  // by Kaiwan
  const Quat heading = Euler(0, 37, 0);  // neither the camera nor the quay square to the world's axes
  GameObject* eye = &Camera::main()->gameObject();
  eye->transform().SetRotation(heading * Euler(28, 0, 0));
  GameObject* sea = CreateGameObject("Sea");
  sea->AddComponent<OceanRenderer>();
  GameObject* quay = CreateGameObject("Quay");
  quay->transform().SetPosition(port + Vec3(0, 1.5f, 0));
  quay->transform().SetRotation(heading);
  AddQuad(quay, {{-400, 0, -250}, {400, 0, -250}, {400, 0, 600}, {-400, 0, 600}}, Vec4(1, 0, 0, 1));  // facing up
  int deckPixels = 0, seaPixels = 0;
  for (int frame = 0; frame < 6; ++frame) {
    // The camera edges along between frames, as an orbiting one does.
    eye->transform().SetPosition(port + heading * Vec3(0.37f * static_cast<float>(frame), 160, -300));
    const auto picture = Picture();
    for (int y = kSize / 4; y < kSize * 3 / 4; ++y)
      for (int x = kSize / 4; x < kSize * 3 / 4; ++x) {
        const test::Rgba p = test::PixelAt(picture, kSize, x, y);
        (p.r > 150 && p.g < 80 && p.b < 80 ? deckPixels : seaPixels) += 1;
      }
  }
  EXPECT_GT(deckPixels, 0) << "the deck fills the middle of the view";
  EXPECT_EQ(seaPixels, 0) << "pixels of the deck's middle that show something else (the sea)";
}

TEST_F(SceneDrawTest, WeatherParticlesShowAsTheirShapes) {
  for (const char* effect : {"Effects/Rain", "Effects/Snow", "Effects/Smoke", "Effects/Lightning"}) {
    const auto t = Resources::LoadTemplate(effect);
    ASSERT_TRUE(t) << effect;
    const auto empty = Picture();
    // 15 m before the camera, the emitter drawn in so that its particles fall in view.
    GameObject* o = Instantiate(*t, Vec3(0, 10, -25), Identity(), nullptr);
    ASSERT_TRUE(o);
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps) << effect;
    ps->shape().boxSize = glm::min(ps->shape().boxSize, Vec3(8));
    ps->Emit(40);  // bolts come in bursts: make some now
    for (int i = 0; i < 20; ++i) engine->Frame(1.0 / 30);  // snow fades in over half a second
    ps->Emit(8);  // a bolt lives a quarter of a second
    const auto shown = Picture();
    EXPECT_GT(Changed(empty, shown), 10) << effect;
    Destroy(o);
    engine->Frame(1.0 / 30);
  }
}

// The middle quality level blends the stair-steps along a mesh's slanting
// edges and leaves flat areas, and what no mesh covers, as they are; the lowest
// draws them hard. The pass goes over only the part of the screen the meshes
// cover, also for one that reaches from behind the eye (a quay under the camera).
TEST_F(SceneDrawTest, TheMiddleLevelSmoothsTheEdgesOfMeshesAndLeavesFlatAreasAlone) {
  struct Case {
    const char* what;
    Vec3 position, euler;
    std::vector<Vec3> corners;  // a quad facing the camera
  };
  const Case cases[] = {
      {"a square ahead, turned so no edge runs along a row or a column", {0, 8, 0}, {0, 0, 17},
       {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}},
      {"a strip on the ground from behind the eye to far ahead", {0, 0, 0}, {0, 10, 0},
       {{-3, 0, -150}, {3, 0, -150}, {3, 0, 150}, {-3, 0, 150}}},
  };
  for (const Case& c : cases) {
    GameObject* block = CreateGameObject("Block");
    block->transform().SetPosition(c.position);
    block->transform().SetRotation(Euler(c.euler.x, c.euler.y, c.euler.z));
    AddQuad(block, c.corners, Vec4(1, 1, 1, 1));
    const int level = Display::QualityLevel();
    Display::SetQualityLevel(0);
    block->SetActive(false);
    const auto sky = Picture();
    block->SetActive(true);
    const auto hard = Picture();
    Display::SetQualityLevel(1);
    const auto smooth = Picture();
    Display::SetQualityLevel(level);
    Destroy(block);
    engine->Frame(1.0 / 30);

    const auto onMesh = [&](int x, int y) {
      return test::PixelAt(hard, kSize, x, y).DistanceTo(test::PixelAt(sky, kSize, x, y)) > 60;
    };
    // Pixels of the mesh in the hard picture next to one of the sky lie on its edge.
    const auto onEdge = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (!onMesh(std::clamp(x + dx, 0, kSize - 1), std::clamp(y + dy, 0, kSize - 1))) return true;
      return false;
    };
    int edgePixels = 0, blended = 0, flatChanged = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const bool changed = test::PixelAt(hard, kSize, x, y).DistanceTo(test::PixelAt(smooth, kSize, x, y)) > 12;
        if (onMesh(x, y) && onEdge(x, y)) {
          ++edgePixels;
          blended += changed;
        } else {
          flatChanged += changed;
        }
      }
    ASSERT_GT(edgePixels, 30) << c.what << ": its edges are in view";
    EXPECT_GT(blended, edgePixels / 2) << c.what << ": its edges are blended";
    EXPECT_EQ(flatChanged, 0) << c.what << ": nothing away from its edges, and nothing outside it, changes";
  }
}

// Meshes are drawn out to the level's distance: a block 6 km ahead is left out
// at the lowest level and drawn at the two higher ones.
TEST_F(SceneDrawTest, EachLevelDrawsMeshesOutToItsDistance) {
  GameObject* block = CreateGameObject("Far block");
  block->transform().SetPosition(Vec3(0, 8, 6000));
  AddQuad(block, {{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}});
  const int level = Display::QualityLevel();
  std::vector<bool> drawn;
  for (int l = 0; l < Display::kQualityLevelCount; ++l) {
    Display::SetQualityLevel(l);
    block->SetActive(false);
    Picture();
    const std::size_t without = render->LastFrame().triangles;
    block->SetActive(true);
    Picture();
    drawn.push_back(render->LastFrame().triangles > without);
  }
  Display::SetQualityLevel(level);
  EXPECT_EQ(drawn, (std::vector<bool>{false, true, true}));
}

// A mesh too small to cover a pixel where it stands is left out (its vertices
// would cost all the same); nearer, the same mesh is drawn.
TEST_F(SceneDrawTest, MeshesSmallerThanAPixelAreLeftOut) {
  GameObject* post = CreateGameObject("Post");
  AddQuad(post, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});  // a metre square facing the camera
  // At 64 pixels across a 60-degree view a metre is a pixel at about 55 m.
  const auto drawnAt = [&](float distance) {
    post->SetActive(false);
    Picture();
    const std::size_t without = render->LastFrame().triangles;
    post->transform().SetPosition(Vec3(0, 8, -40 + distance));
    post->SetActive(true);
    Picture();
    return render->LastFrame().triangles > without;
  };
  EXPECT_TRUE(drawnAt(20));
  EXPECT_TRUE(drawnAt(60));
  EXPECT_FALSE(drawnAt(400));
}

// A detailed ship far off is drawn as its merged far mesh, in a fraction of
// its triangles, and looks as the same ship built of whole faces does; near,
// every triangle is drawn.
TEST_F(SceneDrawTest, ADetailedShipFarOffIsDrawnInFewerTrianglesAndLooksTheSame) {
  const MeshData detailed = test::DetailedShip(24);
  const MeshData plain = test::DetailedShip(1);  // the same boxes, too few triangles to merge
  GameObject* ship = CreateGameObject("Ship");
  auto* r = ship->AddComponent<MeshRenderer>();
  const auto drawn = [&](const MeshData& mesh, float distance, std::size_t& triangles) {
    r->SetMesh(std::make_shared<const MeshData>(mesh));
    ship->transform().SetPosition(Vec3(0, 5, -40 + distance));
    ship->transform().SetRotation(Euler(0, 20, 0));
    ship->SetActive(false);
    Picture();
    const std::size_t without = render->LastFrame().triangles;
    ship->SetActive(true);
    const auto picture = Picture();
    triangles = render->LastFrame().triangles - without;
    return picture;
  };
  std::size_t triangles = 0, plainTriangles = 0;
  // About 35 pixels across at 150 m in this 64-pixel view.
  const auto far = drawn(detailed, 150, triangles);
  EXPECT_LT(triangles * 4, detailed.TriangleCount()) << "far off, the merged mesh is drawn";
  const auto reference = drawn(plain, 150, plainTriangles);
  EXPECT_EQ(plainTriangles, plain.TriangleCount());
  ship->SetActive(false);
  const auto empty = Picture();
  const int shipPixels = Changed(empty, reference);
  EXPECT_GT(shipPixels, 60);
  // As large (its cells are under a pixel here), and the same but for pixels
  // along the outline of a hull a few pixels high.
  EXPECT_NEAR(Changed(empty, far), shipPixels, shipPixels / 5);
  EXPECT_LT(Changed(far, reference), shipPixels * 2 / 5) << "the merged ship looks as the whole one";
  // Near, where it spans the view, every triangle.
  drawn(detailed, 45, triangles);
  EXPECT_EQ(triangles, detailed.TriangleCount());
}

// A level that draws the scene at half the window's lines draws it into a
// smaller picture and spreads that over the window: the same scene, its edges
// blended rather than stepped, with the edge pass still working inside it, and
// the interface drawn over it at the window's own size, pixel for pixel.
TEST_F(SceneDrawTest, ALevelThatScalesTheSceneDrawsItSmallerAndTheInterfaceAtTheWindowsSize) {
  GameObject* block = CreateGameObject("Block");
  block->transform().SetPosition(Vec3(0, 8, 0));
  block->transform().SetRotation(Euler(0, 0, 17));
  AddQuad(block, {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}, Vec4(1, 1, 1, 1));
  // The interface's stand-in: one column of pure red, a pixel wide.
  constexpr int kColumn = 21;
  render->AddOverlayPass(10, [](Renderer&, int, int height) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(kColumn, 0, 1, height);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });

  const GraphicsLevels shipped = CurrentGraphicsLevels();
  const int level = Display::QualityLevel();
  GraphicsLevels table = shipped;
  table.smallestSceneHeight = 16;
  for (GraphicsLevel& l : table.levels) l.renderScale = 1;
  SetGraphicsLevels(table);
  Display::SetQualityLevel(0);
  const auto full = Picture();
  EXPECT_EQ(render->LastFrame().sceneHeight, kSize);
  table.levels[0].renderScale = table.levels[1].renderScale = 0.5f;
  SetGraphicsLevels(table);
  const auto half = Picture();
  EXPECT_EQ(render->LastFrame().sceneWidth, kSize / 2);
  EXPECT_EQ(render->LastFrame().sceneHeight, kSize / 2);
  Display::SetQualityLevel(1);
  const auto halfSmoothed = Picture();
  SetGraphicsLevels(shipped);
  Display::SetQualityLevel(level);

  const test::Rgba red{255, 0, 0, 255};
  int same = 0, between = 0, smoothedAway = 0, smoothedNear = 0, inside = 0, insideLost = 0;
  const auto white = [](const test::Rgba& p) { return p.r + p.g + p.b > 3 * 240; };
  for (int y = 0; y < kSize; ++y) {
    EXPECT_EQ(test::PixelAt(half, kSize, kColumn, y).DistanceTo(red), 0) << "row " << y;
    EXPECT_GT(test::PixelAt(half, kSize, kColumn - 1, y).DistanceTo(red), 60) << "row " << y;
    EXPECT_GT(test::PixelAt(half, kSize, kColumn + 1, y).DistanceTo(red), 60) << "row " << y;
    for (int x = 0; x < kSize; ++x) {
      if (x == kColumn) continue;
      const test::Rgba f = test::PixelAt(full, kSize, x, y), h = test::PixelAt(half, kSize, x, y);
      same += f.DistanceTo(h) <= 24;
      bool whiteAround = true;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          whiteAround &= white(test::PixelAt(full, kSize, std::clamp(x + dx, 0, kSize - 1), std::clamp(y + dy, 0, kSize - 1)));
      inside += whiteAround;
      insideLost += whiteAround && !white(h);
      // Neither the sky's nor the block's: a blend of the two along the block's edges.
      const int sum = h.r + h.g + h.b;
      const test::Rgba sky = test::PixelAt(full, kSize, 2, y);
      between += sum > sky.r + sky.g + sky.b + 60 && sum < 3 * 255 - 60;
      // The edge pass changes only what lies within a few pixels of an edge of the full picture.
      if (test::PixelAt(halfSmoothed, kSize, x, y).DistanceTo(h) <= 12) continue;
      bool nearEdge = false;
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
          const int nx = std::clamp(x + dx, 0, kSize - 1), ny = std::clamp(y + dy, 0, kSize - 1);
          nearEdge |= test::PixelAt(full, kSize, nx, ny).DistanceTo(f) > 60;
        }
      (nearEdge ? smoothedNear : smoothedAway) += 1;
    }
  }
  // The clouds' finest detail is lost in the smaller picture; the rest is the same.
  EXPECT_GT(same, kSize * (kSize - 1) * 3 / 4) << "the same scene, the right way up and in place";
  EXPECT_GT(inside, 20) << "the block is in view";
  EXPECT_EQ(insideLost, 0) << "the block stands where it stands in the full picture";
  EXPECT_GT(between, 20) << "the block's edges are blended, not stepped";
  EXPECT_GT(smoothedNear, 5) << "the edge pass smooths the smaller picture's edges";
  EXPECT_EQ(smoothedAway, 0) << "and leaves the rest alone";
}

// The dim behind the chart and the pause window darkens every pixel of the
// window. Where the scene is drawn smaller and spread over the window, that
// spreading darkens it for nothing and the interface leaves the dim out,
// darkening what it laid under the dim instead; where the scene is drawn at the
// window's size, the dim is drawn. Either way the picture is the one the dim
// drawn over everything gives.
TEST_F(SceneDrawTest, ADimOverTheWholeWindowLooksTheSameDoneInTheScenesSpreading) {
  GameObject* block = CreateGameObject("Block");
  block->transform().SetPosition(Vec3(0, 8, 0));
  AddQuad(block, {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}, Vec4(1, 1, 1, 1));
  // A HUD's button and text under the dim, and a window's panel over it.
  const auto element = [](const char* name, Vec2 at, Vec2 size, const std::string& widget) {
    return R"({"name": ")" + std::string(name) + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + R"(], "anchoredPosition": [)" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + "]}, " + widget + "]}";
  };
  const Json canvas = Json::parse(
      R"({"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [64, 64]}], "children": [)" +
      element("Button", {4, 4}, {20, 10}, R"({"type": "Image", "shape": "RoundedRect", "cornerRadius": 3, "color": [0.2, 0.9, 0.3, 0.9]})") + "," +
      element("Opaque", {40, 4}, {20, 10}, R"({"type": "Image", "color": [0.9, 0.6, 0.1, 1]})") + "," +
      element("Label", {4, 44}, {56, 16}, R"({"type": "Text", "text": "Hud", "fontSize": 14, "color": [1, 1, 1, 1]})") + "," +
      R"({"name": "Dim", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [40, 40], "anchoredPosition": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 0.8]}]},)" +
      element("Panel", {20, 20}, {24, 16}, R"({"type": "Image", "color": [0.3, 0.5, 0.9, 1]})") + "]}");
  for (const auto& e : ValidateObjectTree(canvas, "dim.json", false)) ADD_FAILURE() << e;
  Instantiate(Template("dim", "dim.json", canvas));
  const UiRenderer::Passes ui = UiRenderer::Pass();
  bool askForTheShade = true;
  render->AddOverlayPass(UiRenderer::kOverlayOrder, ui.draw,
                         [&](int w, int h) { return askForTheShade ? ui.sceneShade(w, h) : 1.0f; });

  const GraphicsLevels shipped = CurrentGraphicsLevels();
  const int level = Display::QualityLevel();
  GraphicsLevels table = shipped;
  table.smallestSceneHeight = 16;
  Display::SetQualityLevel(0);
  for (const float scale : {0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    table.levels[0].renderScale = scale;
    SetGraphicsLevels(table);
    askForTheShade = false;
    const auto drawn = Picture();
    EXPECT_EQ(render->renderer()->SceneShade(), 1.0f);
    askForTheShade = true;
    const auto folded = Picture();
    EXPECT_NEAR(render->renderer()->SceneShade(), scale < 1 ? 0.2f : 1.0f, 1e-6f) << "the spreading did the dim";
    int differing = 0, worst = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
      const int d = test::PixelAt(drawn, kSize, i % kSize, i / kSize).DistanceTo(test::PixelAt(folded, kSize, i % kSize, i / kSize));
      differing += d > 3;
      worst = std::max(worst, d);
    }
    EXPECT_EQ(differing, 0) << "worst " << worst;
    // The dim is there: the block is a fifth of white, the panel over the dim itself.
    EXPECT_LT(test::PixelAt(folded, kSize, 32, 36).r, 70);
    EXPECT_GT(test::PixelAt(folded, kSize, 32, 28).b, 200);
  }
  SetGraphicsLevels(shipped);
  Display::SetQualityLevel(level);
}

}  // namespace
}  // namespace bm
