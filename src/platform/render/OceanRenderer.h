#pragma once
// Draws the sea with its object's material: a camera-centred grid out to the
// horizon displaced by the material's waves (see OceanSurface.h for the
// parameters it takes). One per scene; the wave field on the same object
// writes the material. Headless runs hold it too, with nothing on the GPU.
#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace bm {

class OceanRenderer : public Component {
  BM_COMPONENT(OceanRenderer)
 public:
  static inline Ref<OceanRenderer> instance;
  // This renderer's own material instance, shared with whoever writes it.
  std::shared_ptr<Material> material = std::make_shared<Material>(std::string("Ocean"));

  void Awake() override { instance = this; }
};

}  // namespace bm
