/*
 * Carries a pop-in's state onto its element; a null element is skipped, and SetActive runs only on
 * a change.
 */
#include "hud/ResultRules.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bm {

void ShowPopIn(const PopIn& p, RectTransform* rect) {
  if (!rect) return;
  if (rect->gameObject().activeSelf() != p.visible) rect->gameObject().SetActive(p.visible);
  rect->transform().SetLocalScale(p.scale);
}

}  // namespace bm
