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
class Graphic;
class RectTransform;
class SafeArea;
class Selectable;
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
  // An element as the last walk of the tree found it, with what its place was
  // worked out from, so a frame in which the tree kept its shape only places
  // again the elements whose own values moved, and those below them.
  struct Placed {
    RectTransform* rect = nullptr;  // null for a canvas without a rectangle of its own
    const Transform* transform = nullptr;
    Canvas* canvas = nullptr;
    int parent = -1;                 // the element it is placed in; -1 for a canvas
    const SafeArea* safeArea = nullptr;
    bool mask = false;
    unsigned transformChanges = 0;  // its transform's change count when placed
    RectLayout layout;              // its rectangle's values when placed
    float inset = 0;                // the safe area's, when placed
    // What its children are placed in.
    UiRect inner;
    Affine2 toScreen;
    Vec4 childClip{0};
  };
  // What the canvases were laid out for.
  struct CanvasSeen {
    Canvas* canvas;
    Vec2 referenceResolution;
    float matchWidthOrHeight;
  };
  std::vector<Canvas*> CanvasesInOrder();
  bool SameCanvases(const std::vector<Canvas*>& canvases) const;
  void LayOutCanvas(Canvas& canvas);
  void LayOutChildren(const Transform& parent, int parentIndex, Canvas& canvas);
  void PlaceAgain();
  void Place(Placed& element);
  void FindWidgets();
  void Route(const Touch& touch);
  void Begin(const Touch& touch);
  void Hover();
  void Scroll();
  RectTransform* ModalWindow() const;

  Vec2 screen_ = {1280, 720};
  std::vector<Placed> placed_;          // in drawing order, canvases included
  std::vector<unsigned char> moved_;    // per placed element, while placing again
  std::vector<CanvasSeen> canvasesSeen_;
  Vec2 laidOutFor_{-1};
  unsigned long long treeSeen_ = 0;     // GameObject::treeChangeCount() at the last walk
  bool walked_ = false;
  // The widgets of the laid-out elements in drawing order, as the last walk found them.
  std::vector<Graphic*> graphics_;
  std::vector<Selectable*> selectables_;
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
