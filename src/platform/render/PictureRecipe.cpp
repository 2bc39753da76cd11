/*
 * Flattens a shot, or the shader text that draws it, into a byte string fit for a key. Values go
 * in as they lie in memory, in a fixed order, so equal shots give equal bytes only where type
 * sizes and byte order agree.
 */
#include "platform/render/PictureRecipe.h"

#include <vector>
#include <string_view>

#include "platform/render/ShaderGlobals.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {
namespace {

// Only for plain values: pointers or padding inside T would make equal values give different
// bytes.
template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
template <class T>
void AppendAll(std::string& out, const std::vector<T>& values) {
  // The count goes first, so the end of one list cannot pass for the start of the next.
  Append(out, values.size());
  out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

}  // namespace

std::string PictureRecipe(const PictureShot& shot) {
  std::string out;
  for (int v : {shot.width, shot.height, shot.supersample}) Append(out, v);
  // Fields are listed by hand here and for the sky; one left out could change without changing the
  // key.
  const CameraView& c = shot.camera;
  for (float v : {c.position.x, c.position.y, c.position.z, c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w,
                  c.fieldOfView, c.nearClip, c.farClip, c.aspect})
    Append(out, v);
  const SkyState& s = shot.sky;
  for (float v : {s.hour, static_cast<float>(s.dayOfYear), s.cloudSize, s.cloudCoverage, s.cloudOpacity,
                  s.atmosphereBrightness, s.windSpeed, s.cloudDrift.x, s.cloudDrift.y})
    Append(out, v);
  for (const PictureMesh& m : shot.meshes) {
    out += m.material.ShaderName();
    out += '\0';
    Append(out, m.objectToWorld);
    if (!m.mesh) continue;
    const MeshData& d = *m.mesh;
    AppendAll(out, d.positions);
    AppendAll(out, d.normals);
    AppendAll(out, d.colors);
    AppendAll(out, d.uvs);
    AppendAll(out, d.indices);
  }
  return out;
}

std::string PictureShaderSources() {
  using namespace ShaderSources;
  std::string out(ShaderGlobals::Declaration());
  for (std::string_view part : {kSkyVertex, kSkyNightDefine, kSkyCloudsDefine, kSkyColorFunctions, kSkyFragment,
                                kSceneLightFunctions, kStandardVertex, kStandardFragment})
    out.append(part).append(1, '\0');
  return out;
}

}  // namespace bm
