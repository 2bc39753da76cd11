// What keys a kept vessel picture: the shot made of the vessel's look and the
// shaders that draw it. The same vessel gives the same recipe run after run (so a
// kept picture is read back); a change to what the picture would show, or to the
// shaders, gives another (so it is drawn again).
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/PictureRecipe.h"
#include "platform/render/shaders/ShaderSources.h"
#include "vessel/VesselLook.h"
#include "visuals/VesselPortrait.h"

namespace bm {
namespace {

PictureShot PortraitOf(const std::string& vessel) {
  Engine engine;
  const auto t = Resources::LoadTemplate("Ships/" + vessel);
  if (!t) return {};
  GameObject* ship = Instantiate(*t, Vec3(0), Identity(), nullptr);
  const VesselLook* look = ship ? ship->GetComponentInChildren<VesselLook>() : nullptr;
  return look ? VesselPortraitShot(*look) : PictureShot{};
}

TEST(PictureRecipe, TheSameVesselGivesTheSameRecipeAndAnyChangeToTheShotAnother) {
  const PictureShot shot = PortraitOf("greyhond");
  ASSERT_EQ(shot.meshes.size(), 3u);
  const std::string recipe = PictureRecipe(shot);
  EXPECT_EQ(PictureRecipe(PortraitOf("greyhond")), recipe);
  EXPECT_NE(PictureRecipe(PortraitOf("hadri")), recipe);

  const struct {
    const char* name;
    std::function<void(PictureShot&)> change;
  } changes[] = {
      {"the camera a centimetre aside", [](PictureShot& s) { s.camera.position.x += 0.01f; }},
      {"a wider lens", [](PictureShot& s) { s.camera.fieldOfView += 1; }},
      {"an hour later", [](PictureShot& s) { s.sky.hour += 1; }},
      {"more cloud", [](PictureShot& s) { s.sky.cloudCoverage += 0.1f; }},
      {"larger", [](PictureShot& s) { s.width *= 2; }},
      {"one vertex of the hull moved",
       [](PictureShot& s) {
         auto mesh = std::make_shared<MeshData>(*s.meshes[0].mesh);
         mesh->positions[0].y += 0.01f;
         s.meshes[0].mesh = mesh;
       }},
      {"the hull turned", [](PictureShot& s) { s.meshes[0].objectToWorld[3][0] += 1; }},
      {"another shader", [](PictureShot& s) { s.meshes[2].material.SetShaderName("MeshSea"); }},
      {"a mesh fewer", [](PictureShot& s) { s.meshes.pop_back(); }},
  };
  for (const auto& c : changes) {
    PictureShot changed = shot;
    c.change(changed);
    EXPECT_NE(PictureRecipe(changed), recipe) << c.name;
  }
}

TEST(PictureRecipe, TheShaderSourcesHoldEveryStageThePictureIsDrawnWith) {
  const std::string sources = PictureShaderSources();
  for (std::string_view stage : {ShaderSources::kStandardVertex, ShaderSources::kStandardFragment,
                                 ShaderSources::kSkyVertex, ShaderSources::kSkyFragment,
                                 ShaderSources::kSkyColorFunctions, ShaderSources::kSceneLightFunctions})
    EXPECT_NE(sources.find(stage), std::string::npos) << stage.substr(0, 80);
}

}  // namespace
}  // namespace bm
