#pragma once
// What a picture is made of, as bytes for a key: a picture kept from an earlier
// run is good only while the shot and the shaders that draw it are the same, so a
// changed camera, sky, model or shader draws it again once.
#include <string>

#include "platform/render/PictureStudio.h"

namespace bm {

// The shot's size, camera and sky, and each mesh's geometry, placement and shader
// name. (Material values are not in it: ours come from the files a caller keys on.)
std::string PictureRecipe(const PictureShot& shot);

// The GLSL the studio draws with: the globals block every stage begins with, the
// sky's stages and the standard shader's.
std::string PictureShaderSources();

}  // namespace bm
