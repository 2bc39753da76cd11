#pragma once
// The sun's shadows: the depth of everything that casts, seen from the sun over
// a square around the camera, kept in a depth texture that lit shaders compare
// against ("_ShadowMap" and "_ShadowMatrix", see ShaderGlobals.h).
//
// The square is fitted to the view: it lies on the sea around the point a little
// ahead of the camera, so what the player looks at is covered, and it moves in
// whole texels of the map, so that the shadows' edges do not crawl as the camera
// moves.
#include <memory>

#include "platform/math/Math.h"

namespace bm {

struct CameraView;

// What the sun sees: world to its clip space (orthographic, depth -1..1) for a
// map of `size` texels a side covering `radius` metres around the view's focus.
Mat4 FitShadowToView(const CameraView& view, Vec3 towardsSun, float radius, int size);

// World to the map's texture coordinates and depth, 0..1, from FitShadowToView's clip space.
Mat4 ShadowTextureMatrix(const Mat4& sunClip);

class ShadowMap {
 public:
  // Null (logged) when the driver refuses a depth texture of this size.
  static std::unique_ptr<ShadowMap> Create(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  int Size() const { return size_; }
  // Binds the map for drawing the casters' depth (cleared; no colour; both faces;
  // depth offset against self-shadowing).
  void BeginCasters() const;
  // Puts back the state BeginCasters changed; the caller binds its own target.
  void EndCasters() const;
  // Binds the depth texture for comparing at the given texture unit.
  void BindForSampling(int unit) const;

 private:
  ShadowMap(int size, unsigned framebuffer, unsigned texture) : size_(size), framebuffer_(framebuffer), texture_(texture) {}
  int size_;
  unsigned framebuffer_, texture_;
};

}  // namespace bm
