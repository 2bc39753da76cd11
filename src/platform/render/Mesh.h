#pragma once
// A mesh on the GPU: one buffer per vertex attribute plus an index buffer, so
// that positions (or normals) can be rewritten every frame on their own.
// Attribute locations: 0 position, 1 normal, 2 colour, 3 uv. Missing normals
// read as (0, 1, 0), missing colours as white.
#include <span>
#include <string>

#include "platform/render/MeshData.h"

namespace bm {

class Mesh {
 public:
  // Uploads `data`; a mesh whose data has a problem (see MeshData::Problem) is
  // logged under `name` and stays empty.
  explicit Mesh(const MeshData& data, std::string name = "mesh");
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Replaces everything.
  void Upload(const MeshData& data);
  // Rewrites the vertex positions (or normals) in place: the count must stay the
  // same; a different count is logged and ignored.
  void SetPositions(std::span<const Vec3> positions);
  void SetNormals(std::span<const Vec3> normals);

  std::size_t VertexCount() const { return vertexCount_; }
  std::size_t TriangleCount() const { return indexCount_ / 3; }
  void Draw() const;

 private:
  enum Attribute { kPosition, kNormal, kColor, kUv, kAttributeCount };
  void Rewrite(Attribute attribute, const void* data, std::size_t count, std::size_t stride, const char* what);

  std::string name_;
  unsigned vao_ = 0;
  unsigned buffers_[kAttributeCount] = {};
  unsigned indexBuffer_ = 0;
  bool present_[kAttributeCount] = {};
  std::size_t vertexCount_ = 0;
  std::size_t indexCount_ = 0;
};

}  // namespace bm
