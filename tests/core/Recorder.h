#pragma once
// A component that writes every hook it receives into a shared log, for tests that
// compare the order of events with a table.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace bm::test {

inline std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

class Recorder : public Component {
  BM_COMPONENT(Recorder)
 public:
  std::string label = "r";
  int value = 0;
  template <class V>
  void VisitFields(V& v) {
    v("label", label);
    v("value", value);
  }
  void Note(const std::string& what) { EventLog().push_back(label + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  std::function<void(Recorder&)> onUpdate;
};

}  // namespace bm::test
