/*
 * Lays out the canvases for the screen and sends touches, hover and wheel to the elements.
 * LayOut() walks the object tree only when its shape, the screen or a canvas changed, and
 * otherwise places again the elements whose values moved, using the flat list placed_ from the
 * last walk. After each input poll AfterInput() lays out first, then advances fades, routes
 * touches, updates hover and wheel, and applies the widgets' looks last. A touch that begins on
 * the interface is captured by finger id and stays with that capture until it ends. The functions
 * in namespace Ui forward to the current engine's system.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiWindow.h"

namespace bm {
namespace {

// Brings an angle above 180 down by a full turn, so 350 becomes -10 while 180 stays.
float RollDegrees(const Transform& t) {
  // Most rectangles are not turned at all.
  if (t.localRotation() == Identity()) return 0;
  const float z = EulerAngles(t.localRotation()).z;
  return z > 180 ? z - 360 : z;
}

// Compares bits and not values: a NaN then equals itself and does not cause a new layout every
// time, while 0 and -0 count as different, which costs one needless placing at most.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
bool SameLayout(const RectLayout& a, const RectLayout& b) {
  return SameBits(a.anchorMin, b.anchorMin) && SameBits(a.anchorMax, b.anchorMax) && SameBits(a.pivot, b.pivot) &&
         SameBits(a.sizeDelta, b.sizeDelta) && SameBits(a.anchoredPosition, b.anchoredPosition);
}

// Boxes are min x, min y, max x, max y. Boxes that do not meet give a max below the min:
// {0,0,10,10} and {20,0,30,10} give {20,0,10,10}, which holds no point.
Vec4 Intersect(Vec4 a, Vec4 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// The upright box around the four corners. For a turned element it is larger than the element, so
// a turned mask clips its children to this box and not to its own slanted edges.
Vec4 ScreenBox(const RectTransform& rt) {
  Vec2 c[4];
  rt.ScreenCorners(c);
  Vec4 box{c[0], c[0]};
  for (const Vec2& p : c) box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x), std::max(box.w, p.y)};
  return box;
}

// One live, enabled graphic with raycastTarget set is enough; an element without one lets touches
// through to what lies beneath.
bool TakesTouches(const RectTransform& rt) {
  for (const auto& c : rt.gameObject().components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->IsAlive() && g->raycastTarget && g->isActiveAndEnabled())
      return true;
  return false;
}

// The nearest handler at or above an element, up to its canvas.
Component* HandlerOf(const RectTransform& rt) {
  // A handler that is not interactable is passed over, so the next one above it takes the touch.
  // The canvas's own object is still searched before the loop stops.
  for (const Transform* t = &rt.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (auto* h = ComponentCast<PointerHandler>(c.get()); h && c->IsAlive() && h->Interactable()) return c.get();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Starts at the parent, so the handler that gives the drag away cannot be found again.
Component* DragTakerAbove(const Component& from) {
  for (const Transform* t = from.transform().parent(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (auto* h = ComponentCast<PointerHandler>(c.get()); h && c->IsAlive() && h->Interactable() && h->TakesDrag())
        return c.get();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

PointerHandler* AsHandler(Component* c) { return ComponentCast<PointerHandler>(c); }

}  // namespace

// The flag keeps AfterInput() to one call per poll, however many canvases are added. The callback
// holds this pointer, so the system has to live as long as the input system may call it.
void UiSystem::HookInput() {
  if (hooked_) return;
  hooked_ = true;
  engine_->System<InputSystem>().AddAfterPoll([this] { AfterInput(); });
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases_.emplace_back(&canvas); }

std::vector<Canvas*> UiSystem::CanvasesInOrder() {
  // Destroyed canvases go first, so the references read below are not empty.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out as part of it.
    bool nested = false;
    for (const Transform* up = c->transform().parent(); up && !nested; up = up->parent())
      nested = up->gameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) canvases.push_back(c);
  }
  // Canvases of equal sortOrder keep the order they were added in; the later one is drawn over the
  // earlier.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

// Compares position by position, so a changed order counts as a change too. The remembered canvas
// pointer is only compared, never followed, since that canvas may be gone.
bool UiSystem::SameCanvases(const std::vector<Canvas*>& canvases) const {
  if (canvases.size() != canvasesSeen_.size()) return false;
  for (size_t i = 0; i < canvases.size(); ++i) {
    const Canvas& c = *canvases[i];
    const CanvasSeen& seen = canvasesSeen_[i];
    if (&c != seen.canvas || !SameBits(c.referenceResolution, seen.referenceResolution) ||
        !SameBits(c.matchWidthOrHeight, seen.matchWidthOrHeight))
      return false;
  }
  return true;
}

void UiSystem::LayOut() {
  // The HUD moves a few markers and needles a frame; its tree keeps its shape for
  // many frames. Walking the tree (every object, every component) is what costs, so
  // it is walked only when its shape, the screen or a canvas changed.
  const std::vector<Canvas*> canvases = CanvasesInOrder();
  if (walked_ && GameObject::treeChangeCount() == treeSeen_ && SameBits(screen_, laidOutFor_) &&
      SameCanvases(canvases)) {
    PlaceAgain();
    return;
  }
  treeSeen_ = GameObject::treeChangeCount();
  laidOutFor_ = screen_;
  walked_ = true;
  // Elements may have been destroyed since the last walk, which the references show. Clearing the
  // flag first leaves it set only on what this walk reaches.
  for (const auto& rt : laidOut_)
    if (rt) rt->laidOut = false;
  laidOut_.clear();
  drawList_.clear();
  placed_.clear();
  canvasesSeen_.clear();
  for (Canvas* c : canvases) {
    canvasesSeen_.push_back({c, c->referenceResolution, c->matchWidthOrHeight});
    LayOutCanvas(*c);
  }
  // The same elements as drawList_, held by reference, so hit tests can skip those destroyed since
  // the walk.
  laidOut_.assign(drawList_.begin(), drawList_.end());
  FindWidgets();
}

// The root maps canvas units to pixels by the scale factor alone: at a factor of 2, the point
// (100, 50) lands on pixel (200, 100).
void UiSystem::LayOutCanvas(Canvas& canvas) {
  canvas.screenSize = screen_;
  canvas.scaleFactor = CanvasScale(screen_, canvas.referenceResolution, canvas.matchWidthOrHeight);
  // The canvas's own rectangle is the screen.
  Placed root;
  root.canvas = &canvas;
  root.transform = &canvas.transform();
  root.inner = {Vec2(0), canvas.size()};
  root.toScreen = Affine2::Place(Vec2(0), 0, Vec2(canvas.scaleFactor));
  root.childClip = {0, 0, screen_.x, screen_.y};
  // A canvas without a RectTransform is not in the draw list, but its root still goes into
  // placed_, where its children look up their parent.
  if (RectTransform* rt = canvas.GetComponent<RectTransform>()) {
    rt->rect = root.inner;
    rt->toScreen = root.toScreen;
    rt->fromScreen = root.toScreen.Inverse();
    rt->clip = root.childClip;
    rt->canvas = &canvas;
    rt->laidOut = true;
    root.rect = rt;
    drawList_.push_back(rt);
  }
  placed_.push_back(root);
  LayOutChildren(canvas.transform(), static_cast<int>(placed_.size()) - 1, canvas);
}

// Goes depth first, each parent before its children and siblings in their order. Drawing order,
// hit testing and PlaceAgain() all depend on that order.
void UiSystem::LayOutChildren(const Transform& parent, int parentIndex, Canvas& canvas) {
  for (Transform* child : parent.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeInHierarchy() || !go.IsAlive()) continue;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;  // not an interface element: nothing below it is laid out
    Placed element;
    element.rect = rt;
    element.transform = child;
    element.canvas = &canvas;
    // An index and not a pointer, because placed_ can move in memory as it grows.
    element.parent = parentIndex;
    element.safeArea = go.GetComponent<SafeArea>();
    element.mask = go.GetComponent<RectMask>() != nullptr;
    placed_.push_back(element);
    const int index = static_cast<int>(placed_.size()) - 1;
    // Has to come before the children are laid out, since they read this element's inner
    // rectangle, map and clip.
    Place(placed_.back());
    drawList_.push_back(rt);
    LayOutChildren(*child, index, canvas);
  }
}

// Computes an element's rectangle, map and clip from its parent's entry, which has to be up to
// date. It adds nothing to placed_, so the references into it hold throughout.
void UiSystem::Place(Placed& element) {
  const Placed& parent = placed_[static_cast<size_t>(element.parent)];
  RectTransform& rt = *element.rect;
  const Transform& transform = *element.transform;
  PlacedRect placed;
  if (element.safeArea) {
    // The margins are in pixels, and dividing by the scale factor turns them into canvas units. A
    // safe area fills the parent less these margins and uses nothing of its own layout but the
    // pivot.
    const Vec4 m = SafeMargins(screen_, element.safeArea->insetFraction) / element.canvas->scaleFactor;
    const UiRect inner{parent.inner.min + Vec2(m.x, m.y), parent.inner.max - Vec2(m.z, m.w)};
    // The element's space has its origin at the pivot: with pivot (0.5, 0.5) and an inner size of
    // 200 by 100, it runs from (-100, -50) to (100, 50).
    placed.local = {-rt.pivot * inner.size(), (Vec2(1) - rt.pivot) * inner.size()};
    placed.pivotInParent = inner.min + rt.pivot * inner.size();
  } else {
    placed = PlaceRect(parent.inner, rt.layout());
  }
  const Vec3 s = transform.localScale();
  rt.rect = placed.local;
  // Read from right to left: the element's turn, scale and position take a point into the parent's
  // space, then the parent's map takes it to the screen.
  rt.toScreen = parent.toScreen * Affine2::Place(placed.pivotInParent, RollDegrees(transform), Vec2(s.x, s.y));
  rt.fromScreen = rt.toScreen.Inverse();
  // A mask does not clip itself: the element keeps its parent's clip, and only childClip is
  // narrowed by its box. Nested masks can therefore only narrow the clip further.
  rt.clip = parent.childClip;
  rt.canvas = element.canvas;
  rt.laidOut = true;
  element.inner = rt.rect;
  element.toScreen = rt.toScreen;
  element.childClip = element.mask ? Intersect(parent.childClip, ScreenBox(rt)) : parent.childClip;
  // These copies are what PlaceAgain() compares with. Without refreshing them here, an element
  // that moved once would be placed again at every later layout.
  element.transformChanges = transform.changeCount();
  element.layout = rt.layout();
  element.inset = element.safeArea ? element.safeArea->insetFraction : 0;
}

void UiSystem::PlaceAgain() {
  // In drawing order a parent comes before its children, so one pass places an
  // element again when its own values moved or its parent was placed again.
  moved_.assign(placed_.size(), 0);
  for (size_t i = 0; i < placed_.size(); ++i) {
    Placed& element = placed_[i];
    if (element.parent < 0) continue;  // a canvas: its screen and settings are as they were
    // The parent's mark carries a change down the tree: if entry 3 moved, entry 4 with parent 3 is
    // placed again though its own values stand, and so takes over the new map and clip.
    const bool moved = moved_[static_cast<size_t>(element.parent)] ||
                       element.transform->changeCount() != element.transformChanges ||
                       !SameLayout(element.rect->layout(), element.layout) ||
                       (element.safeArea && !SameBits(element.safeArea->insetFraction, element.inset));
    if (!moved) continue;
    moved_[i] = 1;
    Place(element);
  }
}

// Keeps plain pointers, good only while the tree is as the walk found it. Disabled widgets are
// listed too, as only IsAlive() is asked.
void UiSystem::FindWidgets() {
  graphics_.clear();
  selectables_.clear();
  for (RectTransform* rt : drawList_)
    for (const auto& c : rt->gameObject().components())
      if (c->IsAlive()) {
        if (auto* g = ComponentCast<Graphic>(c.get())) graphics_.push_back(g);
        if (auto* s = ComponentCast<Selectable>(c.get())) selectables_.push_back(s);
      }
}

// Searches against the drawing order, so the element drawn on top wins. It uses the last layout
// and does not lay out itself.
RectTransform* UiSystem::HitTest(Vec2 p) const {
  for (auto it = laidOut_.rbegin(); it != laidOut_.rend(); ++it)
    if (RectTransform* rt = it->get(); rt && rt->Contains(p) && TakesTouches(*rt)) return rt;
  return nullptr;
}

// With several modal windows open, the one drawn last, on top, is the one that counts.
RectTransform* UiSystem::ModalWindow() const {
  for (auto it = laidOut_.rbegin(); it != laidOut_.rend(); ++it)
    if (RectTransform* rt = it->get())
      if (const UiWindow* w = rt->GetComponent<UiWindow>(); w && w->modal && w->isActiveAndEnabled()) return rt;
  return nullptr;
}

void UiSystem::AfterInput() {
  // A replayed run lays out for the size the recorded positions refer to.
  if (const Vec2 size = engine_->System<InputSystem>().current().screenSize; size.x >= 1 && size.y >= 1)
    screen_ = size;
  LayOut();
  const float dt = engine_->deltaTime(), udt = engine_->unscaledDeltaTime();
  // Right after the layout the widgets are those its last walk found.
  for (Graphic* g : graphics_)
    if (g->IsAlive()) g->AdvanceFade(dt, udt);

  // The marks of touches that ended on the interface last until the next poll, so game code
  // running in between can still ask about them.
  endedOnUi_.clear();
  const std::vector<Touch>& touches = Input::touches();
  // A capture whose touch vanished without an end (a source dropping a finger) is let go.
  for (auto it = captures_.begin(); it != captures_.end();) {
    const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (!present) {
      if (PointerHandler* h = AsHandler(it->second.handler.get())) h->OnPointerCancel();
      it = captures_.erase(it);
    } else {
      ++it;
    }
  }
  // The looks are applied after touches, hover and wheel, so they follow this frame's input and
  // not the last one's.
  for (const Touch& t : touches) Route(t);
  Hover();
  Scroll();
  // A touch's handler may have added or taken away widgets: then they are looked up again.
  if (GameObject::treeChangeCount() == treeSeen_) {
    for (Selectable* s : selectables_)
      if (s->IsAlive()) s->ApplyLook();
    return;
  }
  for (RectTransform* rt : drawList_)
    for (const auto& c : rt->gameObject().components())
      if (auto* s = ComponentCast<Selectable>(c.get()); s && s->IsAlive()) s->ApplyLook();
}

// Decides once, at the start, whom a touch belongs to. An element without a handler still captures
// it with an empty one, so the touch counts as taken but calls nothing.
void UiSystem::Begin(const Touch& t) {
  // A touch that begins again with the same id replaces the old one (a lost end).
  if (auto old = captures_.find(t.fingerId); old != captures_.end()) {
    if (PointerHandler* h = AsHandler(old->second.handler.get())) h->OnPointerCancel();
    captures_.erase(old);
  }
  RectTransform* hit = HitTest(t.position);
  RectTransform* modal = ModalWindow();
  // A modal window lets through only touches on itself or on something below it in the tree. A
  // touch that hits nothing is blocked as well.
  if (modal && !(hit && (hit == modal || hit->transform().IsChildOf(modal->transform())))) {
    captures_[t.fingerId] = {Ref<Component>(), t.position};  // blocked by the window
    return;
  }
  if (!hit) return;  // not ours: the camera's touch area may have it
  Component* handler = HandlerOf(*hit);
  captures_[t.fingerId] = {Ref<Component>(handler), t.position};
  if (PointerHandler* h = AsHandler(handler)) h->OnPointerDown({t.fingerId, t.position, t.deltaPosition, t.position});
}

void UiSystem::Route(const Touch& t) {
  if (t.phase == TouchPhase::Began) {
    Begin(t);
    return;
  }
  auto it = captures_.find(t.fingerId);
  // A touch that began off the interface has no capture and stays ignored, even when it slides
  // over an element later.
  if (it == captures_.end()) return;
  Capture& cap = it->second;
  const PointerEvent ev{t.fingerId, t.position, t.deltaPosition, cap.pressPosition};
  PointerHandler* h = AsHandler(cap.handler.get());
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
    if (h) {
      const RectTransform* own = cap.handler->GetComponent<RectTransform>();
      // True only when the finger is lifted inside the handler's own rectangle; a cancelled touch
      // or one lifted elsewhere reports false, though the handler gets its OnPointerUp either way.
      const bool over = t.phase == TouchPhase::Ended && own && own->Contains(t.position);
      h->OnPointerUp(ev, over);
    }
    // This ends the life of both the iterator and cap, so nothing below may use them.
    captures_.erase(it);
    endedOnUi_[t.fingerId] = true;
    return;
  }
  if (!h) return;
  // Measured from the press and not from the last move, so a slow drag adds up. The flag lets the
  // hand-over below be tried once per capture.
  if (!cap.dragging && glm::length(t.position - cap.pressPosition) > kDragThreshold) {
    cap.dragging = true;
    // A drag that begins on a button inside a scroll view scrolls the view instead.
    if (!h->TakesDrag())
      if (Component* scroller = DragTakerAbove(*cap.handler)) {
        // The new handler gets a press at the original point, then one drag with the whole way so
        // far: pressed at (100, 100) and now at (100, 130), its first delta is (0, 30), so it does
        // not lag behind the finger. Returning here keeps this move from being sent twice.
        h->OnPointerCancel();
        cap.handler = Ref<Component>(scroller);
        h = AsHandler(scroller);
        h->OnPointerDown({t.fingerId, cap.pressPosition, Vec2(0), cap.pressPosition});
        h->OnDrag({t.fingerId, t.position, t.position - cap.pressPosition, cap.pressPosition});
        return;
      }
  }
  // A handler that takes drags hears of moves from the first one on, not only past the threshold.
  if (h->TakesDrag() && t.phase == TouchPhase::Moved) h->OnDrag(ev);
}

void UiSystem::Hover() {
  const Vec2 mouse = Input::mousePosition();
  RectTransform* hit = HitTest(mouse);
  // Any element hit counts as under the pointer, with or without a handler.
  pointerOver_ = hit != nullptr;
  Component* now = hit ? HandlerOf(*hit) : nullptr;
  // Hover follows the handler, not the element: moving between two parts of one button sends
  // nothing.
  if (now == hovered_.get()) return;
  if (PointerHandler* old = AsHandler(hovered_.get())) old->OnHover(false);
  hovered_ = Ref<Component>(now);
  if (PointerHandler* h = AsHandler(now)) h->OnHover(true);
}

void UiSystem::Scroll() {
  wheelTaken_ = false;
  const float wheel = Input::mouseScrollDelta();
  if (wheel == 0) return;
  RectTransform* hit = HitTest(Input::mousePosition());
  // The nearest willing handler at or above the element takes the whole wheel step; none is passed
  // on to an outer one. With nothing hit, the loop does not run and the wheel stays free.
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (auto* h = ComponentCast<PointerHandler>(c.get()); h && c->IsAlive() && h->Interactable() && h->TakesScroll()) {
        h->OnScroll(wheel);
        wheelTaken_ = true;
        return;
      }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
}

// --- Ui.h --------------------------------------------------------------------------

namespace Ui {
namespace {
UiSystem& System() { return Engine::Current().System<UiSystem>(); }
}  // namespace

// Hooks the input without adding a canvas; calling it again does nothing.
void Attach() { System().HookInput(); }
void AddCanvas(Canvas& canvas) {
  System().HookInput();
  System().AddCanvas(canvas);
}
void SetScreenSize(Vec2 pixels) { System().SetScreenSize(pixels); }
Vec2 ScreenSize() { return System().screenSize(); }
void LayOut() { System().LayOut(); }
bool IsTouchOnUi(int fingerId) { return System().IsTouchOnUi(fingerId); }
bool AnyTouchOnUi() { return System().AnyTouchOnUi(); }
bool IsPointerOverUi() { return System().pointerOverUi(); }
bool WheelTaken() { return System().wheelTaken(); }
RectTransform* HitTest(Vec2 screen) { return System().HitTest(screen); }
// Lays out before answering, so the list fits the current tree. The reference is to the system's
// own vector, which the next full walk refills, so it is not to be kept.
const std::vector<RectTransform*>& DrawList() {
  System().LayOut();
  return System().drawList();
}

}  // namespace Ui
}  // namespace bm
