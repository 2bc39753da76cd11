/*
 * Marks ports on the map as locked, unlocked or chosen and unfolds the panel that describes the
 * chosen one. A port has no selected flag: the colour of its dot is the state, which Select tests
 * and Unselect and UnselectAll reset. Select restarts PortInfoAnim, and the animation's Update
 * then grows the panel over the following frames. Setup has to run first, since it finds the image
 * and settles whether the port is unlocked.
 */
#include "menu/PortItem.h"

#include <algorithm>

#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {

void PortItem::Setup() {
  if (!img.get()) img = gameObject().GetComponent<Image>();
  if (!imgRect.get()) imgRect = gameObject().GetComponent<RectTransform>();
  if (!unlocked) unlocked = PlayerPrefsManager::IsPortUnlocked(id);
  if (Image* dot = img.get()) dot->color = Vec4(Vec3(defaultColor), unlocked ? 1.0f : 0.3f);
}

std::string PortItem::StoredName() const {
  const Transform* parent = transform().parent();
  return id + "_" + (parent ? parent->gameObject().name : std::string());
}

bool PortItem::Select(RectTransform* portInfo, Text* textInfo) {
  if (!unlocked) return false;
  Image* dot = img.get();
  // Choosing the selected port again succeeds without replaying the panel's animation.
  if (dot && dot->color == selectedColor) return true;
  if (dot) dot->color = selectedColor;
  PlayerPrefsManager::SetSelectedPort(StoredName());
  if (portInfo) {
    PortInfoAnim* anim = portInfo->gameObject().GetComponent<PortInfoAnim>();
    if (anim) anim->PlayAnim();
    const Vec2 at = imgRect.get() ? imgRect.get()->anchoredPosition : Vec2(0);
    // A panel 320 wide is offset by 320 / 1.6 = 200 from the dot; without a PortInfoAnim the
    // offset is 0.
    portInfo->anchoredPosition = Vec2(at.x + (anim ? anim->width : 0) / 1.6f, at.y);
  }
  transform().SetLocalScale(Vec3(1.5f, 1.5f, 0));
  if (textInfo) textInfo->text = id;
  return true;
}

void PortItem::Unselect(const PortItem& next) {
  // Select refuses a locked port, so the present one keeps its highlight when next is locked.
  if (!unlocked || !next.unlocked) return;
  if (Image* dot = img.get()) dot->color = defaultColor;
  transform().SetLocalScale(Vec3(1, 1, 0));
}

void PortItem::UnselectAll(RectTransform* portInfo) {
  if (!unlocked) return;
  if (Image* dot = img.get()) dot->color = defaultColor;
  transform().SetLocalScale(Vec3(1, 1, 0));
  if (portInfo) portInfo->anchoredPosition = kPortInfoOffScreen;
}

void PortInfoAnim::Start() {
  // Records the full size as the animation's target. PlayAnim shrinks the same rect, so it must
  // not run before this.
  if (auto* rect = gameObject().GetComponent<RectTransform>()) {
    width = rect->sizeDelta.x;
    height = rect->sizeDelta.y;
  }
  for (const auto& child : listChildObj)
    if (GameObject* c = child.get()) c->SetActive(false);
}

void PortInfoAnim::PlayAnim() {
  for (const auto& child : listChildObj)
    if (GameObject* c = child.get()) c->SetActive(false);
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->sizeDelta = Vec2(0, 5);
  doAnim = true;
  ++plays;
}

void PortInfoAnim::Update() {
  if (!doAnim) return;
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const float step = 2000 * Time::deltaTime();
  Vec2& size = rect->sizeDelta;
  if (size.x != width) {
    // The min and max land exactly on the target, which the float comparisons need to move on from
    // width to height and then to the children. A width of 300 at 0.016 s per frame grows by 32 a
    // frame and is reached in the tenth.
    size.x = size.x < width ? std::min(width, size.x + step) : std::max(width, size.x - step);
  } else if (size.y != height) {
    size.y = size.y < height ? std::min(height, size.y + step) : std::max(height, size.y - step);
  } else {
    doAnim = false;
    for (const auto& child : listChildObj)
      if (GameObject* c = child.get()) c->SetActive(true);
  }
}

BM_REGISTER_COMPONENT(PortItem)
BM_REGISTER_COMPONENT(PortInfoAnim)

}  // namespace bm
