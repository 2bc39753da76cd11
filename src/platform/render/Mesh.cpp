// GPU buffers of a mesh, rewritable per attribute.
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace bm {
namespace {

// Floats per vertex for each attribute, in the order of the Attribute enum, whose values also
// serve as attribute locations; the enum and this table must change together.
constexpr GLint kComponents[] = {3, 3, 4, 2};

}  // namespace

// Needs a current GL context, as does the destructor. The GL names are made once here and kept
// through later uploads, which only refill the buffers.
Mesh::Mesh(const MeshData& data, std::string name) : name_(std::move(name)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(kAttributeCount, buffers_);
  glGenBuffers(1, &indexBuffer_);
  Upload(data);
}

Mesh::~Mesh() {
  glDeleteBuffers(kAttributeCount, buffers_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void Mesh::Upload(const MeshData& data) {
  // Checked before any GL call. Zeroing both counts makes Draw return at once, and Rewrite then
  // refuses data for any vertices, until a good upload sets the counts again.
  if (std::string problem = data.Problem(); !problem.empty()) {
    LogError("Mesh \"", name_, "\": ", problem, "; not drawn");
    vertexCount_ = indexCount_ = 0;
    return;
  }
  vertexCount_ = data.positions.size();
  indexCount_ = data.indices.size();
  const void* sources[kAttributeCount] = {data.positions.data(), data.normals.data(), data.colors.data(),
                                          data.uvs.data()};
  const std::size_t sizes[kAttributeCount] = {data.positions.size() * sizeof(Vec3), data.normals.size() * sizeof(Vec3),
                                              data.colors.size() * sizeof(Vec4), data.uvs.size() * sizeof(Vec2)};
  // Bound first because the vertex array object records the enabled attributes, their pointers and
  // the index buffer.
  glBindVertexArray(vao_);
  for (int a = 0; a < kAttributeCount; ++a) {
    present_[a] = sizes[a] > 0;
    // An earlier upload may have enabled this attribute, and its buffer could be too short for the
    // new vertices. Once disabled, Draw supplies a constant instead.
    if (!present_[a]) {
      glDisableVertexAttribArray(static_cast<GLuint>(a));
      continue;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[a]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizes[a]), sources[a], GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    // Captures the buffer bound just above; stride 0 means tightly packed.
    glVertexAttribPointer(static_cast<GLuint>(a), kComponents[a], GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  // This binding is stored in the vertex array object, so it must happen before that is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount_ * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void Mesh::Rewrite(Attribute attribute, const void* data, std::size_t count, std::size_t stride, const char* what) {
  if (count != vertexCount_) {
    LogError("Mesh \"", name_, "\": ", count, " ", what, " for ", vertexCount_, " vertices; ignored");
    return;
  }
  if (count == 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[attribute]);
  // A present attribute's store already has the size for vertexCount_, so it is overwritten in
  // place. Otherwise, as with the first normals of a mesh uploaded without any, the store and
  // pointer are set up here.
  if (present_[attribute]) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * stride), data);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride), data, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, kComponents[attribute], GL_FLOAT, GL_FALSE, 0, nullptr);
    present_[attribute] = true;
  }
  glBindVertexArray(0);
}

void Mesh::SetPositions(std::span<const Vec3> positions) {
  Rewrite(kPosition, positions.data(), positions.size(), sizeof(Vec3), "positions");
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
  Rewrite(kNormal, normals.data(), normals.size(), sizeof(Vec3), "normals");
}

void Mesh::Draw() const {
  if (indexCount_ == 0) return;
  // Constant values for the attributes the mesh lacks (context state, not VAO state).
  if (!present_[kNormal]) glVertexAttrib3f(kNormal, 0, 1, 0);
  if (!present_[kColor]) glVertexAttrib4f(kColor, 1, 1, 1, 1);
  if (!present_[kUv]) glVertexAttrib2f(kUv, 0, 0);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace bm
