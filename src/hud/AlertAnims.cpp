/*
 * Advances one alpha value each frame and gives the same colour to whichever targets are present.
 */
#include "hud/AlertAnims.h"

#include "platform/core/Engine.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

void AlertAnims::Update() {
  alpha += Time::deltaTime() * static_cast<float>(dir);
  // Sets the direction instead of negating it, so an overshoot to 1.02 cannot flip it twice.
  if (alpha >= 1) dir = -1;
  else if (alpha <= 0) dir = 1;
  const Vec4 shown(color, alpha);
  if (Text* t = text.get()) t->color = shown;
  if (Image* i = img.get()) i->color = shown;
}

BM_REGISTER_COMPONENT(AlertAnims)

}  // namespace bm
