#pragma once
// Reads the drawn sea back and sets it beside the wave field's own height query.
//
// The sea is drawn from straight above a point into a depth buffer; each sampled
// pixel's depth is unprojected to the world point P the rasteriser drew there.
// Because the waves move the surface sideways as well as up, P belongs to the
// grid point u whose displaced position lands on P's x and z; u is found by
// fixed-point iteration on the query (u += P.xz - S(u).xz), and the query's
// height S(u).y must equal P.y. What remains is the grid's straight-line
// approximation of the curved surface between vertices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "GlTestContext.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/render/CameraView.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SkyModel.h"

namespace bm::test {

struct SeaMatch {
  int samples = 0;
  double worst = 0;    // m, largest difference of drawn and queried height
  double mean = 0;     // m
  double tallest = 0;  // m, highest |height| queried: the sea is not flat
};

// Draws the wave field's own surface material (as its renderer holds it) at the
// game clock now, from `height` m above `centre`, and compares a grid of
// pixels with the field's query. Failures are reported in the running test.
inline SeaMatch MatchDrawnSea(Renderer& renderer, OceanSurface& surface, const OceanManagerNew& field, Vec3 centre,
                              float height = 40) {
  constexpr int kSize = 192;
  SeaMatch m;
  auto target = RenderTarget::Create(kSize, kSize);
  if (!target) {
    ADD_FAILURE() << "no render target";
    return m;
  }
  Material material = *field.mat;  // the copy the renderer draws, given its shader
  surface.Prepare(material);
  CameraView camera;
  camera.position = Vec3(centre.x, height, centre.z);
  camera.rotation = Euler(90, 0, 0);  // looking straight down, +z at the top of the picture
  camera.fieldOfView = 50;
  camera.nearClip = 5;
  camera.farClip = 400;
  camera.aspect = 1;
  SkyState noon;
  WriteSkyGlobals(noon, SkyLighting(noon), renderer.Globals());
  const float time = Time::time();
  renderer.SetTime(time);
  renderer.SetCamera(camera);
  target->Bind();
  renderer.BeginFrame(kSize, kSize, Vec4(0, 0, 0, 1), /*keepTarget=*/true);
  surface.Draw(renderer, camera, material);
  EXPECT_TRUE(Renderer::CheckGlErrors("ocean draw"));
  const std::vector<float> depth = target->ReadDepth();
  RenderTarget::BindDefault();

  const auto query = [&](Vec3 at) { return field.GetHeight2(std::span<const Vec3>(&at, 1))[0]; };
  const glm::dmat4 unproject = glm::inverse(glm::dmat4(camera.ViewProjection()));
  double sum = 0;
  for (int py = 8; py < kSize; py += 12) {
    for (int px = 8; px < kSize; px += 12) {
      const float d = depth[static_cast<std::size_t>(py) * kSize + px];
      if (!(d < 1.0f)) {
        ADD_FAILURE() << "no sea drawn at pixel " << px << "," << py;
        return m;
      }
      const glm::dvec4 ndc((px + 0.5) / kSize * 2 - 1, (py + 0.5) / kSize * 2 - 1, d * 2.0 - 1, 1);
      const glm::dvec4 w = unproject * ndc;
      const Vec3 drawn(w / w.w);
      Vec3 grid(drawn.x, 0, drawn.z);
      Vec3 s = query(grid);
      for (int i = 0; i < 30; ++i) {
        grid += Vec3(drawn.x - s.x, 0, drawn.z - s.z);
        s = query(grid);
      }
      // Far out (the harbours lie tens of kilometres from the origin) a 32-bit
      // coordinate is only good to a few of its last bits.
      const double tolerance = 1e-3 + 4e-7 * std::max(std::abs(drawn.x), std::abs(drawn.z));
      if (std::hypot(s.x - drawn.x, s.z - drawn.z) > tolerance) {
        ADD_FAILURE() << "inversion did not converge at pixel " << px << "," << py;
        return m;
      }
      const double error = std::abs(static_cast<double>(s.y) - drawn.y);
      m.worst = std::max(m.worst, error);
      m.tallest = std::max(m.tallest, std::abs(static_cast<double>(s.y)));
      sum += error;
      ++m.samples;
    }
  }
  m.mean = m.samples ? sum / m.samples : 0;
  return m;
}

}  // namespace bm::test
