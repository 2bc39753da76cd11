#include "visuals/MeshBuilder.h"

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

void MeshBuilder::Box(Vec3 c, Vec3 size, Vec4 color, bool bottom) {
  const Vec3 h = size * 0.5f;
  const auto P = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
  // Each face's corners run clockwise seen from outside.
  Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), color);      // top (+y)
  Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), color);      // +x
  Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), color);  // -x
  Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), color);      // +z
  Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), color);  // -z
  if (bottom) Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), color);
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

}  // namespace bm
