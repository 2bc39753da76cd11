// Drawing facilities on a real GL context: winding, materials sharing a
// shader, rewritten meshes, billboards, the sky pass, screenshots, and bad
// input that must be reported rather than crash.
#include <gtest/gtest.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/BillboardRenderer.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SeaSkyScene.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shader.h"
#include "platform/render/SkyModel.h"
#include "platform/render/Texture.h"

namespace bm {
namespace {

// Draws small scenes into an off-screen target on a GL context, reads the pixels back and compares
// colours at chosen places. A test calls Begin, draws through the renderer and then calls Read,
// which unbinds the target, so a further picture needs Begin again. Begin puts out the light, and
// a mesh then shows only its emission; tests that need light set it after Begin. The last tests
// cover the picture file and input that has to be refused and logged.
constexpr int kSize = 64;

class DrawingTest : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Returning from the base SetUp does not end this one, so a skip or a failure there has to be
    // checked before any GL object is made.
    if (IsSkipped() || HasFatalFailure()) return;
    target_ = RenderTarget::Create(kSize, kSize);
    ASSERT_TRUE(target_);
    // The camera looks along +z from 10 m away. At 60 degrees it sees about 5.8 m to each side of
    // the origin, so shapes at x = -2 and 2 are well inside the picture.
    camera_.position = Vec3(0, 0, -10);
    camera_.fieldOfView = 60;
    camera_.aspect = 1;
  }

  // Clears to black with no fog, no light: emission is the colour drawn.
  void Begin() {
    // Light and fog are renderer state shared by the draws, so they are cleared for each picture;
    // what one picture sets must not reach the next.
    ShaderGlobalValues& g = renderer().Globals();
    g.skyParams = Vec4(0);
    g.ambientColor = g.sunColor = g.moonColor = Vec4(0);
    renderer().SetCamera(camera_);
    target_->Bind();
    renderer().BeginFrame(kSize, kSize, Vec4(0, 0, 0, 1), /*keepTarget=*/true);
  }
  std::vector<std::uint8_t> Read() {
    auto image = target_->ReadColor();
    RenderTarget::BindDefault();
    return image;
  }
  // Uses the camera that drew the picture to turn a world point into a pixel. Viewport and image
  // rows both count from the bottom.
  test::Rgba At(const std::vector<std::uint8_t>& image, Vec3 world) const {
    const Vec3 v = camera_.WorldToViewport(world);
    return test::PixelAt(image, kSize, static_cast<int>(v.x * kSize), static_cast<int>(v.y * kSize));
  }
  Material Emissive(Vec4 color) {
    Material m(renderer().StandardShader());
    // A black base colour leaves the emission as the only colour the mesh can show.
    m.SetColor("_Color", Vec4(0, 0, 0, 1));
    m.SetColor("_EmissionColor", color);
    return m;
  }

  // A triangle around `centre` facing -z (towards the camera) by the cross-product rule.
  static MeshData Triangle(Vec3 centre, float size, bool facingCamera) {
    MeshData d;
    // Bottom left, top, bottom right: the edges (s, 2s, 0) and (2s, 0, 0) have the cross product
    // (0, 0, -4 s^2), which points at the camera. Swapping two corners turns it round.
    d.positions = {centre + Vec3(-size, -size, 0), centre + Vec3(0, size, 0), centre + Vec3(size, -size, 0)};
    if (!facingCamera) std::swap(d.positions[1], d.positions[2]);
    d.indices = {0, 1, 2};
    d.RecalculateNormals();
    return d;
  }

  std::unique_ptr<RenderTarget> target_;
  CameraView camera_;
};

TEST_F(DrawingTest, FrontFacesAreThoseWhoseCrossProductFacesTheViewer) {
  const MeshData front = Triangle(Vec3(-2, 0, 0), 1.5f, true);
  const MeshData back = Triangle(Vec3(2, 0, 0), 1.5f, false);
  // Confirms the winding of the input first, so a failure below lies in the drawing.
  EXPECT_LT(front.normals[0].z, -0.99f);
  Mesh frontMesh(front), backMesh(back);
  Begin();
  const Material red = Emissive(Vec4(1, 0, 0, 1));
  renderer().DrawMesh(frontMesh, red, Mat4(1));
  renderer().DrawMesh(backMesh, red, Mat4(1));
  const auto image = Read();
  // Sampled a little below the centre, where the triangle is wide enough for a pixel to lie fully
  // inside.
  EXPECT_GT(At(image, Vec3(-2, -0.3f, 0)).r, 240) << "front face culled";
  EXPECT_EQ(At(image, Vec3(2, -0.3f, 0)).r, 0) << "back face drawn";
  EXPECT_TRUE(Renderer::CheckGlErrors("winding"));
}

TEST_F(DrawingTest, MaterialsSharingAShaderKeepTheirOwnValues) {
  Mesh left(Triangle(Vec3(-2, 0, 0), 1.5f, true)), right(Triangle(Vec3(2, 0, 0), 1.5f, true));
  const Material red = Emissive(Vec4(1, 0, 0, 1));
  Material instance = red;  // a renderer's own copy
  // Set on the copy only; the first material must still hold red, both when drawn and when read at
  // the end.
  instance.SetColor("_EmissionColor", Vec4(0, 0, 1, 1));
  instance.SetFloat("_NoSuchParameter", 3);  // harmless
  Begin();
  renderer().DrawMesh(left, red, Mat4(1));
  renderer().DrawMesh(right, instance, Mat4(1));
  // A material that sets nothing gets the shader's own defaults, not the last values used.
  Material plain(renderer().StandardShader());
  // Drawn last, right after the blue one, so any value left behind in the shared shader would show
  // here.
  Mesh middle(Triangle(Vec3(0, 2.2f, 0), 0.6f, true));
  renderer().DrawMesh(middle, plain, Mat4(1));
  const auto image = Read();
  const test::Rgba l = At(image, Vec3(-2, -0.3f, 0)), r = At(image, Vec3(2, -0.3f, 0)),
                   m = At(image, Vec3(0, 2.0f, 0));
  EXPECT_GT(l.r, 240);
  EXPECT_EQ(l.b, 0);
  EXPECT_GT(r.b, 240);
  EXPECT_EQ(r.r, 0);
  EXPECT_EQ(m.r + m.g + m.b, 0) << "unlit white with no emission is black here";
  EXPECT_EQ(red.GetColor("_EmissionColor"), Vec4(1, 0, 0, 1)) << "the copy changed the original";
  EXPECT_TRUE(Renderer::CheckGlErrors("shared shader"));
}

TEST_F(DrawingTest, ParameterOfTheWrongKindIsReportedOnceAndIgnored) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  Mesh mesh(Triangle(Vec3(0, 0, 0), 1.5f, true));
  Material m = Emissive(Vec4(0, 1, 0, 1));
  // The stored float cannot be used for a colour, so the shader's own default stands in for it.
  // The emission is untouched and stays visible.
  m.SetFloat("_Color", 1);  // a colour in the shader
  Begin();
  renderer().DrawMesh(mesh, m, Mat4(1));
  // Drawn twice, so that a report made on each draw would give two lines.
  renderer().DrawMesh(mesh, m, Mat4(1));
  const auto image = Read();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("_Color"), std::string::npos);
  EXPECT_NE(lines[0].find("Standard"), std::string::npos);
  EXPECT_GT(At(image, Vec3(0, -0.3f, 0)).g, 240) << "the initialiser (white) applies, emission still shows";
  EXPECT_TRUE(Renderer::CheckGlErrors("wrong kind"));
}

TEST_F(DrawingTest, RewrittenVerticesAreDrawnWhereTheyNowAre) {
  MeshData d = Triangle(Vec3(-2, 0, 0), 1.2f, true);
  Mesh mesh(d);
  for (Vec3& p : d.positions) p.x += 4;
  // The mesh has its own copy of the vertices: moving d alone changes nothing until the positions
  // are sent. The indices and normals stay valid because the whole triangle is only shifted.
  mesh.SetPositions(d.positions);
  Begin();
  renderer().DrawMesh(mesh, Emissive(Vec4(1, 1, 1, 1)), Mat4(1));
  const auto image = Read();
  EXPECT_EQ(At(image, Vec3(-2, -0.3f, 0)).r, 0);
  EXPECT_GT(At(image, Vec3(2, -0.3f, 0)).r, 240);
}

TEST_F(DrawingTest, BillboardsFaceTheCameraAtTheirPositions) {
  auto billboards = BillboardRenderer::Create();
  ASSERT_TRUE(billboards);
  const Billboard list[] = {{Vec3(-2, 1, 0), 1.5f, Vec4(1, 0, 0, 1)},
                            {Vec3(2, -1, 0), 1.5f, Vec4(0, 1, 0, 1)},
                            {Vec3(0, 0, -20), 3, Vec4(0, 0, 1, 1)}};  // behind the camera
  Begin();
  // Comes after Begin, which sets the ambient light to zero.
  renderer().Globals().ambientColor = Vec4(1);  // full light: particles show their own colour
  billboards->Draw(renderer(), camera_, list);
  auto image = Read();
  EXPECT_GT(At(image, Vec3(-2, 1, 0)).r, 200);
  EXPECT_GT(At(image, Vec3(2, -1, 0)).g, 200);
  // A point behind the camera still projects to a place in the picture, here the middle, so a
  // billboard that was not clipped would paint it blue.
  EXPECT_EQ(At(image, Vec3(0, 0, 0)).b, 0);
  EXPECT_EQ(At(image, Vec3(-2, -1, 0)).r, 0);
  // Spray and smoke take the light of the sky: dark at night. Glows do not.
  Begin();
  renderer().Globals().ambientColor = Vec4(0.1f, 0.1f, 0.1f, 1);
  billboards->Draw(renderer(), camera_, list);
  image = Read();
  EXPECT_LT(At(image, Vec3(-2, 1, 0)).r, 40);
  Begin();
  // No light is set for this picture, so red can only appear because this style does not depend on
  // it.
  billboards->Draw(renderer(), camera_, list, BillboardStyle{nullptr, true, true});
  image = Read();
  EXPECT_GT(At(image, Vec3(-2, 1, 0)).r, 200);
  EXPECT_TRUE(Renderer::CheckGlErrors("billboards"));
}

// Rain streaks and snow flakes are drawn as one triangle round their quad; the
// picture is the one two triangles over the quad give (a draw that mixes shapes
// still draws quads).
TEST_F(DrawingTest, AStreakOrAFlakeInOneTriangleLooksAsOnItsQuad) {
  auto billboards = BillboardRenderer::Create();
  ASSERT_TRUE(billboards);
  for (const BillboardShape shape : {BillboardShape::STREAK, BillboardShape::FLAKE}) {
    // Off the centre, stretched and with three different channels, so a shifted, mirrored or
    // wrongly scaled triangle gives a different picture.
    Billboard b{Vec3(0.4f, -0.3f, 0), 2.5f, Vec4(1, 0.8f, 0.6f, 1), 2.0f, static_cast<float>(shape)};
    Begin();
    renderer().Globals().ambientColor = Vec4(1);
    billboards->Draw(renderer(), camera_, std::span<const Billboard>(&b, 1));
    const auto alone = Read();
    // With a spot far out of view the draw mixes shapes, and draws quads.
    const Billboard mixed[] = {b, {Vec3(0, 0, -50), 1, Vec4(1), 1, static_cast<float>(BillboardShape::SPOT)}};
    Begin();
    renderer().Globals().ambientColor = Vec4(1);
    billboards->Draw(renderer(), camera_, mixed);
    const auto onQuads = Read();
    int lit = 0, worst = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Counts bright pixels, since two black pictures would agree perfectly and prove nothing.
        lit += test::PixelAt(alone, kSize, x, y).r > 40;
        // Keeps the largest difference of any pixel, not the mean, so one wrong edge pixel is
        // enough to fail. The limit of 6 leaves room for rounding.
        worst = std::max(worst, test::PixelAt(alone, kSize, x, y).DistanceTo(test::PixelAt(onQuads, kSize, x, y)));
      }
    EXPECT_GT(lit, 40) << "shape " << static_cast<int>(shape);
    EXPECT_LE(worst, 6) << "shape " << static_cast<int>(shape);
  }
  EXPECT_TRUE(Renderer::CheckGlErrors("billboards"));
}

TEST_F(DrawingTest, SkyFillsOnlyWhatTheSeaLeavesAndFollowsTheHour) {
  auto scene = SeaSkyScene::Create();
  ASSERT_TRUE(scene);
  SetExampleSwell(scene->OceanMaterial());
  const CameraView bridge = BridgeCamera(180);
  SkyState noon;
  noon.hour = 12;
  noon.cloudCoverage = 0;
  SkyState midnight = noon;
  midnight.hour = 0;
  // The time is fixed at 5, so the waves are the same in each picture and the sea pixels can be
  // compared exactly.
  const auto picture = [&](const SkyState& sky, ScenePasses passes = {}) {
    target_->Bind();
    scene->Render(renderer(), bridge, sky, 5, kSize, kSize, passes);
    return Read();
  };
  const auto day = picture(noon), night = picture(midnight);
  // Two rows below the upper edge, which is sky in this view.
  const test::Rgba dayTop = test::PixelAt(day, kSize, kSize / 2, kSize - 2);
  const test::Rgba nightTop = test::PixelAt(night, kSize, kSize / 2, kSize - 2);
  EXPECT_GT(dayTop.b, dayTop.r) << "a clear noon sky is blue";
  EXPECT_GT(dayTop.b, 150);
  EXPECT_LT(nightTop.r + nightTop.g + nightTop.b, 80);
  // The sea pixels below the horizon are the sea's own: drawing only the sea gives the same.
  const auto seaOnly = picture(noon, {.sea = true, .sky = false});
  for (int y : {1, 8, 16}) {
    EXPECT_EQ(test::PixelAt(seaOnly, kSize, kSize / 2, y).DistanceTo(test::PixelAt(day, kSize, kSize / 2, y)), 0)
        << "row " << y;
  }
  // The other half of the proof: without the sky pass the top has to look different, or the equal
  // sea rows would say nothing about it.
  EXPECT_NE(test::PixelAt(seaOnly, kSize, kSize / 2, kSize - 2).DistanceTo(dayTop), 0);
  EXPECT_TRUE(Renderer::CheckGlErrors("sky"));
}

TEST_F(DrawingTest, ScreenshotIsWrittenTopRowFirst) {
  target_->Bind();
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // The scissor limits the second clear, leaving red below and blue above. GL counts rows from the
  // bottom and a PNG from the top, so the file has to be flipped.
  glScissor(0, kSize / 2, kSize, kSize / 2);  // the upper half in GL terms
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Left on, the scissor would also clip the clears and draws that come later.
  glDisable(GL_SCISSOR_TEST);
  const auto path = std::filesystem::temp_directory_path() / "brinmoor_render_test_shot.png";
  ASSERT_TRUE(SaveScreenshot(path, kSize, kSize));
  RenderTarget::BindDefault();
  int w = 0, h = 0, n = 0;
  // Asks for four channels whatever the file holds, which fixes the offsets below: byte 2 is the
  // first pixel's blue, and 63 * 64 * 4 = 16128 is the red of the last row's first pixel.
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, kSize);
  EXPECT_EQ(png[2], 255) << "first row of the file is the top: blue";
  EXPECT_EQ(png[(static_cast<std::size_t>(kSize - 1) * kSize) * 4], 255) << "last row is the bottom: red";
  stbi_image_free(png);
  std::filesystem::remove(path);
}

TEST_F(DrawingTest, BadInputIsLoggedAndNothingBreaks) {
  std::vector<std::string> lines;
  LogCapture capture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // Searches all lines captured so far, so each check looks for words that belong to its own
  // fault.
  const auto logged = [&](const std::string& what) {
    for (const std::string& l : lines)
      if (l.find(what) != std::string::npos) return true;
    return false;
  };

  EXPECT_EQ(Texture::FromPngFile("no/such/picture.png"), nullptr);
  EXPECT_TRUE(logged("no/such/picture.png"));
  const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture::FromPngMemory(garbage), nullptr);
  // Sixteen pixels cannot be filled from ten bytes, so the size has to be checked before anything
  // is uploaded.
  EXPECT_EQ(Texture::FromPixels(4, 4, std::vector<std::uint8_t>(10)), nullptr);

  EXPECT_EQ(Shader::Create("Broken", {"void main() { gl_Position = undefinedThing; }"}, {"void main() {}"}), nullptr);
  // The report has to name both the shader and the stage that failed.
  EXPECT_TRUE(logged("\"Broken\"") && logged("vertex"));

  MeshData bad;
  bad.positions = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
  // Only 0 to 2 exist. An index past the end would make the GPU read outside the vertex buffer, so
  // the mesh is left with no triangles.
  bad.indices = {0, 1, 7};
  Mesh mesh(bad, "hull");
  EXPECT_TRUE(logged("\"hull\"") && logged("index 7"));
  EXPECT_EQ(mesh.TriangleCount(), 0u);
  // Five positions for a mesh made from three: a wrong count must not break the mesh or the draw
  // that follows.
  mesh.SetPositions(std::vector<Vec3>(5));
  Begin();
  renderer().DrawMesh(mesh, Emissive(Vec4(1)), Mat4(1));
  EXPECT_EQ(renderer().Stats().triangles, 0u);
  // Sixteen bytes are right for 2 x 2 pixels of four channels, so the missing folder is the only
  // reason to fail.
  EXPECT_FALSE(WritePng("/no/such/dir/x.png", 2, 2, std::vector<std::uint8_t>(16)));
  // The refused calls must not leave a GL error behind either.
  EXPECT_TRUE(Renderer::CheckGlErrors("bad input"));
}

}  // namespace
}  // namespace bm
