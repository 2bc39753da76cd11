#include "menu/MenuFocus.h"

#include <algorithm>
#include <limits>

#include "menu/RewardManager.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bm {

namespace {

Vec2 ScreenCenter(const Button& b) {
  const auto* rect = b.gameObject().GetComponent<RectTransform>();
  return rect ? rect->toScreen.Apply(rect->rect.center()) : Vec2(0);
}

bool Under(const Transform& t, const GameObject* root) {
  for (const Transform* p = &t; p; p = p->parent())
    if (&p->gameObject() == root) return true;
  return false;
}

// The buttons that can be pressed now: those of a reward on show, otherwise every
// shown button.
std::vector<Button*> Candidates() {
  const RewardManager* reward = RewardManager::instance.get();
  const GameObject* onTop = reward && reward->shown() ? reward->window.get() : nullptr;
  std::vector<Button*> out;
  for (Button* b : FindObjectsOfType<Button>()) {
    const auto* rect = b->gameObject().GetComponent<RectTransform>();
    if (b->Interactable() && rect && rect->laidOut && (!onTop || Under(b->transform(), onTop))) out.push_back(b);
  }
  return out;
}

// Whether the button's centre shows (a scroll view cuts off the rest of its strip).
bool Visible(const Button& b) {
  const auto* rect = b.gameObject().GetComponent<RectTransform>();
  const Vec2 c = ScreenCenter(b);
  return rect && c.x >= rect->clip.x && c.x <= rect->clip.z && c.y >= rect->clip.y && c.y <= rect->clip.w;
}

// A button cut off by a scroll view's edge is scrolled into view.
void ScrollIntoView(const Button& b) {
  const auto* rect = b.gameObject().GetComponent<RectTransform>();
  Transform* parent = b.transform().parent();
  auto* content = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect || !content || rect->clip.x < -1e8f) return;
  Vec2 corners[4];
  rect->ScreenCorners(corners);
  float shift = 0;
  if (corners[0].x < rect->clip.x) shift = rect->clip.x - corners[0].x + 8;
  else if (corners[2].x > rect->clip.z) shift = rect->clip.z - corners[2].x - 8;
  const float pixelsPerUnit = content->toScreen.m[0][0];
  if (shift != 0 && pixelsPerUnit > 0) content->anchoredPosition.x += shift / pixelsPerUnit;
}

// The direction asked for this frame: arrows, the pad's cross, the left stick.
Vec2 AskedDirection(bool& stickHeld) {
  if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetPadButtonDown(PadButton::DPadUp)) return {0, 1};
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetPadButtonDown(PadButton::DPadDown)) return {0, -1};
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetPadButtonDown(PadButton::DPadLeft)) return {-1, 0};
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetPadButtonDown(PadButton::DPadRight)) return {1, 0};
  const Vec2 stick(Input::GetPadAxis(PadAxis::LeftX), -Input::GetPadAxis(PadAxis::LeftY));
  const bool pushed = glm::length(stick) > 0.6f;
  const bool fresh = pushed && !stickHeld;
  stickHeld = pushed;
  if (!fresh) return {0, 0};
  return std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1 : -1, 0) : Vec2(0, stick.y > 0 ? 1 : -1);
}

}  // namespace

void MenuFocus::LateUpdate() {
  const std::vector<Button*> buttons = Candidates();
  Button* current = focused.get();
  if (current && std::find(buttons.begin(), buttons.end(), current) == buttons.end()) current = nullptr;
  for (const std::string& name : preferred) {
    if (current) break;
    for (Button* b : buttons)
      if (b->gameObject().name == name) {
        current = b;
        break;
      }
  }
  if (!current && !buttons.empty()) current = buttons.front();
  // A text field being typed in keeps the focus, and its Enter is its own.
  const bool typing = Input::TextEntry();
  const Vec2 dir = typing ? Vec2(0) : AskedDirection(stickHeld_);
  if (current && dir != Vec2(0)) {
    const Vec2 from = ScreenCenter(*current);
    float bestScore = std::numeric_limits<float>::max();
    Button* next = nullptr;
    for (Button* b : buttons) {
      if (b == current) continue;
      // Buttons scrolled out of view are reached from their neighbours in the strip.
      if (!Visible(*b) && b->transform().parent() != current->transform().parent()) continue;
      const Vec2 d = ScreenCenter(*b) - from;
      const float along = glm::dot(d, dir);
      const float across = std::abs(dir.x != 0 ? d.y : d.x);
      if (along <= 1 || across > along) continue;  // within 45 degrees of the direction
      const float score = along + 2 * across;
      if (score < bestScore) bestScore = score, next = b;
    }
    if (next) {
      current = next;
      ScrollIntoView(*current);
    }
  }
  focused = current;
  if (RectTransform* r = ring.get()) {
    r->gameObject().SetActive(current != nullptr);
    if (current) {
      auto* target = current->gameObject().GetComponent<RectTransform>();
      if (target) {
        r->transform().SetParent(&target->transform(), false);
        r->transform().SetAsLastSibling();
      }
    }
  }
  if (current && !typing && (Input::GetKeyDown(KeyCode::Return) || Input::GetPadButtonDown(PadButton::A)))
    current->Click();
}

BM_REGISTER_COMPONENT(MenuFocus)

}  // namespace bm
