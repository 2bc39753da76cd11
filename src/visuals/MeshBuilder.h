#pragma once
// Builds flat-shaded, vertex-coloured meshes from quads, boxes and upright
// cylinders: what the vessel and harbour models are made of. Every face gets
// its own vertices, so edges stay crisp and colours do not bleed.
#include "platform/render/MeshData.h"

namespace bm {

class MeshBuilder {
 public:
  // A quad a, b, c, d in order round its edge; its front is the side that
  // (b - a) x (c - a) points to (see MeshData.h).
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color);
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color);
  // An axis-aligned box; `bottom` false leaves out the face no one sees. Faces
  // longer than `maxCell` are split into a grid, so that what the vertices
  // carry (the fog of the distance) changes across them.
  void Box(Vec3 center, Vec3 size, Vec4 color, bool bottom = false, float maxCell = 0);
  // An upright cylinder standing on `base`, with `sides` faces and a top cap.
  void Cylinder(Vec3 base, float radius, float height, Vec4 color, int sides = 12);
  // An upright drum that narrows from `bottomRadius` to `topRadius` (0: a cone),
  // with a top cap; the first side faces +z.
  void Frustum(Vec3 base, float bottomRadius, float topRadius, float height, Vec4 color, int sides = 12);
  // A quad or triangle whose front faces `outward`, whatever order its corners come in.
  void Panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec4 color);
  void Facet(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec4 color);
  // A square girder of `width` from `a` to `b`, ends closed.
  void Beam(Vec3 a, Vec3 b, float width, Vec4 color);

  MeshData& data() { return data_; }
  MeshData Take() { return std::move(data_); }

 private:
  MeshData data_;
};

}  // namespace bm
