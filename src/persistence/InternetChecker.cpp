#include "persistence/InternetChecker.h"

#include "persistence/CloudSettings.h"
#include "persistence/PlayGamesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Network.h"

namespace bm {

void InternetChecker::Awake() {
  if (!ICInstance.get()) ICInstance = this;
}

// Read at the first check: the menu's cloud save has read the settings already
// (once a visit, so their warnings are shown once); a checker on its own reads them.
const std::string& InternetChecker::PingAddress() {
  if (!pingAddress_) {
    const PlayGamesManager* cloud = PlayGamesManager::instance.get();
    pingAddress_ = cloud ? cloud->settings().pingAddress : LoadCloudSettings().pingAddress;
  }
  return *pingAddress_;
}

void InternetChecker::OnDestroy() {
  if (ICInstance.get() == this) ICInstance.reset();
}

void InternetChecker::CheckInternet() {
  ServiceAddress address;
  std::string error;
  if (!ParseServiceAddress(PingAddress(), address, error)) {
    LogWarning("connection check: the ping address ", error, "; counted as offline");
    MyInternet.Raise(false);
    return;
  }
  if (!IsNetworkReachable(address)) {
    MyInternet.Raise(false);
    return;
  }
  if (!ping) ping = Ping::Start(address, waitingTime);
  pingStartTime = Time::unscaledTime();
}

void InternetChecker::Update() {
  if (!ping) return;
  if (ping->isDone()) {
    ping.reset();
    MyInternet.Raise(true);
  } else if (Time::unscaledTime() >= pingStartTime + waitingTime) {
    ping.reset();
    MyInternet.Raise(false);
  }
}

BM_REGISTER_COMPONENT(InternetChecker)

}  // namespace bm
