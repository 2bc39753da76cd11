#pragma once
// An engine with interface objects made from JSON templates (the way scenes and
// the HUD make them), input frames to feed it, and operations that record calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace bm::test {

// Offers named operations and writes down each call as "Name(arg)".
class CallLog : public Component {
  BM_COMPONENT(CallLog)
 public:
  std::vector<std::string> calls;
  void Offer(std::initializer_list<const char*> names) {
    for (const char* n : names)
      Operations::Register(*this, n, [this, name = std::string(n)](const OperationArg& a) {
        calls.push_back(name + "(" + (a.text.empty() ? std::to_string(a.Int()) : a.text) + ")");
      });
  }
};

struct UiFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30.0;
  std::vector<std::string> log;
  LogCapture capture{[this](LogLevel, std::string_view m) { log.emplace_back(m); }};
  Engine engine;
  CallLog* calls = nullptr;

  UiFixture() {
    calls = CreateGameObject("Calls")->AddComponent<CallLog>();
    calls->Offer({"Press", "Release", "Click", "Value", "Changed"});
  }

  // Creates an object tree from a template written inline; fails the test when it does not load.
  GameObject* Build(const std::string& json) {
    Json object = Json::parse(json);
    auto errors = ValidateObjectTree(object, "test.json", false);
    for (const auto& e : errors) ADD_FAILURE() << e;
    Template t("test", "test.json", object);
    return Instantiate(t);
  }
  RectTransform* Rect(GameObject* root, const std::string& path) {
    Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
  }

  void Frame(InputFrame f = {}) {
    Input::Inject(std::move(f));
    engine.Frame(kFrame);
  }
  // The mouse at a point, the primary button held or not.
  static InputFrame Mouse(Vec2 at, bool held, Vec2 delta = Vec2(0)) {
    InputFrame f;
    f.mousePosition = at;
    f.mouseDelta = delta;
    f.mouseButtons[0] = held;
    return f;
  }
  // Press at `from`, move to `to` over `steps` frames, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    Frame(Mouse(from, true));
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      Vec2 next = from + (to - from) * (static_cast<float>(i) / steps);
      Frame(Mouse(next, true, next - at));
      at = next;
    }
    Frame(Mouse(to, false));
  }
  void Click(Vec2 at) {
    Frame(Mouse(at, true));
    Frame(Mouse(at, false));
  }
};

}  // namespace bm::test
