// The standalone sea-and-sky scene and its picture writer.
#include "platform/render/SeaSkyScene.h"

#include "platform/render/OceanSurface.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SkyRenderer.h"

namespace bm {

std::unique_ptr<SeaSkyScene> SeaSkyScene::Create() {
  auto ocean = OceanSurface::Create();
  auto sky = SkyRenderer::Create();
  if (!ocean || !sky) return nullptr;
  return std::unique_ptr<SeaSkyScene>(new SeaSkyScene(std::move(ocean), std::move(sky)));
}

// ocean_ is declared before oceanMaterial_ and so is built first; the material must come from the
// member, since the parameter has been moved from by then.
SeaSkyScene::SeaSkyScene(std::unique_ptr<OceanSurface> ocean, std::unique_ptr<SkyRenderer> sky)
    : ocean_(std::move(ocean)), sky_(std::move(sky)), oceanMaterial_(ocean_->MakeMaterial()) {}

SeaSkyScene::~SeaSkyScene() = default;

// The camera is taken by value, so setting its aspect here does not change the caller's copy.
// Height must not be zero; 1280 x 720 gives an aspect of about 1.78.
void SeaSkyScene::Render(Renderer& renderer, CameraView camera, const SkyState& sky, float time, int width, int height,
                         ScenePasses passes) {
  camera.aspect = static_cast<float>(width) / static_cast<float>(height);
  const SkyLight light = SkyLighting(sky);
  WriteSkyGlobals(sky, light, renderer.Globals());
  renderer.SetTime(time);
  renderer.SetCamera(camera);
  // keepTarget matters to WriteSeaSkyPicture, which binds its own target before it calls Render.
  renderer.BeginFrame(width, height, Vec4(light.horizonColor, 1), /*keepTarget=*/true);
  if (passes.sea) ocean_->Draw(renderer, camera, oceanMaterial_);
  if (passes.sky) sky_->Draw(renderer);
}

// The last number of each wave times the 900 of _WorldScale gives 162, 99 and 54, in line with the
// lengths the header states.
void SetExampleSwell(Material& m) {
  m.SetFloat("_WorldScale", -900);
  m.SetFloat("_SpeedMultiplier", 0.05f);
  m.SetVector("_Wave01", Vec4(1.0f, 0.35f, 0.9f, 0.18f));
  m.SetVector("_Wave02", Vec4(-0.6f, -1.0f, 0.8f, 0.11f));
  m.SetVector("_Wave03", Vec4(0.7f, -0.7f, 0.5f, 0.06f));
  m.SetVector("_WaveUpSize", Vec4(30, 30, 12, 0));
  m.SetFloat("_WaveHeightScale", 1.5f);
}

// Sets _RippleStrength as well, which SetExampleSwell leaves alone: a material changed from storm
// to swell keeps 1.6 until the caller sets it.
void SetExampleStormSea(Material& m) {
  m.SetFloat("_WorldScale", -200);
  m.SetFloat("_SpeedMultiplier", 0.05f);
  m.SetVector("_Wave01", Vec4(1.0f, 0.1f, 1.4f, 0.9f));
  m.SetVector("_Wave02", Vec4(-1.0f, -2.0f, 1.4f, 0.45f));
  m.SetVector("_Wave03", Vec4(1.0f, -1.0f, 0.3f, 2.2f));
  m.SetVector("_WaveUpSize", Vec4(40, 40, 0.5f, 0));
  m.SetFloat("_WaveHeightScale", 5.0f);
  m.SetFloat("_RippleStrength", 1.6f);
}

// With the eye 18 m up and tipped 6 degrees down, the middle of the view meets the sea about 18 /
// tan(6°) = 171 m ahead. Render fills in the aspect.
CameraView BridgeCamera(float yawDegrees) {
  CameraView c;
  c.position = Vec3(0, 18, 0);
  c.rotation = Euler(6, yawDegrees, 0);
  c.fieldOfView = 60;
  return c;
}

bool WriteSeaSkyPicture(Renderer& renderer, SeaSkyScene& scene, const CameraView& camera, const SkyState& sky, float time,
                        const std::filesystem::path& png, int width, int height) {
  auto target = RenderTarget::Create(width, height);
  if (!target) return false;
  target->Bind();
  scene.Render(renderer, camera, sky, time, width, height);
  std::vector<std::uint8_t> pixels = target->ReadColor();
  RenderTarget::BindDefault();
  // Alpha is every fourth byte, starting at 3; it is made opaque so that whatever the passes left
  // there does not become transparency in the PNG.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return WritePng(png, width, height, pixels);
}

}  // namespace bm
