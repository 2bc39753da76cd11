#pragma once
// GLSL sources of the game's built-in shaders, kept as text in the program.
// Each stage is compiled as the prelude (version and globals block, see
// Shader.h) followed by the parts its user lists.
#include <string_view>

namespace bm::ShaderSources {

// The Gerstner wave sum of the sea, the GPU twin of the height query.
extern const std::string_view kWaveSumFunctions;
// SkyColor(direction) and ApplyFog(colour, worldPosition) from the globals.
extern const std::string_view kSkyColorFunctions;
// LampLight(world, normal) and InsideHull(world) from the globals.
extern const std::string_view kSceneLightFunctions;

// Both standard stages: the defines below first, then the functions they use.
extern const std::string_view kStandardVertex;
extern const std::string_view kStandardFragment;
// Put in front of the standard stages for the mesh sea's colour.
extern const std::string_view kMeshSeaDefine;
// Put in front of the standard stages for the sun's shadows.
extern const std::string_view kShadowsDefine;
// Put in front of the standard stages for the lamps' light.
extern const std::string_view kLampsDefine;
extern const std::string_view kShadowCasterVertex;
extern const std::string_view kShadowCasterFragment;
extern const std::string_view kOceanVertex;
// Put in front of the ocean fragment stage to paint the waypoint marker.
extern const std::string_view kOceanWaypointDefine;
// Put in front of the ocean fragment stage to keep the sea out of the hulls.
extern const std::string_view kOceanWaterMaskDefine;
// Put in front of the ocean fragment stage for the sun's and the moon's glints.
extern const std::string_view kOceanSunGlintDefine;
extern const std::string_view kOceanMoonGlintDefine;
extern const std::string_view kOceanFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
// Put in front of the sky fragment stage for the stars and the moon.
extern const std::string_view kSkyNightDefine;
// Put in front of the sky fragment stage for the clouds.
extern const std::string_view kSkyCloudsDefine;
extern const std::string_view kScreenFillVertex;
extern const std::string_view kScreenFillFragment;
// Full-screen edge smoothing of the drawn scene ("_Scene"), after kScreenFillVertex.
extern const std::string_view kEdgeSmoothFragment;
// The scene's picture ("_Scene"), drawn smaller, scaled up over the window
// (the one triangle of Renderer::DrawScreenTriangle, with where it reads).
extern const std::string_view kSceneUpscaleVertex;
extern const std::string_view kSceneUpscaleFragment;
// Foam on the waves round a hull, after kWaveSumFunctions and the sky's functions.
extern const std::string_view kFoamVertex;
extern const std::string_view kFoamFragment;
// The billboard fragment stage takes "#define BM_TEXTURED" or "#define BM_SHAPE n" in front.
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardOneTriangleDefine;
extern const std::string_view kBillboardFragment;

}  // namespace bm::ShaderSources
