#pragma once
// Draws a mesh at its object's transform with the renderer's own material.
// The mesh is CPU data shared between renderers (a hull, a crane); the render
// system keeps the GPU copy. Rewriting vertices: change the data, then call
// MeshChanged so the GPU copy is refreshed before the next draw.
#include <cstdint>
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace bm {

class MeshRenderer : public Component {
  BM_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<const MeshData> mesh;
  // This renderer's own material instance: changing it changes no other renderer.
  Material material{std::string("Standard")};

  Material& GetMaterial() { return material; }
  void SetMesh(std::shared_ptr<const MeshData> data) {
    mesh = std::move(data);
    ++meshVersion_;
  }
  void MeshChanged() { ++meshVersion_; }
  std::uint64_t meshVersion() const { return meshVersion_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t meshVersion_ = 0;
};

}  // namespace bm
