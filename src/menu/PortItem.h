#pragma once
// A port on the menu's map: dim while undiscovered, bright once discovered; a
// discovered port can be chosen as the start of free sailing.
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;
class RectTransform;
class Text;

class PortItem : public Component {
  BM_COMPONENT(PortItem)
 public:
  std::string id = "default";
  Vec4 defaultColor{1, 0.85f, 0.3f, 1};
  Vec4 selectedColor{0.35f, 0.85f, 1, 1};
  bool unlocked = false;
  Ref<Image> img;
  Ref<RectTransform> imgRect;

  template <class V>
  void VisitFields(V& v) {
    v("id", id);
    v("defaultColor", defaultColor, Range{0, 1, OutOfRange::Clamp});
    v("selectedColor", selectedColor, Range{0, 1, OutOfRange::Clamp});
    v("unlocked", unlocked);
  }

  void Setup();
  bool Select(RectTransform* portInfo, Text* textInfo);
  void Unselect(const PortItem& next);
  void UnselectAll(RectTransform* portInfo);
  // The start port's stored name: id "_" region (the parent object's name).
  std::string StoredName() const;
};

// Where the info panel waits while no port is chosen.
inline constexpr Vec2 kPortInfoOffScreen{90000, 90000};

class PortInfoAnim : public Component {
  BM_COMPONENT(PortInfoAnim)
 public:
  std::vector<Ref<GameObject>> listChildObj;
  bool doAnim = false;
  float width = 0, height = 0;
  int plays = 0;  // animations started

  template <class V>
  void VisitFields(V& v) {
    v("listChildObj", listChildObj);
  }

  void Start() override;
  void Update() override;
  void PlayAnim();
};

}  // namespace bm
