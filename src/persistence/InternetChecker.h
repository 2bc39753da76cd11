#pragma once
// Tells whether the games service can be reached: at once "no" when the network
// is down, otherwise a ping of the service's address (a connection attempt) that
// answers "yes" when it connects and "no" after waitingTime seconds of real time
// (unscaled, so a paused menu does not hold the answer back). The menu scene
// holds one; the first created while none is live is ICInstance.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"

namespace bm {

class Ping;

class InternetChecker : public Component {
  BM_COMPONENT(InternetChecker)
 public:
  static inline Ref<InternetChecker> ICInstance;
  static inline Event<bool> MyInternet;  // InternetAvailable

  float waitingTime = 5.0f;  // seconds of real time a ping may take
  std::shared_ptr<Ping> ping;
  float pingStartTime = 0;  // unscaled time the check started

  template <class V>
  void VisitFields(V& v) {
    v("waitingTime", waitingTime, Range{0.1f, 60});
  }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void CheckInternet();

 private:
  const std::string& PingAddress();
  std::optional<std::string> pingAddress_;  // from the settings, read at the first check
};

}  // namespace bm
