/*
 * Subscribes to the connection check's answer, asks for a check and logs the result.
 */
#include "persistence/Demo.h"

#include "persistence/InternetChecker.h"
#include "platform/core/Log.h"

namespace bm {

void Demo::CheckInternetConn() {
  InternetChecker::MyInternet.Unsubscribe(this);  // one answer per check, however often asked
  // Subscribed before the check starts, so even an immediate answer is heard.
  InternetChecker::MyInternet.Subscribe(this, [this](bool available) { MyListener(available); });
  if (InternetChecker* checker = InternetChecker::ICInstance.get()) checker->CheckInternet();
}

void Demo::MyListener(bool internetAvailable) {
  LogInfo(internetAvailable ? "Internet is Available" : "Internet is not Available");
}

// The subscribed callback captures `this`, so it must be gone before the component is.
void Demo::OnDisable() { InternetChecker::MyInternet.Unsubscribe(this); }
void Demo::OnDestroy() { InternetChecker::MyInternet.Unsubscribe(this); }

BM_REGISTER_COMPONENT(Demo)

}  // namespace bm
