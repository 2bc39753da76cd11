#pragma once
// The interface's part of the frame: layout, fades, looks and touch routing
// (see Ui.h). One per engine.
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGeometry.h"

namespace bm {

class Canvas;
class Component;
class RectTransform;
class Transform;
struct Touch;

class UiSystem : public EngineSystem {
 public:
  void HookInput();
  // Canvases add themselves when created; destroyed ones drop out by themselves.
  void AddCanvas(Canvas& canvas);
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }

  void LayOut();
  // Frame step 1, after the input: layout, fades, routing, looks.
  void AfterInput();

  RectTransform* HitTest(Vec2 screen) const;
  bool IsTouchOnUi(int fingerId) const { return captures_.count(fingerId) != 0 || endedOnUi_.count(fingerId) != 0; }
  bool AnyTouchOnUi() const { return !captures_.empty() || !endedOnUi_.empty(); }
  bool pointerOverUi() const { return pointerOver_; }
  bool wheelTaken() const { return wheelTaken_; }
  const std::vector<RectTransform*>& drawList() const { return drawList_; }

 private:
  struct Capture {
    Ref<Component> handler;  // may be empty: a touch on a plain image or a blocking window
    Vec2 pressPosition{0};
    bool dragging = false;
  };
  void LayOutCanvas(Canvas& canvas);
  void LayOutChildren(const Transform& parent, const UiRect& parentRect, const Affine2& parentToScreen, Vec4 clip,
                      Canvas& canvas);
  void Route(const Touch& touch);
  void Begin(const Touch& touch);
  void Hover();
  void Scroll();
  RectTransform* ModalWindow() const;

  Vec2 screen_ = {1280, 720};
  bool hooked_ = false;
  std::vector<RectTransform*> drawList_;  // valid until the next layout
  std::vector<Ref<RectTransform>> laidOut_;  // to clear their flags at the next layout
  std::vector<Ref<Canvas>> canvases_;        // in creation order
  std::map<int, Capture> captures_;
  std::map<int, bool> endedOnUi_;  // touches that ended on the interface this frame
  Ref<Component> hovered_;
  bool pointerOver_ = false, wheelTaken_ = false;
};

}  // namespace bm
