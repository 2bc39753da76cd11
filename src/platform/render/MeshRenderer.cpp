/*
 * Adds the renderer to the render system while enabled; on disable the system may be gone, so it
 * is looked up first.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace bm {

void MeshRenderer::OnEnable() { gameObject().engine().System<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* system = gameObject().engine().FindSystem<RenderSystem>()) system->Remove(*this);
}

BM_REGISTER_COMPONENT(MeshRenderer)

}  // namespace bm
