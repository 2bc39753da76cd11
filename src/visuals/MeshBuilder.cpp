/*
 * Turns simple solids into triangles appended to `data_`. Larger shapes break down into quads and
 * triangles, and within the class Quad and Triangle alone write to the lists. Both add a position,
 * normal and colour per corner, so those lists stay equally long and new indices count from the
 * length before the append. Corner order decides which way a face looks: Panel and Facet settle it
 * from an outward hint, while Box and Cylinder pass corners already wound.
 */
#include "visuals/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace bm {

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color) {
  const Vec3 n = Normalized(glm::cross(b - a, c - a));
  const auto base = static_cast<std::uint32_t>(data_.positions.size());
  for (const Vec3& p : {a, b, c}) {
    data_.positions.push_back(p);
    data_.normals.push_back(n);
    data_.colors.push_back(color);
  }
  data_.indices.insert(data_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
  Vec3 n = glm::cross(b - a, c - a);
  // When a, b and c coincide or lie on one line, their cross product is near zero and gives no
  // direction; the other half, a, c, d, then supplies the normal.
  if (glm::dot(n, n) < 1e-12f) n = glm::cross(c - a, d - a);
  n = Normalized(n);
  const auto base = static_cast<std::uint32_t>(data_.positions.size());
  for (const Vec3& p : {a, b, c, d}) {
    data_.positions.push_back(p);
    data_.normals.push_back(n);
    data_.colors.push_back(color);
  }
  data_.indices.insert(data_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::Box(Vec3 c, Vec3 size, Vec4 color, bool bottom, float maxCell) {
  const Vec3 h = size * 0.5f;
  const auto P = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
  // A face a, b, c, d split into cells no longer than maxCell.
  const auto Face = [&](Vec3 a, Vec3 b, Vec3 cc, Vec3 d) {
    const auto cells = [&](float length) {
      // A 10 m edge with a maxCell of 4 gives ceil(2.5) = 3 cells; a zero-length edge still gets
      // one, and maxCell 0 turns splitting off.
      return maxCell > 0 ? std::max(1, static_cast<int>(std::ceil(length / maxCell))) : 1;
    };
    const int nu = cells(glm::length(b - a)), nv = cells(glm::length(d - a));
    for (int i = 0; i < nu; ++i)
      for (int j = 0; j < nv; ++j) {
        const auto at = [&](int u, int v) {
          const float fu = static_cast<float>(u) / nu, fv = static_cast<float>(v) / nv;
          return glm::mix(glm::mix(a, b, fu), glm::mix(d, cc, fu), fv);
        };
        Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), color);
      }
  };
  // Each face's corners: (b - a) x (c - a) points out of the box.
  Face(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));      // top (+y)
  Face(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));      // +x
  Face(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1));  // -x
  Face(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));      // +z
  Face(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1));  // -z
  if (bottom) Face(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1));
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, Vec4 color, int sides) {
  const Vec3 top = base + Vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = static_cast<float>(i) / sides * 2 * kPi, a1 = static_cast<float>(i + 1) / sides * 2 * kPi;
    const Vec3 r0(std::sin(a0) * radius, 0, std::cos(a0) * radius), r1(std::sin(a1) * radius, 0, std::cos(a1) * radius);
    Quad(base + r1, top + r1, top + r0, base + r0, color);
    Triangle(top, top + r0, top + r1, color);
  }
}

void MeshBuilder::Frustum(Vec3 base, float r0, float r1, float height, Vec4 color, int sides) {
  const Vec3 top = base + Vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    // The half step centres side 0 on angle 0, which is +z: with 12 sides it runs from -15 to +15
    // degrees.
    const float a0 = (static_cast<float>(i) - 0.5f) / sides * 2 * kPi, a1 = (static_cast<float>(i) + 0.5f) / sides * 2 * kPi;
    const Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    const Vec3 mid = Normalized(d0 + d1);
    if (r1 > 0) {
      Panel(base + d0 * r0, base + d1 * r0, top + d1 * r1, top + d0 * r1, mid, color);
      Facet(top, top + d0 * r1, top + d1 * r1, Vec3(0, 1, 0), color);
    } else {
      // A cone's side leans up by radius over height, so radius 2 and height 4 add 0.5 to y; the
      // floor on height avoids dividing by zero.
      Facet(base + d0 * r0, base + d1 * r0, top, mid + Vec3(0, r0 / std::max(height, 1e-3f), 0), color);
    }
  }
}

void MeshBuilder::Panel(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, Vec4 color) {
  // Swapping b and d reverses the winding but keeps a opposite c; swapping two neighbours would
  // make the edges cross.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
  Quad(a, b, c, d, color);
}

void MeshBuilder::Facet(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec4 color) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
  Triangle(a, b, c, color);
}

void MeshBuilder::Beam(Vec3 a, Vec3 b, float width, Vec4 color) {
  const Vec3 along = b - a;
  if (glm::dot(along, along) < 1e-8f) return;
  const Vec3 d = Normalized(along);
  // For a nearly vertical beam, world up is almost parallel to it and the cross product would
  // shrink towards zero, so x takes over.
  const Vec3 ref = std::abs(d.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 side = Normalized(glm::cross(ref, d)) * (width * 0.5f);
  const Vec3 up = Normalized(glm::cross(d, side)) * (width * 0.5f);
  const Vec3 corners[4] = {side + up, -side + up, -side - up, side - up};
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = corners[i], q = corners[(i + 1) % 4];
    // p + q points from the beam's axis through the middle of this side, so it serves as the
    // outward hint.
    Panel(a + p, b + p, b + q, a + q, p + q, color);
  }
  Panel(b + corners[0], b + corners[1], b + corners[2], b + corners[3], d, color);
  Panel(a + corners[0], a + corners[1], a + corners[2], a + corners[3], -d, color);
}

}  // namespace bm
