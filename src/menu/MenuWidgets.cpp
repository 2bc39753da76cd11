/*
 * Steps an image through listSprite on a repeating timer that restarts at the first picture on
 * enabling and is cancelled on disabling.
 */
#include "menu/MenuWidgets.h"

#include "platform/core/Random.h"
#include "platform/ui/Image.h"

namespace bm {

void SpriteSlideShowAnim::OnEnable() {
  spriteIndex = 0;
  ShowImage(0);
  // Clears an earlier timer, so that two never advance the same index.
  CancelInvoke();
  InvokeRepeating(&SpriteSlideShowAnim::Step, Random::Range(0.0f, 2.0f), 5);
}

void SpriteSlideShowAnim::Step() {
  // With three pictures, index 3 wraps to 0. An empty list also gives 0, which ShowImage rejects.
  if (spriteIndex >= static_cast<int>(listSprite.size())) spriteIndex = 0;
  ShowImage(spriteIndex);
  ++spriteIndex;
}

// The pictures are hidden images; the shown one lends its picture and colour.
void SpriteSlideShowAnim::ShowImage(int index) {
  Image* shown = img.get();
  if (!shown || index < 0 || index >= static_cast<int>(listSprite.size())) return;
  if (const Image* picture = listSprite[static_cast<size_t>(index)].get()) {
    shown->sprite = picture->sprite;
    shown->color = picture->color;
  }
}

BM_REGISTER_COMPONENT(SpriteSlideShowAnim)
BM_REGISTER_COMPONENT(DisableOnStart)

}  // namespace bm
