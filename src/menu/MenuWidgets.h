#pragma once
// Two small widgets of the menu's windows: a picture cycling through its images
// while shown, and an object that hides itself when created.
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;

class SpriteSlideShowAnim : public Component {
  BM_COMPONENT(SpriteSlideShowAnim)
 public:
  Ref<Image> img;
  std::vector<Ref<Image>> listSprite;  // the pictures; the shown one takes their looks
  int spriteIndex = 0;

  template <class V>
  void VisitFields(V& v) {
    v("img", img);
    v("listSprite", listSprite);
  }

  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }
  void Step();

 private:
  void ShowImage(int index);
};

class DisableOnStart : public Component {
  BM_COMPONENT(DisableOnStart)
 public:
  void Awake() override { gameObject().SetActive(false); }
};

}  // namespace bm
