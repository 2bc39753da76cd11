/*
 * Registers each mask with the render system while enabled; on disable a system that is gone is
 * skipped.
 */
#include "platform/render/WaterMask.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace bm {

void WaterMask::OnEnable() { gameObject().engine().System<RenderSystem>().Add(*this); }

void WaterMask::OnDisable() {
  if (auto* system = gameObject().engine().FindSystem<RenderSystem>()) system->Remove(*this);
}

BM_REGISTER_COMPONENT(WaterMask)

}  // namespace bm
